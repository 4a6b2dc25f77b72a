// One whole frame of the game (timers, transitions, frame steps, physics, contacts,
// sprites; no drawing) on a tower floor while the busiest skills run, with 50
// monsters around the hero: Whirlwind (four pulses of a box that follows the hero
// and a touch-eater, while the hero spins) and Dovuz's Offense (ten slime balls,
// their shadows, splashes and landed shots). Goal: under 1 ms a frame. The floor
// with the same monsters and no skill is measured beside them.
//
// The monsters are the floor's: a sprite with a dynamic body owned by a monster
// record, packed around the hero so every pulse and ball touches some of them.
// The skill is pressed again as soon as the last one is over, so every measured
// frame has one running.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/MonsterState.h"
#include "game/combat/SkillCaster.h"
#include "game/core/GameState.h"
#include "game/scene/GameScene.h"
#include "game/startup/GameScenes.h"
#include "game/startup/MapStart.h"
#include "game/startup/StartUp.h"

namespace {

namespace fs = std::filesystem;

void addMonsters(game::GameScene& scene, std::vector<std::shared_ptr<game::MonsterState>>& owners) {
    const game::SpriteSet* set = game::LoadAnim.find("monster_slime");
    const auto& hero = *scene.hero().Object->sprite;
    for (int i = 0; i < 50; ++i) {
        auto m = std::make_shared<game::MonsterState>();
        auto sprite = game::makeSprite(scene.layers().WorldFront, *set);
        sprite->setPosition(hero.x() - 100 + 20 * (i % 10), hero.y() - 50 + 25 * (i / 10));
        sprite->play();
        engine::BodyDef def;
        def.type = engine::BodyType::Dynamic;
        def.fixtures = {engine::FixtureDef::circle(10).withBounce(0)};
        def.isFixedRotation = true;
        def.linearDamping = 10;
        def.owner = m;
        (void)scene.physics().addBody(sprite, def);
        owners.push_back(m);
    }
}

// skill: none for the floor alone, the same 50 monsters and no skill running.
void runSkillFrames(benchmark::State& state, const char* skill) {
    std::random_device rd;
    const fs::path docs = fs::temp_directory_path() / ("dc-skill-bench-" + std::to_string(rd()));
    engine::Log::setEchoToStderr(false);
    engine::EngineOptions o;
    o.headless = true;
    o.documentsDir = docs.string();
    o.seed = 7;
    {
        auto eng = std::make_unique<engine::Engine>(o);
        game::RegisterGameScenes(eng->scenes());
        game::RunStartUp(*eng);
        game::PlayerData.Weapon = game::Compendium.copyItem("Poison Sword");
        game::PlayerData.Shield = game::Compendium.copyItem("Slime Shield");
        game::PlayerData.Armor = game::Compendium.copyItem("Dovuz's Defense");
        game::PlayerData.Weapon->Skill = skill ? skill : "None";
        game::PlayerData.SkillCD.clear();
        game::SetWorldForMap("map_a1_1", std::nullopt);
        eng->scenes().gotoScene("game");
        for (int i = 0; i < 120; ++i) eng->step();
        auto* scene = dynamic_cast<game::GameScene*>(eng->scenes().current());
        std::vector<std::shared_ptr<game::MonsterState>> owners;
        if (!scene || !scene->hero().Object || (skill && !scene->skillButtons()[0])) {
            state.SkipWithError("the game scene did not start with the skill");
        } else {
            addMonsters(*scene, owners);
            // The monsters stay where they were put, so the contacts stay as busy.
            game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
            int idle = 0;
            for (auto _ : state) {
                if (skill && scene->skills().liveBoxes().empty() && !scene->skills().SkillProtectScreen() && ++idle > 2) {
                    state.PauseTiming();
                    idle = 0;
                    game::PlayerData.SkillCD.clear();
                    eng->step();  // the buttons recount
                    scene->skills().press(0);
                    state.ResumeTiming();
                }
                eng->step();
            }
        }
        eng->scenes().shutdown();
        game::ResetGameState();
    }
    std::error_code ec;
    fs::remove_all(docs, ec);
}

void BM_FloorFrame50Monsters(benchmark::State& state) { runSkillFrames(state, nullptr); }
void BM_WhirlwindFrame50Monsters(benchmark::State& state) { runSkillFrames(state, "Whirlwind"); }
void BM_DovuzsOffenseFrame50Monsters(benchmark::State& state) { runSkillFrames(state, "Dovuz's Offense"); }
BENCHMARK(BM_FloorFrame50Monsters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WhirlwindFrame50Monsters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DovuzsOffenseFrame50Monsters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
