#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/display/DisplayObject.h"

namespace engine {

// dungeoncamp --headless --frames N [--documents DIR] [--resources DIR] [--seed S]
//   [--date YYYY-MM-DDTHH:MM:SS] [--input FILE] [--screenshot FRAME:FILE.png]...
struct CommandLine {
    bool headless = false;
    long long frames = -1;  // -1: until the window closes
    std::string documents, resources, input;
    std::optional<unsigned long long> seed;
    std::optional<DateTime> date;
    std::vector<std::pair<long long, std::string>> screenshots;
    std::string error;  // set when the arguments could not be read
    static CommandLine parse(int argc, char** argv);
};

// One scripted touch: "FRAME PHASE ID X Y".
struct ScriptedTouch {
    long long frame = 0;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    float x = 0, y = 0;
};
// Lines that cannot be read are logged and skipped.
std::vector<ScriptedTouch> parseInputScript(const std::string& text);

}  // namespace engine
