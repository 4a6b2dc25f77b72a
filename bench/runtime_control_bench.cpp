// One run of the game scene's per-frame loop on a busy tower floor: the hero with
// his weapon, shield and four skill buttons, five buffs and five debuffs running,
// skill cooldowns counting, the dash and slam locks and the reload on. Goal: under
// 0.2 ms a run.
//
// The floor's monsters and drops are not the loop's to walk (their own frame steps
// tick them), so they are not part of this figure.
#include <benchmark/benchmark.h>

#include "bench/GameOnFloor.h"

namespace {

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
    bench::GameOnFloor run("map_a1_1", bench::wearSwordAndShield);
    game::GameScene* scene = run.scene();
    if (!scene) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    refill();
    scene->hero().state.DashActive = scene->hero().state.SlamActive = true;
    scene->hero().state.DashCD = scene->hero().state.SlamCD = 1 << 30;
    for (auto _ : state) scene->RuntimeControl();
}
BENCHMARK(BM_RuntimeControlBusyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
