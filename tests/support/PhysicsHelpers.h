/*
 * Builds the small pieces a collision test needs: body definitions with one circle or box fixture,
 * a 10 by 10 rectangle, and a loop that steps the world. The listener copies what it is told into
 * the test's own vector, which can be checked once the steps are done.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace dctest {

// Collision events seen by one listener, kept as plain values.
struct Seen {
    engine::CollisionPhase phase;
    engine::DisplayObject* self;
    engine::DisplayObject* other;
    int selfFixture, otherFixture;
};

// The vector is held by reference, so it must outlive the listener.
inline engine::CollisionListener recordInto(std::vector<Seen>& out) {
    return [&out](const engine::CollisionEvent& e) {
        out.push_back({e.phase, e.self.get(), e.other.get(), e.selfFixtureIndex, e.otherFixtureIndex});
    };
}

inline engine::BodyDef circleBody(engine::BodyType type, float radius, bool sensor = false) {
    engine::BodyDef d;
    d.type = type;
    d.fixtures = {engine::FixtureDef::circle(radius).sensor(sensor)};
    return d;
}

inline engine::BodyDef boxBody(engine::BodyType type, float w, float h, bool sensor = false) {
    engine::BodyDef d;
    d.type = type;
    d.fixtures = {engine::FixtureDef::box(w, h).sensor(sensor)};
    return d;
}

inline std::shared_ptr<engine::Rect> thing(const engine::GroupPtr& parent, float x, float y) {
    return engine::Rect::create(parent, x, y, 10, 10);
}

inline void steps(engine::PhysicsWorld& w, int n) {
    for (int i = 0; i < n; ++i) w.step();
}

}  // namespace dctest
