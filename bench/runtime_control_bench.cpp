// One run of the game scene's per-frame loop on a busy tower floor: the hero with
// his weapon, shield and four skill buttons, five buffs and five debuffs running,
// skill cooldowns counting, the dash and slam locks and the reload on. Goal: under
// 0.2 ms a run.
//
// The floor's monsters and drops are not the loop's to walk (their own frame steps
// tick them), so they are not part of this figure.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/scene/GameScene.h"
#include "game/startup/GameScenes.h"
#include "game/startup/MapStart.h"
#include "game/startup/StartUp.h"

namespace {

namespace fs = std::filesystem;

void refill() {
    using namespace game;
    PlayerData.Buffs.clear();
    for (const char* n : {"Protect", "Feedback", "Battle Shout", "Berserker's Rage", "MoveSpeed"})
        PlayerData.Buffs.push_back({n, 1e9});
    PlayerData.Debuffs.clear();
    for (int i = 0; i < 5; ++i) {
        DebuffRecord d;
        d.Duration = 1e9;
        d.TickerLimit = 1e9;
        PlayerData.Debuffs.push_back(d);
    }
    PlayerData.SkillCD = {{"Thrust", 0, 1e9}, {"Heal", 0, 1e9}, {"Stealth", 0, 1e9}};
}

void BM_RuntimeControlBusyFloor(benchmark::State& state) {
    std::random_device rd;
    const fs::path docs = fs::temp_directory_path() / ("dc-rc-bench-" + std::to_string(rd()));
    engine::Log::setEchoToStderr(false);
    engine::EngineOptions o;
    o.headless = true;
    o.documentsDir = docs.string();
    o.seed = 7;
    {
        auto eng = std::make_unique<engine::Engine>(o);
        game::RegisterGameScenes(eng->scenes());
        game::RunStartUp(*eng);
        game::PlayerData.Weapon = game::Compendium.copyItem("Long Sword");
        game::PlayerData.Shield = game::Compendium.copyItem("Slime Shield");
        game::SetWorldForMap("map_a1_1", std::nullopt);
        eng->scenes().gotoScene("game");
        for (int i = 0; i < 120; ++i) eng->step();
        auto* scene = dynamic_cast<game::GameScene*>(eng->scenes().current());
        if (!scene || !scene->hero().Object) {
            state.SkipWithError("the game scene did not start");
        } else {
            refill();
            scene->hero().state.DashActive = scene->hero().state.SlamActive = true;
            scene->hero().state.DashCD = scene->hero().state.SlamCD = 1 << 30;
            for (auto _ : state) scene->RuntimeControl();
        }
        eng->scenes().shutdown();
        game::ResetGameState();
    }
    std::error_code ec;
    fs::remove_all(docs, ec);
}
BENCHMARK(BM_RuntimeControlBusyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
