// Whole frames of the game on a tower floor while the hero fights: the Attack
// button pressed whenever a swing can start (scanner, swing tween, melee box,
// its contacts and removal), and the same with twenty more of his boxes standing
// in front of him. Goal: far below 1 ms a frame (headless, nothing drawn).
// The floor's monsters hit back: the hero's health is topped up between frames,
// or he would fall and the frames after it would measure a dead scene.
#include <benchmark/benchmark.h>

#include "bench/GameOnFloor.h"
#include "game/combat/HitBoxes.h"
#include "game/core/Constants.h"

namespace {

void swingingFrames(benchmark::State& state, int standingBoxes) {
    bench::GameOnFloor run("map_a1_1", bench::wearSwordAndShield);
    game::GameScene* scene = run.scene();
    if (!scene) {
        state.SkipWithError("the game scene did not start");
        return;
    }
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
        game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
        if (!scene->hero().Object) {
            state.SkipWithError("the hero left the floor");
            break;
        }
        const bool attacking = scene->hero().Object->Attacking;
        swings += attacking && !wasAttacking ? 1 : 0;
        wasAttacking = attacking;
        // A press decides 3 ms later, in the next frame: a press before that
        // would take its place, so one waits for its answer.
        if (!attacking && !scene->hero().state.reload && ++sincePress > 2) {
            run.eng().touch().queue(engine::TouchPhase::Began, 0, ax, ay);
            run.eng().touch().queue(engine::TouchPhase::Ended, 0, ax, ay);
            sincePress = 0;
        }
        run.eng().step();
    }
    state.counters["swings"] = swings;
    state.counters["boxes"] = static_cast<double>(scene->hitBoxes().liveCount());
}

void BM_FrameWithTheHeroSwinging(benchmark::State& state) { swingingFrames(state, 0); }
void BM_FrameWithTheHeroSwingingBeside20Boxes(benchmark::State& state) { swingingFrames(state, 20); }
BENCHMARK(BM_FrameWithTheHeroSwinging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTheHeroSwingingBeside20Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
