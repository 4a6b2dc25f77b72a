// Building a floor from its map, and a frame of a built floor, headless.
//
// The floor is the largest map the build makes (by tile and marker records);
// building it is everything level construction does with the lists: reading
// the records, one display object per tile and marker, a body per marker.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/GameOnFloor.h"
#include "engine/app/Engine.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/Treasure.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/scene/LevelBuilder.h"
#include "game/map/MapFile.h"
#include "game/startup/MapStart.h"

namespace {

// The map of the resources with the most records.
std::string largestMap(engine::Engine& eng) {
    std::string best;
    std::size_t most = 0;
    for (const auto& name : eng.files().listDirectory(eng.files().resourceDir())) {
        if (!game::isMapName(name, true)) continue;
        auto j = game::loadMap(name);
        if (!j || !j->is_object()) continue;
        std::size_t n = 0;
        for (const char* k : {"Layer1", "Layer2", "Layer3", "PhysicsLayer"})
            if (j->contains(k) && (*j)[k].is_array()) n += (*j)[k].size();
        if (n > most) most = n, best = name;
    }
    return best;
}

void BM_BuildLargestFloor(benchmark::State& state) {
    bench::StartedGame b;
    const std::string name = largestMap(b.eng());
    game::SetWorldForMap(name.substr(0, name.size() - 5), std::nullopt);
    const nlohmann::json decoded = game::WorldState.WorldMap;
    const game::TreasurePools pools = game::GenerateTreasure(game::WorldState, game::Compendium.ItemDB);
    std::size_t objects = 0;
    for (auto _ : state) {
        auto root = engine::Group::create(b.eng().sceneLayer());
        auto physics = std::make_unique<engine::PhysicsWorld>();
        game::FloorPieces pieces;
        game::SceneLayers layers = game::SceneLayers::build(root);
        game::RepairNotes notes;
        const game::MapFile map = game::mapFromJson(decoded, notes);
        game::LevelBuilder builder(layers, pieces, *physics, b.eng().random());
        builder.loadTiles(map.Layer1);
        builder.loadTiles(map.Layer2);
        builder.loadTiles(map.Layer3);
        builder.loadMarkers(map.PhysicsLayer, {pools, game::Compendium, {}});
        benchmark::DoNotOptimize(builder.start());
        objects = pieces.all().size();
        state.PauseTiming();
        root->removeSelf();
        physics.reset();
        state.ResumeTiming();
    }
    state.SetLabel(name + ", " + std::to_string(objects) + " objects");
}
BENCHMARK(BM_BuildLargestFloor)->Unit(benchmark::kMillisecond);

// One whole frame (the step and the drawing) of the largest floor, built by the
// game scene, with the hero standing. The floor's monsters come for him: his
// health is topped up each frame, or a long run would end up measuring the
// death screen instead of the floor. Goal: under 1.2 ms.
void BM_FrameOfTheLargestFloor(benchmark::State& state) {
    bench::StartedGame b;
    const std::string name = largestMap(b.eng());
    game::SetWorldForMap(name.substr(0, name.size() - 5), std::nullopt);
    b.eng().scenes().gotoScene("game");
    // The scene, the floor, the stairs and the title's coming and going.
    for (int i = 0; i < 300; ++i) b.eng().step();
    double drawing = 0;
    for (auto _ : state) {
        game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
        b.eng().step();
        const auto t0 = std::chrono::steady_clock::now();
        b.eng().render();
        drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // The frame's drawing alone (wall time, ms); the rest is the floor's step.
    state.counters["drawing_ms"] = benchmark::Counter(drawing * 1e3 / static_cast<double>(state.iterations()));
    auto* scene = dynamic_cast<game::GameScene*>(b.eng().scenes().current());
    if (!scene || !scene->hero().Object) state.SkipWithError("the hero left the floor");
    state.SetLabel(name);
}
BENCHMARK(BM_FrameOfTheLargestFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
