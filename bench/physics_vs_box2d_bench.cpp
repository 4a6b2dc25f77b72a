// One physics frame of a busy room beside a bare b2World doing the same: 100
// damped circles steered about a walled room (60 of them sensors, like pickups,
// hit boxes and wake-up rings), among 50 static walls.
//   ours: forces through the bodies, then the world's frame — the step, the
//         contacts collected during it and delivered after it to a listener on
//         every circle, and each moving body's position written to its object;
//   bare: the same bodies made straight in Box2D, forces on them, the step with
//         a contact listener that counts, and the positions copied to an array.
// Both start from the same numbers and steer by the same rule, so they simulate
// the same room, contact for contact.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "PairReport.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr float kW = 960, kH = 640;
constexpr int kMovers = 100, kSensors = 60;
constexpr int kWarmUpFrames = 120;

struct Lcg {
    std::uint32_t s = 12345;
    float next() {  // 0..1
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

struct WallSpec {
    float x, y, w, h;
};

std::vector<WallSpec> walls() {
    std::vector<WallSpec> out = {
        {kW / 2, -5, kW, 10}, {kW / 2, kH + 5, kW, 10}, {-5, kH / 2, 10, kH}, {kW + 5, kH / 2, 10, kH}};
    for (int i = 0; i < 46; ++i)  // pillars on a loose grid
        out.push_back({80 + (i % 10) * 90.f, 80 + (i / 10) * 120.f, 24, 24});
    return out;
}

struct MoverSpec {
    float x, y, r;
    bool sensor;
};

// The movers and the steering both draw from one generator, in the same order on
// both sides.
struct Steering {
    Lcg rng;
    std::vector<Point> targets;

    std::vector<MoverSpec> movers() {
        std::vector<MoverSpec> out;
        for (int i = 0; i < kMovers; ++i) {
            const float r = 6 + 8 * rng.next();
            const float x = 40 + rng.next() * (kW - 80);
            const float y = 40 + rng.next() * (kH - 80);
            out.push_back({x, y, r, i < kSensors});
            targets.push_back(pickTarget());
        }
        return out;
    }
    Point pickTarget() { return {20 + rng.next() * (kW - 40), 20 + rng.next() * (kH - 40)}; }

    // The force on mover i at (x, y) in frame n.
    Point force(int n, std::size_t i, float x, float y) {
        if ((n + static_cast<int>(i)) % 90 == 0) targets[i] = pickTarget();
        const float dx = targets[i].x - x, dy = targets[i].y - y;
        const float len = std::max(1.f, std::hypot(dx, dy));
        return {dx / len * 0.5f, dy / len * 0.5f};
    }
};

struct OursRoom {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    std::vector<std::shared_ptr<Circle>> movers;
    std::vector<BodyPtr> bodies;
    Steering steering;
    long events = 0;
    Scope scope;

    OursRoom() {
        for (const WallSpec& w : walls()) {
            auto r = Rect::create(root, w.x, w.y, w.w, w.h);
            BodyDef d;
            d.type = BodyType::Static;
            if (!world.addBody(r, d)) std::abort();
        }
        for (const MoverSpec& m : steering.movers()) {
            auto c = Circle::create(root, m.x, m.y, m.r);
            BodyDef d;
            d.fixtures = {FixtureDef::circle(m.r).withFriction(0).withBounce(0).sensor(m.sensor)};
            d.isFixedRotation = true;
            d.linearDamping = 5;
            auto b = world.addBody(c, d);
            if (!b) std::abort();
            scope += b->addCollisionListener([this](const CollisionEvent&) { ++events; });
            movers.push_back(c);
            bodies.push_back(b);
        }
    }
    ~OursRoom() { root->removeSelf(); }

    void frame(int n) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Point f = steering.force(n, i, movers[i]->x(), movers[i]->y());
            bodies[i]->applyForce(f.x, f.y);
        }
        world.step();
    }
};

// What a bare game keeps of a body between frames: where to draw it.
struct Placed {
    float x = 0, y = 0;
};

class CountingListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++calls; }
    void EndContact(b2Contact*) override { ++calls; }
    long calls = 0;
};

struct BareRoom {
    b2World world{b2Vec2(0, 0)};
    CountingListener listener;
    std::vector<b2Body*> movers;
    std::vector<Placed> placed;
    Steering steering;

    static b2Vec2 metres(float x, float y) { return {x / kPointsPerMetre, y / kPointsPerMetre}; }

    BareRoom() {
        world.SetContactListener(&listener);
        for (const WallSpec& w : walls()) {
            b2BodyDef bd;
            bd.type = b2_staticBody;
            bd.position = metres(w.x, w.y);
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape box;
            box.SetAsBox(w.w / 2 / kPointsPerMetre, w.h / 2 / kPointsPerMetre, b2Vec2(0, 0), 0);
            b2FixtureDef fd;  // the engine's default material
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.3f;
            fd.restitution = 0.2f;
            b->CreateFixture(&fd);
        }
        for (const MoverSpec& m : steering.movers()) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = metres(m.x, m.y);
            bd.fixedRotation = true;
            bd.linearDamping = 5;
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = m.r / kPointsPerMetre;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.friction = 0;
            fd.restitution = 0;
            fd.isSensor = m.sensor;
            b->CreateFixture(&fd);
            movers.push_back(b);
            placed.push_back({m.x, m.y});
        }
    }

    void frame(int n) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Point f = steering.force(n, i, placed[i].x, placed[i].y);
            movers[i]->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
        }
        world.Step(1.0f / 60.0f, 8, 3);
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const b2Vec2& p = movers[i]->GetPosition();
            placed[i] = {p.x * kPointsPerMetre, p.y * kPointsPerMetre};
        }
    }
};

template <class Room>
void run(benchmark::State& state, Room& room, const long& count, const char* counterName) {
    for (int i = 0; i < kWarmUpFrames; ++i) room.frame(i);  // spread out and get moving
    const long before = count;
    int n = kWarmUpFrames;
    for (auto _ : state) room.frame(n++);
    state.counters[counterName] = benchmark::Counter(static_cast<double>(count - before), benchmark::Counter::kAvgIterations);
}

void oursRoom(benchmark::State& state) {
    OursRoom room;
    run(state, room, room.events, "events/frame");
}

void bareRoom(benchmark::State& state) {
    BareRoom room;
    run(state, room, room.listener.calls, "contacts/frame");
}

}  // namespace

BENCHMARK(oursRoom)->Name("PhysicsFrame100Circles50Walls/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareRoom)->Name("PhysicsFrame100Circles50Walls/bare")->Unit(benchmark::kMicrosecond);

DC_PAIR_BENCHMARK_MAIN();
