#pragma once
// The game's own options of the executable, read after the engine's:
//
//   --map NAME [--floor K]     start on that map, as if the hero had just walked
//                              into it (K: the floor this entry counts, from 1)
//   --dump FRAME:FILE.json     at the end of that frame, the game's state as JSON
//                              (repeatable)
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace game {

struct DumpRequest {
    long long frame = 0;
    std::string file;
};

struct GameOptions {
    std::optional<std::string> map;  // a map's name, "map_a1_3" (".json" taken off)
    std::optional<int> floor;        // given with --floor
    std::vector<DumpRequest> dumps;
    std::string error;               // set when the options could not be read
};

// What main hands the engine's parser, so it accepts and keeps the options above.
const engine::CommandLineExtras& GameCommandLineExtras();
GameOptions ReadGameOptions(const engine::CommandLine& cl);

}  // namespace game
