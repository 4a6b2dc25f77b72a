/*
 * Checks when collision listeners run and what they may change while they do. Contacts found by
 * the simulation are handed to the listeners of both bodies and of the world once it has finished,
 * so a listener can remove bodies, add them or even destroy the world. An event whose body has
 * gone by then is dropped. The fixture supplies one overlapping pair, and the last test builds
 * three bodies of its own.
 */
#include <gtest/gtest.h>

#include "tests/support/PhysicsHelpers.h"

using namespace engine;
using namespace dctest;

namespace {

struct TwoOverlapping : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so root and world must stay above
    // the objects and bodies whose initialisers use them.
    GroupPtr root = Group::create();
    PhysicsWorld world;
    std::shared_ptr<Rect> a = thing(root, 0, 0);
    std::shared_ptr<Rect> b = thing(root, 5, 0);
    // The centres are 5 apart and the radii add up to 20, so the contact begins on the first step.
    // As one side is a sensor, the pair is not pushed apart.
    BodyPtr ab = world.addBody(a, circleBody(BodyType::Dynamic, 10, true));
    BodyPtr bb = world.addBody(b, circleBody(BodyType::Static, 10));
    Scope scope;
};

TEST_F(TwoOverlapping, ListenersRunAfterTheStepAndMayRemoveTheOtherBody) {
    int calls = 0;
    bool steppingSeen = false;
    std::vector<CollisionPhase> phases;
    auto removeOther = [&](const CollisionEvent& e) {
        ++calls;
        phases.push_back(e.phase);
        steppingSeen |= world.isStepping();
        e.otherBody->remove();
    };
    // Both sides get the same listener, so the result does not depend on which is told first.
    scope += ab->addCollisionListener(removeOther);
    scope += bb->addCollisionListener(removeOther);
    int worldCalls = 0;
    scope += world.addCollisionListener([&](const CollisionEvent&) { ++worldCalls; });

    world.step();
    EXPECT_FALSE(steppingSeen);
    EXPECT_EQ(calls, 1) << "the removed partner hears nothing of the contact";
    EXPECT_EQ(worldCalls, 0);
    EXPECT_EQ(world.bodyCount(), 1u);
    // The side that stays hears the contact end with the next delivery, once.
    steps(world, 3);
    // One Began and one Ended. On the second call the listener calls remove() on the partner
    // again, so otherBody must still be usable after its removal.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(phases, (std::vector<CollisionPhase>{CollisionPhase::Began, CollisionPhase::Ended}));
    EXPECT_EQ(worldCalls, 0) << "the world's listeners never heard it begin";
}

TEST_F(TwoOverlapping, ABodyRemovedBeforeDeliveryGetsNoEvent) {
    std::vector<Seen> sawA, sawB, sawWorld;
    scope += ab->addCollisionListener(recordInto(sawA));
    scope += bb->addCollisionListener(recordInto(sawB));
    scope += world.addCollisionListener(recordInto(sawWorld));

    world.physicsStep();  // the contact begins here
    // The event already waits for delivery here, and removing one side has to silence it for both
    // bodies and the world.
    ab->remove();
    world.deliverCollisions();
    world.syncBodies();
    EXPECT_TRUE(sawA.empty());
    EXPECT_TRUE(sawB.empty());
    EXPECT_TRUE(sawWorld.empty());
}

TEST_F(TwoOverlapping, AListenerMayRemoveItsOwnObjectOrAddBodies) {
    std::vector<Seen> sawB;
    scope += bb->addCollisionListener(recordInto(sawB));
    std::shared_ptr<Rect> added;
    scope += ab->addCollisionListener([&](const CollisionEvent& e) {
        e.self->removeSelf();
        added = thing(root, 5, 5);
        // A failed ASSERT_TRUE leaves only this lambda, not the test.
        ASSERT_TRUE(world.addBody(added, circleBody(BodyType::Dynamic, 3, true)));
    });
    world.step();
    EXPECT_TRUE(a->removed());
    EXPECT_EQ(a->body(), nullptr);
    EXPECT_FALSE(ab->isValid());
    // The listener on a is told first and removes its own object, so b never hears the contact
    // begin and gets no Ended later.
    EXPECT_TRUE(sawB.empty());

    // The body added during delivery takes part from the next step on.
    world.step();
    ASSERT_EQ(sawB.size(), 1u);
    EXPECT_EQ(sawB[0].other, added.get());
}

TEST_F(TwoOverlapping, TheWorldListenerSeesEveryContactOnce) {
    std::vector<Seen> saw;
    scope += world.addCollisionListener(recordInto(saw));
    world.step();
    ASSERT_EQ(saw.size(), 1u);
    EXPECT_NE(saw[0].self, saw[0].other);
    b->setPosition(100, 0);
    world.step();
    ASSERT_EQ(saw.size(), 2u);
    EXPECT_EQ(saw[1].phase, CollisionPhase::Ended);
}

}  // namespace

namespace {

TEST(CollisionDelivery, AListenerThatEndsTheWorldStopsTheDelivery) {
    // Declared before the world and so destroyed after it: ending these subscriptions must work
    // when their world is gone.
    Scope scope;
    GroupPtr root = Group::create();
    auto world = std::make_unique<PhysicsWorld>();
    auto a = thing(root, 0, 0);
    auto b = thing(root, 5, 0);
    auto c = thing(root, -5, 0);
    int calls = 0;
    auto endAll = [&](const CollisionEvent&) {
        ++calls;
        // Destroys the world in the middle of its own delivery. Since a overlaps both b and c,
        // more calls would follow if delivery went on.
        world.reset();
    };
    scope += world->addBody(a, circleBody(BodyType::Dynamic, 10, true))->addCollisionListener(endAll);
    scope += world->addBody(b, circleBody(BodyType::Static, 10))->addCollisionListener(endAll);
    scope += world->addBody(c, circleBody(BodyType::Static, 10))->addCollisionListener(endAll);
    scope += world->addCollisionListener(endAll);
    world->step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->body(), nullptr);
}

}  // namespace
