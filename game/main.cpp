#include <cstdio>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/startup/Launch.h"

int main(int argc, char** argv) {
    engine::CommandLine cl = engine::CommandLine::parse(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "dungeoncamp: %s\n", cl.error.c_str());
        return 2;
    }
    return game::launch(cl);
}
