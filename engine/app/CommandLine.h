#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/display/DisplayObject.h"

namespace engine {

// Options a program adds to the engine's own. Each takes one value; the values
// are kept as given, in order, for the program to read and check.
struct CommandLineExtras {
    std::vector<std::string> valueOptions;  // e.g. "--map"
    std::string usage;                      // appended to the usage line
};

// dungeoncamp --headless --frames N [--documents DIR] [--resources DIR] [--seed S]
//   [--date YYYY-MM-DDTHH:MM:SS] [--input FILE] [--screenshot FRAME:FILE.png]...
struct CommandLine {
    bool headless = false;
    long long frames = -1;  // -1: until the window closes
    std::string documents, resources, input;
    std::optional<unsigned long long> seed;
    std::optional<DateTime> date;
    std::vector<std::pair<long long, std::string>> screenshots;
    std::vector<std::pair<std::string, std::string>> extra;  // the program's own options
    std::string error;  // set when the arguments could not be read
    std::string usage;  // the usage line, with the program's own options
    static CommandLine parse(int argc, char** argv, const CommandLineExtras& extras = {});
};

// One scripted touch, "FRAME PHASE ID X Y", or key, "FRAME key down NAME" and
// "FRAME key up NAME" (SDL's key names: Left, J, Escape, Space ...), which goes
// through the same fingers a key in the window does.
struct ScriptedTouch {
    long long frame = 0;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    float x = 0, y = 0;
    std::string key;  // empty: a touch
    bool keyDown = false;
};
// Lines that cannot be read (and keys that stand for no control) are logged,
// cut to their first kLoggedLineChars characters, and skipped.
constexpr std::size_t kLoggedLineChars = 200;
std::vector<ScriptedTouch> parseInputScript(const std::string& text);

}  // namespace engine
