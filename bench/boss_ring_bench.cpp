// The first tower's heaviest moment: Dovuz's ring of 30 slime balls flying out
// while 50 more gather into him, on the real boss floor in the middle of the
// fight. One whole frame of the game (timers, tweens, the scene's loop, the
// floor's listeners, physics and its contacts, sprites); no drawing. Goal: under
// 1 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/GameOnFloor.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"
#include "game/levels/BossDovuz.h"
#include "game/scene/GameScene.h"
#include "game/startup/GameScenes.h"
#include "game/startup/MapStart.h"
#include "game/startup/StartUp.h"

namespace {

namespace fs = std::filesystem;

double ballsIn(const game::GameScene& scene) { return scene.layers().WorldSkill->numChildren(); }

void BM_DovuzRingAndGather(benchmark::State& state) {
    {
        bench::StartedGame game;
        engine::Engine* eng = &game.eng();
        game::BossDovuz* floor = bench::toBossFight<game::BossDovuz>(*eng, "map_floor1_5");
        auto* scene = dynamic_cast<game::GameScene*>(eng->scenes().current());
        if (!floor) {
            state.SkipWithError("the boss fight did not start");
        } else {
            // The boss's own cycle stays out of the way: the moment is made here.
            floor->Boss->Phase = 0;
            floor->Boss->Data.Hp = 1e9;
            game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
            // A ring lives 200 frames; a gathering ball at most 66.
            long long frame = 0;
            for (auto _ : state) {
                if (frame % 200 == 0 || frame % 40 == 0) {
                    state.PauseTiming();
                    if (frame % 200 == 0) floor->SlimeRing();
                    if (frame % 40 == 0) floor->SlimeGather(50, 50, false);
                    state.ResumeTiming();
                }
                ++frame;
                eng->step();
            }
            state.counters["balls"] = ballsIn(*scene);
        }
    }
}
BENCHMARK(BM_DovuzRingAndGather)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
