// Our sprite playback, timers and transitions beside a plain loop over the same
// data: structs in a vector, a function pointer for a callback. The plain loop
// keeps no handles, cancels nothing safely and survives no change made by a
// callback, so it is the floor of what any design can do, not a rival design.
//   - 300 sprites of four walking sequences advanced by one frame, a third of
//     them with a listener (the hero, the effects);
//   - 1000 live timers, a tenth of them firing every frame;
//   - 500 running transitions of x, y, alpha and rotation, against plain
//     values and against the same display objects written through their setters;
//   - one engine frame holding those timers and transitions and a frame listener.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PairReport.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteSystem.h"

namespace {

using namespace engine;

constexpr int kSprites = 300;
constexpr int kTimers = 1000;
constexpr int kTransitions = 500;
constexpr double kFarAway = 1e9;  // ms: beyond any run

// ---------------------------------------------------------------------------
// Sprites

struct Walk {
    const char* name;
    int start, count;
    double time;
};
constexpr Walk kWalks[] = {{"WalkDown", 1, 4, 700}, {"WalkRight", 5, 4, 700}, {"WalkLeft", 9, 4, 700}, {"WalkUp", 13, 4, 700}};

void oursSprites(benchmark::State& state) {
    auto sheet = ImageSheet::create("GFX/bench.png", std::vector<SheetFrameRect>(16));
    std::vector<SequenceData> seqs;
    for (const Walk& w : kWalks) {
        SequenceData s;
        s.name = w.name;
        s.start = w.start;
        s.count = w.count;
        s.time = w.time;
        seqs.push_back(s);
    }
    SpriteSystem& sys = SpriteSystem::instance();
    sys.clear();
    auto world = Group::create();
    long events = 0;
    Scope scope;
    for (int i = 0; i < kSprites; ++i) {
        auto s = Sprite::create(world, sheet, seqs);
        s->setSequence(kWalks[i % 4].name);
        if (i % 3 == 0) scope += s->addSpriteListener([&events](const SpriteEvent&) { ++events; });
        s->play();
    }
    double now = 0;
    sys.advanceSprites(now);
    for (auto _ : state) {
        now += kFrameMs;
        sys.advanceSprites(now);
    }
    benchmark::DoNotOptimize(events);
    world->removeSelf();
    sys.clear();
}

struct PlainSprite {
    const Walk* walk;
    int frame = 1;
    double accum = 0, lastMs = 0;
    void (*listener)(void*, int frame) = nullptr;
    void* context = nullptr;
};

void bareSprites(benchmark::State& state) {
    std::vector<PlainSprite> sprites;
    long events = 0;
    auto count = [](void* c, int) { ++*static_cast<long*>(c); };
    for (int i = 0; i < kSprites; ++i) {
        PlainSprite s;
        s.walk = &kWalks[i % 4];
        if (i % 3 == 0) {
            s.listener = count;
            s.context = &events;
        }
        sprites.push_back(s);
    }
    double now = 0;
    for (auto _ : state) {
        now += kFrameMs;
        for (PlainSprite& s : sprites) {
            s.accum += now - s.lastMs;
            s.lastMs = now;
            const double per = s.walk->time / s.walk->count;
            while (s.accum + 1e-6 >= per) {
                s.accum -= per;
                s.frame = s.frame < s.walk->count ? s.frame + 1 : 1;
                if (s.listener) s.listener(s.context, s.frame);
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(events);
}

// ---------------------------------------------------------------------------
// Timers: every tenth repeats every frame; the rest wait far beyond the run.

double timerDelay(int i) { return i % 10 == 0 ? 1 : kFarAway; }

void oursTimers(benchmark::State& state) {
    Timers timers;
    long fired = 0;
    Scope scope;
    for (int i = 0; i < kTimers; ++i)
        scope += timers.performWithDelay(timerDelay(i), [&fired](TimerEvent&) { ++fired; }, 0);
    double now = 0;
    for (auto _ : state) {
        now += kFrameMs;
        timers.update(now);
    }
    benchmark::DoNotOptimize(fired);
}

struct PlainTimer {
    double due, delay;
    void (*fn)(void*);
    void* context;
};

void countUp(void* counter) { ++*static_cast<long*>(counter); }

std::vector<PlainTimer> plainTimers(long& fired) {
    std::vector<PlainTimer> timers;
    for (int i = 0; i < kTimers; ++i) timers.push_back({timerDelay(i), timerDelay(i), countUp, &fired});
    return timers;
}

void fireDue(std::vector<PlainTimer>& timers, double now) {
    for (PlainTimer& t : timers)
        if (t.due <= now) {
            t.due += t.delay;
            t.fn(t.context);
        }
}

void bareTimers(benchmark::State& state) {
    long fired = 0;
    std::vector<PlainTimer> timers = plainTimers(fired);
    double now = 0;
    for (auto _ : state) {
        now += kFrameMs;
        fireDue(timers, now);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(fired);
}

// ---------------------------------------------------------------------------
// Transitions: x, y, alpha and rotation, eased, over a time beyond the run.

TransitionParams longMove() {
    TransitionParams p;
    p.time = kFarAway;
    p.x = 1000;
    p.y = -1000;
    p.alpha = 0.5f;
    p.rotation = 360;
    p.easing = Easing::InOutQuad;
    return p;
}

float startX(int i) { return static_cast<float>(i % 480); }
float startY(int i) { return static_cast<float>(i % 320); }

void oursTransitions(benchmark::State& state) {
    Transitions transitions;
    auto layer = Group::create();
    Scope scope;
    for (int i = 0; i < kTransitions; ++i) scope += transitions.to(Rect::create(layer, startX(i), startY(i), 8, 8), longMove());
    double now = 0;
    for (auto _ : state) {
        now += kFrameMs;
        transitions.update(now);
    }
    layer->removeSelf();
}

// What a bare game keeps of a moving thing.
struct Placed {
    float x = 0, y = 0, alpha = 1, rotation = 0;
};

struct PlainTween {
    Placed* target;
    Placed from, to;
    double start, time;
    Easing easing;
};

void stepTweens(std::vector<PlainTween>& tweens, double now) {
    for (PlainTween& t : tweens) {
        const double progress = std::min(1.0, (now - t.start) / t.time);
        const float e = ease(t.easing, static_cast<float>(progress));
        Placed& p = *t.target;
        p.x = t.from.x + (t.to.x - t.from.x) * e;
        p.y = t.from.y + (t.to.y - t.from.y) * e;
        p.alpha = t.from.alpha + (t.to.alpha - t.from.alpha) * e;
        p.rotation = t.from.rotation + (t.to.rotation - t.from.rotation) * e;
    }
}

struct PlainTweens {
    std::vector<Placed> things = std::vector<Placed>(kTransitions);
    std::vector<PlainTween> tweens;
    PlainTweens() {
        const TransitionParams p = longMove();
        for (int i = 0; i < kTransitions; ++i) {
            things[static_cast<std::size_t>(i)] = {startX(i), startY(i), 1, 0};
            tweens.push_back({&things[static_cast<std::size_t>(i)], things[static_cast<std::size_t>(i)],
                              {*p.x, *p.y, *p.alpha, *p.rotation}, 0, p.time, p.easing});
        }
    }
};

void bareTransitions(benchmark::State& state) {
    PlainTweens t;
    double now = 0;
    for (auto _ : state) {
        now += kFrameMs;
        stepTweens(t.tweens, now);
        benchmark::ClobberMemory();
    }
}

// The same plain loop writing each value into a display object through its
// setters, as ours does (so a body follows and the groups above hear of the
// move): what is left between this and ours is the transitions' own keeping.
void bareTransitionsOnObjects(benchmark::State& state) {
    PlainTweens t;
    auto layer = Group::create();
    std::vector<std::shared_ptr<Rect>> rects;
    for (int i = 0; i < kTransitions; ++i) rects.push_back(Rect::create(layer, startX(i), startY(i), 8, 8));
    double now = 0;
    for (auto _ : state) {
        now += kFrameMs;
        stepTweens(t.tweens, now);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const Placed& p = t.things[i];
            Rect& r = *rects[i];
            r.setPosition(p.x, p.y);
            r.setAlpha(p.alpha);
            r.setRotation(p.rotation);
        }
        benchmark::ClobberMemory();
    }
    layer->removeSelf();
}

// ---------------------------------------------------------------------------
// One engine frame with the timers, the transitions and a frame listener.

void oursEngineFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path docs = fs::temp_directory_path() / ("dc-timing-bench-" + std::to_string(::getpid()));
    Log::setEchoToStderr(false);
    {
        EngineOptions o;
        o.headless = true;
        o.documentsDir = docs.string();
        o.seed = 1;
        Engine eng(o);
        auto layer = Group::create(eng.sceneLayer());
        long fired = 0, frames = 0;
        Scope scope;
        for (int i = 0; i < kTimers; ++i)
            scope += eng.timers().performWithDelay(timerDelay(i), [&fired](TimerEvent&) { ++fired; }, 0);
        for (int i = 0; i < kTransitions; ++i)
            scope += eng.transitions().to(Rect::create(layer, startX(i), startY(i), 8, 8), longMove());
        scope += eng.frames().add([&frames](const FrameEvent&) { ++frames; });
        eng.step();
        for (auto _ : state) {
            eng.step();
            benchmark::DoNotOptimize(fired);
        }
    }
    std::error_code ec;
    fs::remove_all(docs, ec);
}

void bareEngineFrame(benchmark::State& state) {
    long fired = 0, frames = 0;
    std::vector<PlainTimer> timers = plainTimers(fired);
    PlainTweens t;
    void (*onFrame)(void*) = countUp;
    double now = 0;
    for (auto _ : state) {
        now += kFrameMs;
        fireDue(timers, now);
        stepTweens(t.tweens, now);
        onFrame(&frames);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(fired);
}

}  // namespace

BENCHMARK(oursSprites)->Name("Advance300Sprites/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareSprites)->Name("Advance300Sprites/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(oursTimers)->Name("Timers1000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareTimers)->Name("Timers1000/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(oursTransitions)->Name("Transitions500/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareTransitions)->Name("Transitions500/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(oursTransitions)->Name("Transitions500OnDisplayObjects/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareTransitionsOnObjects)->Name("Transitions500OnDisplayObjects/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(oursEngineFrame)->Name("EngineFrame1000Timers500Transitions/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareEngineFrame)->Name("EngineFrame1000Timers500Transitions/bare")->Unit(benchmark::kMicrosecond);

DC_PAIR_BENCHMARK_MAIN();
