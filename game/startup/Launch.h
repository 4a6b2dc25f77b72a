#pragma once
#include "engine/app/CommandLine.h"
#include "game/startup/GameOptions.h"

namespace game {

// Builds the engine from the command line, runs the start-up and then the frames.
// Answers the process exit status: 0 after the frames ran, 1 when a screenshot or
// a dump could not be saved, 2 when the input script cannot be read or --scene
// names no scene.
int launch(const engine::CommandLine& cl, const GameOptions& options = {});

}  // namespace game
