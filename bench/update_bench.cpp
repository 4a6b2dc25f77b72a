#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Shapes.h"

namespace {

// One frame of the engine with a busy scene: 1000 live timers (a tenth of them
// firing each frame) and 500 running transitions, with a frame listener.
void BM_EngineStep(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string docs = (fs::temp_directory_path() / "dc-bench-docs").string();
    engine::Log::setEchoToStderr(false);
    engine::EngineOptions o;
    o.headless = true;
    o.documentsDir = docs;
    o.seed = 1;
    engine::Engine eng(o);

    auto layer = engine::Group::create(eng.sceneLayer());
    long long fired = 0;
    engine::Scope scope;
    for (int i = 0; i < 1000; ++i) {
        // Every tenth repeats every frame; the rest wait far beyond the run.
        double delay = i % 10 == 0 ? 1 : 1e9;
        scope += eng.timers().performWithDelay(delay, [&fired](engine::TimerEvent&) { ++fired; }, 0);
    }
    for (int i = 0; i < 500; ++i) {
        auto r = engine::Rect::create(layer, static_cast<float>(i % 480), static_cast<float>(i % 320), 8, 8);
        engine::TransitionParams p;
        p.time = 1e9;
        p.x = 1000;
        p.y = -1000;
        p.alpha = 0.5f;
        p.rotation = 360;
        p.easing = engine::Easing::InOutQuad;
        scope += eng.transitions().to(r, p);
    }
    long long frames = 0;
    scope += eng.frames().add([&frames](const engine::FrameEvent&) { ++frames; });
    eng.step();

    for (auto _ : state) {
        eng.step();
        benchmark::DoNotOptimize(fired);
    }
    state.counters["timers"] = static_cast<double>(eng.timers().count());
    state.counters["transitions"] = static_cast<double>(eng.transitions().count());
    fs::remove_all(docs);
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
