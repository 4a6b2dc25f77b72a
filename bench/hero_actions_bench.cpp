// Whole frames of the game on a tower floor while the hero fights: the Attack
// button pressed whenever a swing can start (scanner, swing tween, melee box,
// its contacts and removal), and the same with twenty more of his boxes standing
// in front of him. Goal: far below 1 ms a frame (headless, nothing drawn).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/combat/HitBoxes.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/scene/GameScene.h"
#include "game/startup/GameScenes.h"
#include "game/startup/MapStart.h"
#include "game/startup/StartUp.h"

namespace {

namespace fs = std::filesystem;

void swingingFrames(benchmark::State& state, int standingBoxes) {
    std::random_device rd;
    const fs::path docs = fs::temp_directory_path() / ("dc-hero-bench-" + std::to_string(rd()));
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
            const auto& hero = *scene->hero().Object->sprite;
            for (int i = 0; i < standingBoxes; ++i) {
                game::HitBoxSpec s;
                s.fields.Type = game::HitObjectType::Skill;
                s.shape = game::HitBoxShape::box(20, 20);
                s.at = {hero.x() - 50 + 5.f * static_cast<float>(i), hero.y() + 30};
                scene->hitBoxes().make(s);
            }
            const float ax = static_cast<float>(game::W + 147), ay = static_cast<float>(game::H + 102);
            int swings = 0, sincePress = 0;
            bool wasAttacking = false;
            for (auto _ : state) {
                const bool attacking = scene->hero().Object->Attacking;
                swings += attacking && !wasAttacking ? 1 : 0;
                wasAttacking = attacking;
                // A press decides 3 ms later, in the next frame: a press before that
                // would take its place, so one waits for its answer.
                if (!attacking && !scene->hero().state.reload && ++sincePress > 2) {
                    eng->touch().queue(engine::TouchPhase::Began, 0, ax, ay);
                    eng->touch().queue(engine::TouchPhase::Ended, 0, ax, ay);
                    sincePress = 0;
                }
                eng->step();
            }
            state.counters["swings"] = swings;
            state.counters["boxes"] = static_cast<double>(scene->hitBoxes().liveCount());
        }
        eng->scenes().shutdown();
        game::ResetGameState();
    }
    std::error_code ec;
    fs::remove_all(docs, ec);
}

void BM_FrameWithTheHeroSwinging(benchmark::State& state) { swingingFrames(state, 0); }
void BM_FrameWithTheHeroSwingingBeside20Boxes(benchmark::State& state) { swingingFrames(state, 20); }
BENCHMARK(BM_FrameWithTheHeroSwinging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTheHeroSwingingBeside20Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
