// Start-up to the first frame, headless, in a process of its own as the executable
// starts: the engine made, the game's start-up run (settings, saves, the sound
// tables, the start-up scene), then the first frame stepped and drawn. One
// iteration: what is measured is the one cold start a player waits for, over a
// documents folder that a run of the executable filled first (an ordinary start,
// not a first run). Goal: under 40 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/startup/GameScenes.h"
#include "game/startup/StartUp.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    std::random_device rd;
    const auto docs = std::filesystem::temp_directory_path() / ("dc-bench-first-" + std::to_string(rd()));
    engine::Log::setEchoToStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string fill = std::string("\"") + DC_GAME_EXE + "\" --headless --frames 1 --documents \"" +
                             docs.string() + "\" >/dev/null 2>&1";
    if (std::system(fill.c_str()) != 0) {
        state.SkipWithError("the executable could not fill a documents folder");
        return;
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::EngineOptions o;
        o.headless = true;
        o.documentsDir = docs.string();
        o.seed = 7;
        engine::Engine eng(o);
        game::RegisterGameScenes(eng.scenes());
        game::RunStartUp(eng);
        eng.step();
        eng.render();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        eng.scenes().shutdown();
        game::ResetGameState();
    }
    std::error_code ec;
    std::filesystem::remove_all(docs, ec);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
