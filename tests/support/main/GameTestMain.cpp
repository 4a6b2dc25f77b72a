// main() of the game's test binaries: the game's state is reset before each test too.
#include "game/core/GameState.h"
#include "tests/support/CleanProcess.h"

int main(int argc, char** argv) { return dctest::runAllTests(argc, argv, game::ResetGameState); }
