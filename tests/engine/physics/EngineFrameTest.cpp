/*
 * Checks a physics world driven by engine frames instead of direct calls to step. A living
 * PhysicsWorld is advanced by stepFrames together with transitions and timers, and no longer once
 * it is destroyed. Listeners, transitions and timers are kept in the inherited scope, while each
 * world is local to its test or to a block in it.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/PhysicsHelpers.h"

using namespace engine;
using namespace dctest;

namespace {

class PhysicsInEngine : public dctest::EngineFixture {};

TEST_F(PhysicsInEngine, TheEngineStepsTheWorldAndATransitionCarriesABodyOntoASensor) {
    PhysicsWorld world;
    auto gate = thing(stage(), 200, 100);
    auto walker = thing(stage(), 0, 100);
    ASSERT_TRUE(world.addBody(gate, circleBody(BodyType::Static, 10, true)));
    auto wb = world.addBody(walker, circleBody(BodyType::Dynamic, 5, true));
    auto mover = thing(stage(), 0, 0);
    auto mb = world.addBody(mover, circleBody(BodyType::Dynamic, 5));
    mb->setLinearVelocity(60, 0);

    std::vector<Seen> saw;
    double seenAtMs = -1;
    scope += wb->addCollisionListener([&](const CollisionEvent& e) {
        saw.push_back({e.phase, e.self.get(), e.other.get(), 0, 0});
        seenAtMs = eng().nowMs();
        // The walker's x was taken from its body after the step it touched in.
        EXPECT_GT(walker->x(), 150);
    });
    TransitionParams p;
    // Half of the 60 frames. The walker then rests inside the gate, so Began stays the only event.
    p.time = 500;
    p.x = 200;
    scope += eng().transitions().to(walker, p);

    stepFrames(60);
    EXPECT_NEAR(mover->x(), 60, 0.5) << "one second of 60 points per second";
    ASSERT_EQ(saw.size(), 1u);
    EXPECT_EQ(saw[0].other, gate.get());
    EXPECT_GT(seenAtMs, 0);
    EXPECT_NEAR(wb->position().x, 200, 0.01);
}

TEST_F(PhysicsInEngine, AWorldThatIsGoneIsNoLongerStepped) {
    auto obj = thing(stage(), 0, 0);
    {
        PhysicsWorld world;
        world.addBody(obj, circleBody(BodyType::Dynamic, 5))->setLinearVelocity(60, 0);
        stepFrames(1);
        // One frame at 60 points per second is 60 / 60 = 1 point.
        EXPECT_NEAR(obj->x(), 1, 0.01);
    }
    stepFrames(3);
    EXPECT_NEAR(obj->x(), 1, 0.01);
    EXPECT_EQ(obj->body(), nullptr);
}

TEST_F(PhysicsInEngine, ADelayedCallFromAListenerChangesGravityOnTheNextFrame) {
    PhysicsWorld world;
    auto bait = thing(stage(), 0, 0);
    auto water = thing(stage(), 0, 40);
    BodyDef bd = circleBody(BodyType::Dynamic, 4);
    world.setGravity(0, 60);
    auto bb = world.addBody(bait, bd);
    ASSERT_TRUE(world.addBody(water, boxBody(BodyType::Static, 200, 10, true)));
    scope += bb->addCollisionListener([&](const CollisionEvent& e) {
        if (e.phase != CollisionPhase::Began) return;
        // The change is put off to a timer instead of being made during delivery. The callback
        // holds world and bb by reference, so frames may be stepped only while both are alive.
        scope += eng().timers().performWithDelay(1, [&](TimerEvent&) {
            world.setGravity(0, 0);
            // Switching gravity off leaves the speed already gained, so the bait would drift on
            // without this.
            bb->setLinearVelocity(0, 0);
        });
    });
    stepFrames(60);
    EXPECT_FLOAT_EQ(world.gravity().y, 0);
    float y = bait->y();
    stepFrames(30);
    EXPECT_NEAR(bait->y(), y, 0.01) << "floats where it stopped";
    EXPECT_GT(y, 30);
}

}  // namespace
