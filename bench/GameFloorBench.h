#pragma once
// A game scene entered on a floor, in a headless engine over a temporary documents
// folder that goes afterwards, for the benchmarks of a frame of play:
//
//   game::withGameFloor(state, "map_a1_1", [] { game::PlayerData.Weapon = ...; },
//                       [&](engine::Engine& eng, game::GameScene& scene) {
//                           for (auto _ : state) eng.step();
//                       });
//
// `dress` runs after the start-up, before the floor is entered; `run` gets the
// scene 120 frames in, or the benchmark is skipped with an error.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/scene/GameScene.h"
#include "game/startup/GameScenes.h"
#include "game/startup/MapStart.h"
#include "game/startup/StartUp.h"

namespace game {

inline void withGameFloor(benchmark::State& state, const std::string& map, const std::function<void()>& dress,
                          const std::function<void(engine::Engine&, GameScene&)>& run) {
    namespace fs = std::filesystem;
    std::random_device rd;
    const fs::path docs = fs::temp_directory_path() / ("dc-floor-bench-" + std::to_string(rd()));
    engine::Log::setEchoToStderr(false);
    engine::EngineOptions o;
    o.headless = true;
    o.documentsDir = docs.string();
    o.seed = 7;
    {
        auto eng = std::make_unique<engine::Engine>(o);
        RegisterGameScenes(eng->scenes());
        RunStartUp(*eng);
        dress();
        SetWorldForMap(map, std::nullopt);
        eng->scenes().gotoScene("game");
        for (int i = 0; i < 120; ++i) eng->step();
        auto* scene = dynamic_cast<GameScene*>(eng->scenes().current());
        if (!scene || !scene->hero().Object) state.SkipWithError("the game scene did not start");
        else run(*eng, *scene);
        eng->scenes().shutdown();
        ResetGameState();
    }
    std::error_code ec;
    fs::remove_all(docs, ec);
}

}  // namespace game
