// From process start to the first frame: the game (in a window, on SDL's dummy
// video and audio drivers, one frame, then out) beside a bare SDL program that
// opens the same window, loads the same font, decodes the same sounds and draws
// one frame (bench/bare/bare_sdl_startup.cpp). Each iteration starts one process
// and waits for it to end, so both sides also pay for their exit; the times are
// wall-clock times, and the table compares medians of several runs.
//
// The game runs over a documents folder that a first, unmeasured run filled, so
// the measured runs are ordinary starts, not first runs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PairReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kResources = DC_DEFAULT_RESOURCE_DIR;

// Runs argv with the dummy drivers, output discarded; the wall time in seconds,
// or a negative number when it could not start or failed.
double timeRun(const std::vector<std::string>& argv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
            env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp, args;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (auto& s : copy) args.push_back(s.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int err = posix_spawn(&pid, args[0], &files, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (err != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void measure(benchmark::State& state, const std::vector<std::string>& argv) {
    for (auto _ : state) {
        const double s = timeRun(argv);
        if (s < 0) {
            state.SkipWithError(("could not run " + argv[0]).c_str());
            break;
        }
        state.SetIterationTime(s);
    }
}

// The documents folder of the measured runs, filled by one run of its own.
const fs::path& documents() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("dc-startup-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        timeRun({DC_GAME_EXE, "--frames", "1", "--documents", d.string()});
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("dc-startup-bench-" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

void oursStartup(benchmark::State& state) {
    measure(state, {DC_GAME_EXE, "--frames", "1", "--documents", documents().string(), "--resources", kResources});
}

void bareStartup(benchmark::State& state) { measure(state, {DC_BARE_STARTUP_EXE, kResources}); }

}  // namespace

BENCHMARK(oursStartup)->Name("StartToFirstFrame/ours")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(bareStartup)->Name("StartToFirstFrame/bare")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

DC_PAIR_BENCHMARK_MAIN();
