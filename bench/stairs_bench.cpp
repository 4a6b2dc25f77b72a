// The frames of a stairs change on the largest floor (map_d1_6), headless, as a
// player meets it: the hero steps onto the stairs, the floor goes, the next one
// (map_d1_6 again) is read, built and shown. One iteration is one change; what
// counts is its worst frame, game work and drawing together ("worst_ms", over
// every change; the iteration's time is its change's worst). Goal: under 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/GameOnFloor.h"
#include "game/floor/FloorPieces.h"

namespace {

constexpr const char* kFloor = "map_d1_6";

// The stairs of the floor, once the spawner has placed them.
game::MapPiece* stairsOf(game::GameScene& scene) {
    for (const auto& p : scene.pieces().all())
        if (p->kind == game::PieceKind::Stairs && !p->object.expired()) return p.get();
    return nullptr;
}

game::GameScene* gameScene(engine::Engine& eng) { return dynamic_cast<game::GameScene*>(eng.scenes().current()); }

void BM_StairsChangeOnTheLargestFloor(benchmark::State& state) {
    bench::GameOnFloor run(kFloor);
    // STAIRS_TRACE=1 prints every frame of each change that took a millisecond or
    // more, counted from the touch: which frame holds what, and when it began.
    const bool trace = std::getenv("STAIRS_TRACE") != nullptr;
    double worst = 0, frames = 0, worstAt = -1;
    for (auto _ : state) {
        game::GameScene* scene = gameScene(run.eng());
        game::MapPiece* stairs = nullptr;
        // The stairs stand somewhere a few frames into the floor: not timed. The
        // floor is drawn meanwhile, since the player has seen it before the stairs.
        run.eng().render();
        for (int i = 0; i < 600 && scene && !(stairs = stairsOf(*scene)); ++i) {
            game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
            run.eng().step();
            run.eng().render();
        }
        if (!stairs || !scene->hero().Object || !scene->hero().Object->sprite) {
            state.SkipWithError("no stairs or no hero on the floor");
            break;
        }
        stairs->MapName = std::string(kFloor) + ".json";
        const auto target = stairs->object.lock();
        scene->hero().Object->sprite->setPosition(target->x(), target->y());
        // From the touch to the next floor standing a second: the old floor's
        // tear-down, the fade, the new floor's build and its first drawn frames.
        double changeWorst = 0;
        int afterEntry = -1;
        bool left = false;  // the old floor has gone (a fresh scene is not initialized on its first frame)
        for (int i = 0; i < 1200 && afterEntry < 60; ++i) {
            game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
            const auto t0 = std::chrono::steady_clock::now();
            run.eng().step();
            const auto t1 = std::chrono::steady_clock::now();
            run.eng().render();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (ms > changeWorst && ms > worst) worstAt = i;
            changeWorst = std::max(changeWorst, ms);
            frames += 1;
            // The start is on the steady clock, which perf's -k CLOCK_MONOTONIC shares.
            if (trace && ms >= 1)
                std::fprintf(stderr, "frame %d: %.2f ms (game %.2f, drawing %.2f) from %.6f s\n", i, ms,
                             std::chrono::duration<double, std::milli>(t1 - t0).count(),
                             ms - std::chrono::duration<double, std::milli>(t1 - t0).count(),
                             std::chrono::duration<double>(t0.time_since_epoch()).count());
            game::GameScene* now = gameScene(run.eng());
            if (afterEntry >= 0) ++afterEntry;
            else if (!now || !now->initialized()) left = true;
            else if (left) afterEntry = 0;
        }
        if (afterEntry < 0) {
            state.SkipWithError("the stairs did not lead to the next floor");
            break;
        }
        worst = std::max(worst, changeWorst);
        state.SetIterationTime(changeWorst / 1000);
    }
    state.counters["worst_ms"] = worst;
    state.counters["frames"] = frames;
    state.counters["worst_at"] = worstAt;  // the worst frame, counted from the touch
}
BENCHMARK(BM_StairsChangeOnTheLargestFloor)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
