// One whole frame (the step and the drawing) of the fishing scene, headless, once
// it stands: the sky and the pond's full-window layers under the water, the
// fisher and the HUD. Goal: under 3 ms.
#include <benchmark/benchmark.h>

#include "bench/GameOnFloor.h"
#include "engine/app/Engine.h"

namespace {

void BM_FrameOfTheFishingScene(benchmark::State& state) {
    bench::StartedGame b;
    b.eng().scenes().gotoScene("reelfish");
    for (int i = 0; i < 120; ++i) b.eng().step();
    if (b.eng().scenes().currentName() != "reelfish") {
        state.SkipWithError("the fishing scene did not start");
        return;
    }
    for (auto _ : state) {
        b.eng().step();
        b.eng().render();
    }
}
BENCHMARK(BM_FrameOfTheFishingScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
