/*
 * Checks how long a physics body lives compared with its display object, its handle and its world,
 * and what gravity and a change of type do to it. addBody ties a body to an object, step runs the
 * simulation, and the results are read from the object's position, the world's body count and the
 * events recordInto collects. Removing the body, the object or the world each ends the body, while
 * a handle kept by the test merely turns invalid. A listener's subscription is held in a variable
 * while its events are wanted.
 */
#include <gtest/gtest.h>

#include "tests/support/PhysicsHelpers.h"

using namespace engine;
using namespace dctest;

namespace {

TEST(BodyLifecycle, RemoveKeepsTheObjectAndANewBodyCanBeAddedLater) {
    Scope scope;
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto obj = thing(root, 0, 0);
    auto wall = thing(root, 0, 0);
    ASSERT_TRUE(world.addBody(wall, boxBody(BodyType::Static, 30, 30)));
    auto first = world.addBody(obj, circleBody(BodyType::Dynamic, 5, true));
    std::vector<Seen> oldSaw, newSaw;
    scope += first->addCollisionListener(recordInto(oldSaw));
    world.step();
    ASSERT_EQ(oldSaw.size(), 1u);

    first->remove();
    EXPECT_FALSE(obj->removed());
    EXPECT_EQ(obj->body(), nullptr);
    EXPECT_EQ(world.bodyOf(*obj), nullptr);
    // The wall's body is the one left.
    EXPECT_EQ(world.bodyCount(), 1u);
    // The old handle is harmless.
    first->setLinearVelocity(10, 10);
    first->applyLinearImpulse(1, 1, 0, 0);
    first->remove();
    EXPECT_FALSE(first->isValid());

    obj->setPosition(200, 0);  // no body: nothing to move
    obj->setPosition(0, 0);
    auto second = world.addBody(obj, circleBody(BodyType::Dynamic, 5, true));
    ASSERT_TRUE(second);
    EXPECT_EQ(world.bodyOf(*obj), second);
    scope += second->addCollisionListener(recordInto(newSaw));
    world.step();
    // The old listener is still subscribed, but it belonged to the removed body and hears nothing
    // of the new one. The new body gets its own Began although the object is back where it was.
    EXPECT_EQ(oldSaw.size(), 1u);
    ASSERT_EQ(newSaw.size(), 1u);
    EXPECT_EQ(newSaw[0].phase, CollisionPhase::Began);
}

TEST(BodyLifecycle, ReplacingABodyKeepsItsCollisionListeners) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto obj = thing(root, 0, 0);
    ASSERT_TRUE(world.addBody(thing(root, 0, 0), boxBody(BodyType::Static, 30, 30)));
    std::vector<Seen> saw;
    Subscription listening =
        world.addBody(obj, circleBody(BodyType::Kinematic, 200, true))->addCollisionListener(recordInto(saw));
    // Adding over a live body, with no remove() between, replaces it and hands its listeners on.
    // The count stays at two, the wall's and this one, and the only step comes afterwards, so the
    // recorded event reached the listener through the new body.
    auto awake = world.addBody(obj, circleBody(BodyType::Dynamic, 5));
    EXPECT_TRUE(awake->hasCollisionListeners());
    EXPECT_EQ(world.bodyCount(), 2u);
    world.step();
    EXPECT_EQ(saw.size(), 1u);
}

TEST(BodyLifecycle, ABodyFromASecondWorldReplacesTheFirstWorlds) {
    GroupPtr root = Group::create();
    PhysicsWorld falling(0, 10), still;
    auto obj = thing(root, 0, 100);
    auto first = falling.addBody(obj, circleBody(BodyType::Dynamic, 5));
    auto second = still.addBody(obj, circleBody(BodyType::Dynamic, 5));
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(falling.bodyCount(), 0u);
    EXPECT_EQ(Body::of(*obj), second);
    // Both worlds are stepped: had the first body survived, its world's gravity would have pulled
    // the object away from y 100.
    for (int i = 0; i < 30; ++i) {
        falling.step();
        still.step();
    }
    EXPECT_FLOAT_EQ(obj->y(), 100) << "only the body it has now moves it";
}

TEST(BodyLifecycle, RemovingOrDroppingTheObjectRemovesItsBody) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto removed = thing(root, 0, 0);
    auto b = world.addBody(removed, circleBody(BodyType::Dynamic, 5));
    {
        // This Rect has no group, so the block's end destroys it. The count falls with no step in
        // between, which shows that the world does not keep the object alive.
        auto dropped = std::make_shared<Rect>();
        ASSERT_TRUE(world.addBody(dropped, circleBody(BodyType::Dynamic, 5)));
        EXPECT_EQ(world.bodyCount(), 2u);
    }
    EXPECT_EQ(world.bodyCount(), 1u);
    removed->removeSelf();
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_FALSE(b->isValid());
    // An object already removed is refused a body, and the returned handle is empty.
    EXPECT_FALSE(world.addBody(removed, circleBody(BodyType::Dynamic, 5)));
    world.step();
}

TEST(BodyLifecycle, HandlesOutliveTheWorldHarmlessly) {
    GroupPtr root = Group::create();
    auto obj = thing(root, 0, 0);
    BodyPtr b;
    {
        // The world is destroyed first, at the end of this block, while the handle and the object
        // live on and are both used afterwards.
        PhysicsWorld world;
        b = world.addBody(obj, circleBody(BodyType::Dynamic, 5));
    }
    EXPECT_FALSE(b->isValid());
    EXPECT_EQ(obj->body(), nullptr);
    b->setLinearVelocity(1, 1);
    obj->setPosition(3, 3);
    obj->removeSelf();
}

TEST(BodyLifecycle, ObjectWithoutShapesGetsABoxOfItsScaledSize) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto r = Rect::create(root, 0, 0, 40, 20);
    r->setScale(2, 1);
    BodyDef d;
    d.type = BodyType::Static;
    ASSERT_TRUE(world.addBody(r, d));
    // Scaled, the box reaches 40 points either side of its centre, unscaled only 20. The probe
    // covers x 37 to 39, so it touches only if the scale was counted.
    auto probe = thing(root, 38, 0);  // inside 80 x 20, outside 40 x 20
    std::vector<Seen> saw;
    Subscription listening =
        world.addBody(probe, circleBody(BodyType::Dynamic, 1, true))->addCollisionListener(recordInto(saw));
    world.step();
    EXPECT_EQ(saw.size(), 1u);
}

TEST(Gravity, ChangingGravityWakesSleepingBodies) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto obj = thing(root, 0, 0);
    auto b = world.addBody(obj, circleBody(BodyType::Dynamic, 5));
    steps(world, 120);
    // The body must really be asleep here, or finding it awake after the change would prove
    // nothing.
    ASSERT_FALSE(b->isAwake());

    world.setGravity(0, 60);
    EXPECT_TRUE(b->isAwake());
    steps(world, 30);
    EXPECT_GT(obj->y(), 100) << "falls about 0.5 * 60 m/s^2 * 0.25 s^2 = 7.5 m = 450 points";
    world.setGravity(0, -60);
    // Thirty steps at 60 m/s^2 left it falling at about 30 m/s. Sixty more steps, one second, of
    // the opposite pull take off about 60, leaving it rising at about 30.
    steps(world, 60);
    EXPECT_LT(b->getLinearVelocity().y, 0);
}

}  // namespace

namespace {

// The write-back after a step looks only at bodies that may move: a body made
// static stops being written back, one made dynamic starts, and a static body
// still goes with its object, removed or dropped.
TEST(BodyLifecycle, OnlyBodiesThatMayMoveAreWrittenBackAndStaticOnesStillGoWithTheirObjects) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto rock = thing(root, 0, 0);
    auto body = world.addBody(rock, boxBody(BodyType::Static, 10, 10));
    ASSERT_TRUE(body);
    body->setType(BodyType::Dynamic);
    body->setLinearVelocity(60, 0);
    steps(world, 30);
    EXPECT_GT(rock->x(), 10) << "made dynamic, it moves and is written back";
    body->setType(BodyType::Static);
    // Read after the change to static, so the exact comparison below catches even a slight
    // write-back.
    const float still = rock->x();
    steps(world, 30);
    EXPECT_EQ(rock->x(), still);

    auto wall = thing(root, 100, 0);
    ASSERT_TRUE(world.addBody(wall, boxBody(BodyType::Static, 10, 10)));
    {
        auto dropped = thing(root, 200, 0);
        ASSERT_TRUE(world.addBody(dropped, boxBody(BodyType::Static, 10, 10)));
        dropped->removeSelf();
    }
    // The rock and the wall remain; the static body of the dropped object is gone.
    EXPECT_EQ(world.bodyCount(), 2u);
    wall->removeSelf();
    // The wall's variable still holds the object, so here its body goes because of removeSelf, not
    // because the object was destroyed.
    steps(world, 1);
    EXPECT_EQ(world.bodyCount(), 1u);
    body->remove();
    EXPECT_EQ(world.bodyCount(), 0u);
    steps(world, 1);
}

}  // namespace
