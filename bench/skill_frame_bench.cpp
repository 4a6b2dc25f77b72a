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

#include "bench/GameOnFloor.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/MonsterState.h"
#include "game/combat/SkillCaster.h"

namespace {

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
    auto dress = [skill] {
        game::PlayerData.Weapon = game::Compendium.copyItem("Poison Sword");
        game::PlayerData.Shield = game::Compendium.copyItem("Slime Shield");
        game::PlayerData.Armor = game::Compendium.copyItem("Dovuz's Defense");
        game::PlayerData.Weapon->Skill = skill ? skill : "None";
        game::PlayerData.SkillCD.clear();
    };
    bench::GameOnFloor run("map_a1_1", dress);
    game::GameScene* scene = run.scene();
    if (!scene || (skill && !scene->skillButtons()[0])) {
        state.SkipWithError("the game scene did not start with the skill");
        return;
    }
    std::vector<std::shared_ptr<game::MonsterState>> owners;
    addMonsters(*scene, owners);
    game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
    int idle = 0;
    for (auto _ : state) {
        if (skill && scene->skills().liveBoxes().empty() && !scene->skills().SkillProtectScreen() && ++idle > 2) {
            state.PauseTiming();
            idle = 0;
            game::PlayerData.SkillCD.clear();
            run.eng().step();  // the buttons recount
            scene->skills().press(0);
            state.ResumeTiming();
        }
        run.eng().step();
    }
}

void BM_FloorFrame50Monsters(benchmark::State& state) { runSkillFrames(state, nullptr); }
void BM_WhirlwindFrame50Monsters(benchmark::State& state) { runSkillFrames(state, "Whirlwind"); }
void BM_DovuzsOffenseFrame50Monsters(benchmark::State& state) { runSkillFrames(state, "Dovuz's Offense"); }
BENCHMARK(BM_FloorFrame50Monsters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WhirlwindFrame50Monsters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DovuzsOffenseFrame50Monsters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
