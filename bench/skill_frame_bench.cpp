// One whole frame of the game (timers, transitions, frame steps, physics, contacts,
// sprites; no drawing) on a tower floor while the busiest skills run, with 50
// monsters around the hero: Whirlwind (four pulses of a box that follows the hero
// and a touch-eater, while the hero spins) and Dovuz's Offense (ten slime balls,
// their shadows, splashes and landed shots). Goal: under 1 ms a frame. The floor
// with the same monsters and no skill is measured beside them.
//
// The monsters are the floor's, awake and chasing the hero, so every pulse and
// ball meets some of them and their contact rules run. The skill is pressed again
// as soon as the last one is over, so every measured frame has one running.
#include <benchmark/benchmark.h>

#include "bench/AwakeMonsters.h"
#include "bench/GameOnFloor.h"
#include "game/combat/SkillCaster.h"

namespace {

constexpr int kMonsters = 50;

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
    const game::MonsterRecord* slime = game::Compendium.findMonster("Slime");
    if (!slime) {
        state.SkipWithError("no slime in the monster database");
        return;
    }
    bench::wakeMonstersNearHero(*scene, *slime, kMonsters);
    for (int i = 0; i < 10; ++i) run.eng().step();
    bench::keepEveryoneAlive(*scene);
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
        state.PauseTiming();
        bench::keepEveryoneAlive(*scene);
        state.ResumeTiming();
    }
    state.counters["awake"] = static_cast<double>(scene->state().AggroList.size());
}

void BM_FloorFrame50Monsters(benchmark::State& state) { runSkillFrames(state, nullptr); }
void BM_WhirlwindFrame50Monsters(benchmark::State& state) { runSkillFrames(state, "Whirlwind"); }
void BM_DovuzsOffenseFrame50Monsters(benchmark::State& state) { runSkillFrames(state, "Dovuz's Offense"); }
BENCHMARK(BM_FloorFrame50Monsters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WhirlwindFrame50Monsters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DovuzsOffenseFrame50Monsters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
