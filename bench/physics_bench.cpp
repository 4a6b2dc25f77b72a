// One physics frame of a busy room: 100 damped circles steered about a walled
// room (60 of them sensors, like pickups, hit boxes and wake-up rings), among 50
// static walls, with collision listeners on every circle.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

// A fixed seed makes each new room draw the same sequence. The state wraps modulo 2^32, and
// dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
struct Lcg {
    std::uint32_t s = 12345;
    float next() {  // 0..1
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

struct Room {
    static constexpr float kW = 960, kH = 640;
    GroupPtr root = Group::create();
    PhysicsWorld world;
    std::vector<std::shared_ptr<Circle>> movers;
    std::vector<BodyPtr> bodies;
    std::vector<Point> targets;
    Lcg rng;
    long contacts = 0;
    // Declared last and so destroyed first, while the world and the counter that the listeners
    // reach still exist.
    Scope scope;

    Room() {
        auto wall = [&](float x, float y, float w, float h) {
            auto r = Rect::create(root, x, y, w, h);
            BodyDef d;
            d.type = BodyType::Static;
            if (!world.addBody(r, d)) std::abort();
        };
        wall(kW / 2, -5, kW, 10);
        wall(kW / 2, kH + 5, kW, 10);
        wall(-5, kH / 2, 10, kH);
        wall(kW + 5, kH / 2, 10, kH);
        // Ten to a row: i = 45 is column 5, row 4, at (530, 560). With the four borders this makes
        // 50 walls.
        for (int i = 0; i < 46; ++i)  // pillars on a loose grid
            wall(80 + (i % 10) * 90.f, 80 + (i / 10) * 120.f, 24, 24);

        for (int i = 0; i < 100; ++i) {
            float r = 6 + 8 * rng.next();
            auto c = Circle::create(root, 40 + rng.next() * (kW - 80), 40 + rng.next() * (kH - 80), r);
            BodyDef d;
            d.fixtures = {FixtureDef::circle(r).withFriction(0).withBounce(0).sensor(i < 60)};
            d.isFixedRotation = true;
            d.linearDamping = 5;
            auto b = world.addBody(c, d);
            // The listener captures this, so a Room must stay where it was built.
            scope += b->addCollisionListener([this](const CollisionEvent&) { ++contacts; });
            movers.push_back(c);
            bodies.push_back(b);
            targets.push_back(pickTarget());
        }
    }

    Point pickTarget() { return {20 + rng.next() * (kW - 40), 20 + rng.next() * (kH - 40)}; }

    void frame(int n) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Each mover gets a new target every 90 frames, staggered by index: frame 0 redraws
            // movers 0 and 90, frame 1 only mover 89.
            if ((n + static_cast<int>(i)) % 90 == 0) targets[i] = pickTarget();
            float dx = targets[i].x - movers[i]->x(), dy = targets[i].y - movers[i]->y();
            // The floor of 1 prevents a division by zero on the target and weakens the pull within
            // one unit of it. An offset of (300, 400) gives length 500 and force (0.3, 0.4).
            float len = std::max(1.f, std::hypot(dx, dy));
            bodies[i]->applyForce(dx / len * 0.5f, dy / len * 0.5f);
        }
        world.step();
    }
};

void BM_PhysicsFrame_100Circles50Walls(benchmark::State& state) {
    Room room;
    for (int i = 0; i < 120; ++i) room.frame(i);  // spread out and get moving
    // Continues the warm-up's numbering, so the retargeting rhythm is unbroken.
    int n = 120;
    for (auto _ : state) room.frame(n++);
    // Contacts and n both include the 120 warm-up frames, so the quotient is the mean over the
    // room's whole life.
    state.counters["contacts/frame"] =
        benchmark::Counter(static_cast<double>(room.contacts) / n, benchmark::Counter::kDefaults);
}
BENCHMARK(BM_PhysicsFrame_100Circles50Walls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
