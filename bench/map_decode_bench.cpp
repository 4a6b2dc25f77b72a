// A map file's text turned into its records, step by step, on a grid whose first
// layer is full: 64 x 64 (4,096 tiles) and 512 x 512 (262,144 tiles, about 40 MB
// of JSON, made here). Opening a map in the editor and a floor's build both start
// with these steps; the editor's Open should stay well under 1.5 s on the large one.
//
//   build/bench/map_decode_bench --benchmark_filter=/512
//   build/bench/map_decode_bench --benchmark_filter=side:512
#include <benchmark/benchmark.h>

#include "bench/FullFirstLayer.h"
#include "game/core/JsonText.h"
#include "game/map/MapListReader.h"

namespace {

std::string fullFirstLayerText(int side) { return game::toJson(bench::fullFirstLayer(side)).dump(); }

const std::string& textOf(int side) {
    if (side == 64) {
        static const std::string small = fullFirstLayerText(64);
        return small;
    }
    static const std::string large = fullFirstLayerText(512);
    return large;
}

// The document, as every save and map is decoded (keys given twice noted).
void Decode(benchmark::State& state) {
    const std::string& text = textOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string why;
        std::vector<std::string> twice;
        auto j = game::parseJsonText(text, why, &twice);
        benchmark::DoNotOptimize(j);
        state.PauseTiming();
        j.reset();  // its freeing is timed in Whole
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The records read from the decoded document.
void Read(benchmark::State& state) {
    std::string why;
    const auto j = game::parseJsonText(textOf(static_cast<int>(state.range(0))), why);
    for (auto _ : state) {
        game::RepairNotes notes;
        game::MapFile m = game::mapFromJson(*j, notes);
        benchmark::DoNotOptimize(m);
        state.PauseTiming();
        m = {};
        state.ResumeTiming();
    }
}

// Text to records, and the document let go: what a load of the map costs, from
// the whole document (a floor, which keeps it) or with the lists read as they
// are decoded (the editor).
void Whole(benchmark::State& state) {
    const std::string& text = textOf(static_cast<int>(state.range(0)));
    const bool streamed = state.range(1) != 0;
    for (auto _ : state) {
        game::MapFile m;
        {
            std::string why;
            std::vector<std::string> twice;
            game::MapListReader lists;
            auto j = game::parseJsonText(text, why, &twice, streamed ? &lists : nullptr);
            game::RepairNotes notes;
            m = game::mapFromJson(*j, notes, streamed ? &lists : nullptr);
        }
        benchmark::DoNotOptimize(m);
        state.PauseTiming();
        m = {};
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(Decode)->Arg(64)->Arg(512)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Arg(64)->Arg(512)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Whole)->ArgsProduct({{64, 512}, {0, 1}})->ArgNames({"side", "streamed"})->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
