// One frame of a busy tower floor: 50 awake monsters chasing the hero and 20 live
// hit boxes among them, so the frame holds the physics step, the contacts and their
// reactions, the monster loop, and the damage numbers and effects the hits make.
// The render is apart (the engine's step draws nothing). Goal: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "bench/AwakeMonsters.h"
#include "bench/GameOnFloor.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Body.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "game/scene/GameScene.h"
#include "game/floor/SpawnCells.h"
#include "game/startup/GameScenes.h"
#include "game/startup/MapStart.h"
#include "game/startup/StartUp.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMonsters = 50, kBoxes = 20;

std::shared_ptr<game::HitObject> hitBox(game::GameScene& s, float x, float y) {
    auto b = std::make_shared<game::HitObject>();
    b->Type = game::HitObjectType::Melee;
    auto rect = engine::Rect::create(s.layers().WorldFront, x, y, 40, 40);
    b->object = rect;
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.fixtures.push_back(engine::FixtureDef::box(40, 40).sensor());
    def.owner = b;
    (void)s.physics().addBody(rect, def);
    return b;
}

void BM_FrameWithFiftyAwakeMonsters(benchmark::State& state) {
    {
        bench::StartedGame game;
        engine::Engine* eng = &game.eng();
        game::SetWorldForMap("map_a1_1", std::nullopt);
        eng->scenes().gotoScene("game");
        for (int i = 0; i < 60; ++i) eng->step();
        auto* scene = dynamic_cast<game::GameScene*>(eng->scenes().current());
        const game::MonsterRecord* slime = game::Compendium.findMonster("Slime");
        if (!scene || !scene->hero().Object || !slime) {
            state.SkipWithError("the game scene did not start");
        } else {
            game::GameScene& s = *scene;
            const float hx = s.hero().Object->sprite->x(), hy = s.hero().Object->sprite->y();
            std::vector<std::shared_ptr<game::HitObject>> boxes;
            bench::wakeMonstersNearHero(s, *slime, kMonsters);
            for (int i = 0; i < kBoxes; ++i)
                boxes.push_back(hitBox(s, hx + static_cast<float>(i % 5 - 2) * 40.f, hy + static_cast<float>(i / 5 - 2) * 40.f));
            for (int i = 0; i < 10; ++i) eng->step();
            auto refill = [&] { bench::keepEveryoneAlive(s); };
            refill();
            for (auto _ : state) {
                eng->step();
                state.PauseTiming();
                refill();
                state.ResumeTiming();
            }
            state.counters["awake"] = static_cast<double>(s.state().AggroList.size());
        }
    }
}
BENCHMARK(BM_FrameWithFiftyAwakeMonsters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
