// A map file's text turned into its records, step by step, on a grid whose first
// layer is full: 64 x 64 (4,096 tiles) and 512 x 512 (262,144 tiles, about 40 MB
// of JSON, made here). Opening a map in the editor and a floor's build both start
// with these steps; the editor's Open should stay well under 1.5 s on the large one.
//
//   build/bench/map_decode_bench --benchmark_filter=/512
#include <benchmark/benchmark.h>

#include "game/core/JsonText.h"
#include "game/map/MapFile.h"
#include "game/map/MapLattice.h"
#include "game/map/MapPainting.h"

namespace {

std::string fullFirstLayerText(int side) {
    game::MapFile m = game::newMap("map_bench_" + std::to_string(side));
    m.Settings.Width = side;
    m.Settings.Height = side + 1;
    const game::MapLattice grid{side, side + 1};
    int n = 0;
    for (int r = 1; r <= grid.rows(); ++r)
        for (int c = 1; c <= grid.columns(); ++c, ++n)
            m.Layer1.push_back(game::paintedTile(1 + n % game::kTileFrames, grid.cellX(c), grid.cellY(r),
                                                 game::MapLayer::Layer1, 1, "tile_" + std::to_string(n + 1)));
    return game::toJson(m).dump();
}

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

// Text to records, and the document let go: what a load of the map costs.
void Whole(benchmark::State& state) {
    const std::string& text = textOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game::MapFile m;
        {
            std::string why;
            std::vector<std::string> twice;
            auto j = game::parseJsonText(text, why, &twice);
            game::RepairNotes notes;
            m = game::mapFromJson(*j, notes);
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
BENCHMARK(Whole)->Arg(64)->Arg(512)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
