#include <benchmark/benchmark.h>

#include "game/anim/LoadAnim.h"
#include "game/data/SheetDescriptor.h"

// The very first Open also packs every descriptor it loads; it runs once per process.
static void BM_FirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        game::LoadAnim.reset();
        game::LoadAnim.Open();
        benchmark::DoNotOptimize(game::LoadAnim.sets().data());
    }
}
BENCHMARK(BM_FirstOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Later Opens (after a reset) rebuild the 230 image sheets and 229 sets only.
static void BM_Open(benchmark::State& state) {
    for (auto _ : state) {
        game::LoadAnim.reset();
        game::LoadAnim.Open();
        benchmark::DoNotOptimize(game::LoadAnim.sets().data());
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// Every descriptor, the two that nothing loads included (already packed by now).
static void BM_LoadAllDescriptors(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& n : game::DATA::allNames()) benchmark::DoNotOptimize(game::DATA::load(n));
}
BENCHMARK(BM_LoadAllDescriptors)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
