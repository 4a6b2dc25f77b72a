#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace dctest {

struct GameRun {
    int status = -1;     // exit status, -1 when it did not exit
    std::string output;  // stdout and stderr together
};

// Runs the built game (DC_GAME_EXE) with the given arguments, headless drivers
// set, and waits for it. Arguments go to the shell as written: quote paths.
inline GameRun runGame(const std::string& args) {
    const std::string cmd =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" DC_GAME_EXE "' " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace dctest
