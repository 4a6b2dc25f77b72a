/*
 * Parses the command line, reads the game's options from it and hands both to launch(), whose
 * result becomes the exit code.
 */
#include <cstdio>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/startup/GameOptions.h"
#include "game/startup/Launch.h"

int main(int argc, char** argv) {
    engine::CommandLine cl = engine::CommandLine::parse(argc, argv, game::GameCommandLineExtras());
    game::GameOptions options = game::ReadGameOptions(cl);
    // A parse error goes first, since the options were read from that same command line.
    const std::string& error = cl.error.empty() ? options.error : cl.error;
    if (!error.empty()) {
        std::fprintf(stderr, "dungeoncamp: %s\n", error.c_str());
        return 2;
    }
    return game::launch(cl, options);
}
