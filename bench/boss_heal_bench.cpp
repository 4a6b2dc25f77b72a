// The third tower's heaviest moment: Zuro's heal channel, its motes flying into
// her one after another, under a full fall of light (some 160 specks at once), on
// the real boss floor in the middle of the fight. One whole frame of the game
// (timers, tweens, the scene's loop, the floor's listeners, physics and its
// contacts, sprites); no drawing. Goal: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include "bench/GameOnFloor.h"
#include "engine/app/Engine.h"
#include "game/core/GameState.h"
#include "game/levels/BossZuro.h"

namespace {

void BM_ZuroHealChannel(benchmark::State& state) {
    bench::StartedGame game;
    engine::Engine* eng = &game.eng();
    game::BossZuro* floor = bench::toBossFight<game::BossZuro>(*eng, "map_tower3_boss");
    if (!floor) {
        state.SkipWithError("the boss fight did not start");
        return;
    }
    game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
    // Nothing breaks the channel; each one is started again once it has healed.
    auto channel = [&] {
        if (floor->Boss->Phase != 4) floor->runAttack(5);
    };
    // Long enough for the light to fall in full: a speck lives 800 frames.
    for (int i = 0; i < 800; ++i) {
        channel();
        eng->step();
    }
    for (auto _ : state) {
        if (floor->Boss->Phase != 4) {
            state.PauseTiming();
            channel();
            state.ResumeTiming();
        }
        eng->step();
    }
    state.counters["specks"] = static_cast<double>(floor->light().specks().size());
    state.counters["motes"] = floor->Boss->Counting;
}
BENCHMARK(BM_ZuroHealChannel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
