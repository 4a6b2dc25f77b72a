#pragma once
#include "engine/app/CommandLine.h"

namespace game {

// Builds the engine from the command line, runs the start-up and then the frames.
// Answers the process exit status.
int launch(const engine::CommandLine& cl);

}  // namespace game
