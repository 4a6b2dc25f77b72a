#pragma once
// The game's own options of the executable, read after the engine's:
//
//   --map NAME [--floor K]     start on that map, as if the hero had just walked
//                              into it (K: the floor this entry counts, from 1)
//   --dump FRAME:FILE.json     at the end of that frame, the game's state as JSON
//                              (repeatable)
//   --scene NAME               the first scene is NAME ("editor", "game", ...)
//                              instead of the start-up's choice, on the world the
//                              start-up (or --map) leaves
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/scene/SceneManager.h"

namespace game {

struct DumpRequest {
    long long frame = 0;
    std::string file;
};

struct GameOptions {
    std::optional<std::string> map;  // a map's name, "map_a1_3" (".json" taken off)
    std::optional<int> floor;        // given with --floor
    std::vector<DumpRequest> dumps;
    std::optional<std::string> scene;  // given with --scene
    std::string error;               // set when the options could not be read
};

// What main hands the engine's parser, so it accepts and keeps the options above.
const engine::CommandLineExtras& GameCommandLineExtras();
GameOptions ReadGameOptions(const engine::CommandLine& cl);
// What is wrong with --scene once the scenes are registered: empty when it names
// one of them (or was not given).
std::string CheckSceneOption(const engine::SceneManager& scenes, const GameOptions& options);
// Asks for the --scene scene, when one was given: called after the start-up has
// asked for its own, it is the one built.
void StartChosenScene(engine::SceneManager& scenes, const GameOptions& options);

}  // namespace game
