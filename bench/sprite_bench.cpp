// 300 animated sprites advanced by one frame of game time, as the sprite phase
// of a busy floor does every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteSystem.h"

using namespace engine;

namespace {

void BM_Advance300Sprites(benchmark::State& state) {
    auto sheet = ImageSheet::create("GFX/bench.png", std::vector<SheetFrameRect>(16));
    std::vector<SequenceData> seqs(4);
    const char* names[] = {"WalkDown", "WalkRight", "WalkLeft", "WalkUp"};
    for (int i = 0; i < 4; ++i) {
        seqs[static_cast<size_t>(i)].name = names[i];
        seqs[static_cast<size_t>(i)].start = 1 + 4 * i;
        seqs[static_cast<size_t>(i)].count = 4;
        seqs[static_cast<size_t>(i)].time = 700;
    }
    SpriteSystem& sys = SpriteSystem::instance();
    sys.clear();
    auto world = Group::create();
    std::vector<std::shared_ptr<Sprite>> sprites;
    int events = 0;
    engine::Scope scope;
    for (int i = 0; i < 300; ++i) {
        auto s = Sprite::create(world, sheet, seqs);
        s->setSequence(names[i % 4]);
        // A third of them listen, as the hero and the effects do.
        if (i % 3 == 0) scope += s->addSpriteListener([&events](const SpriteEvent&) { ++events; });
        s->play();
        sprites.push_back(s);
    }
    double now = 0;
    sys.advanceSprites(now);
    for (auto _ : state) {
        now += 1000.0 / 60.0;
        sys.advanceSprites(now);
    }
    benchmark::DoNotOptimize(events);
    state.counters["sprites"] = static_cast<double>(sys.size());
}

}  // namespace

BENCHMARK(BM_Advance300Sprites)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
