/*
 * Checks how position, rotation and velocity pass between a display object and its body. Setting x
 * and y on the object moves the body at once, while a world step moves the body and writes the
 * result back to the object. The tests therefore change one side, step if needed, and read the
 * other.
 */
#include <gtest/gtest.h>

#include "tests/support/PhysicsHelpers.h"

using namespace engine;
using namespace dctest;

namespace {

TEST(BodyTransform, SettingXYTeleportsTheBodyAtOnceAndItStaysThere) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto obj = thing(root, 10, 20);
    auto b = world.addBody(obj, circleBody(BodyType::Dynamic, 5));
    obj->setPosition(250, -40);
    EXPECT_NEAR(b->position().x, 250, 1e-3);
    EXPECT_NEAR(b->position().y, -40, 1e-3);
    // A dynamic body with no velocity has to stay within a thousandth of a point, so a new world
    // must not pull it with gravity of its own.
    world.step();
    EXPECT_NEAR(obj->x(), 250, 1e-3);
    EXPECT_NEAR(obj->y(), -40, 1e-3);
}

TEST(BodyTransform, TheBodyUsesTheObjectsOwnCoordinatesNotItsParents) {
    GroupPtr root = Group::create();
    GroupPtr camera = Group::create(root);
    camera->setPosition(-300, 80);
    camera->setRotation(30);
    PhysicsWorld world;
    auto obj = thing(camera, 40, 50);
    auto b = world.addBody(obj, circleBody(BodyType::Dynamic, 5));
    // The camera is both shifted and turned, so a body placed through the parent's transform could
    // not land on 40, 50.
    EXPECT_NEAR(b->position().x, 40, 1e-3);
    EXPECT_NEAR(b->position().y, 50, 1e-3);
}

TEST(BodyTransform, VelocityIsInPointsPerSecondAndMovesTheObject) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto obj = thing(root, 0, 0);
    auto b = world.addBody(obj, circleBody(BodyType::Dynamic, 5));
    b->setLinearVelocity(120, -60);
    // Thirty steps of a sixtieth of a second: 120 * 0.5 = 60 in x and -60 * 0.5 = -30 in y.
    steps(world, 30);  // half a second
    EXPECT_NEAR(obj->x(), 60, 0.1);
    EXPECT_NEAR(obj->y(), -30, 0.1);
    EXPECT_NEAR(b->getLinearVelocity().x, 120, 0.01);
}

TEST(BodyTransform, RotationIsWrittenBackUnlessTheRotationIsFixed) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto spinning = thing(root, 0, 0);
    auto fixed = thing(root, 100, 0);
    fixed->setRotation(15);
    auto sb = world.addBody(spinning, boxBody(BodyType::Dynamic, 10, 10));
    BodyDef fd = boxBody(BodyType::Dynamic, 10, 10);
    fd.isFixedRotation = true;
    auto fb = world.addBody(fixed, fd);
    sb->setAngularVelocity(90);
    fb->setAngularVelocity(90);
    steps(world, 60);
    EXPECT_NEAR(spinning->rotation(), 90, 0.5);
    EXPECT_FLOAT_EQ(fixed->rotation(), 15);
}

TEST(BodyTransform, AnImpulseAtTheCentreOfADampedBodyGivesASteadyWalk) {
    // The hero's set-up: a radius-13 circle of density 1, damping 125, pushed
    // every frame; it reaches a steady speed and stops soon after the last push.
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto hero = thing(root, 0, 0);
    BodyDef d;
    d.fixtures = {FixtureDef::circle(13).withFriction(0).withBounce(0)};
    d.isFixedRotation = true;
    d.linearDamping = 125;
    auto b = world.addBody(hero, d);
    float speedAt30 = 0;
    for (int i = 0; i < 60; ++i) {
        // The push is aimed at the body's present centre, read again each frame because the hero
        // moves.
        b->applyLinearImpulse(0.5f, 0, hero->x(), hero->y());
        world.step();
        if (i == 29) speedAt30 = b->getLinearVelocity().x;
    }
    // This has to hold for the next check to mean anything: a body that never moved would give 0
    // against 0 with a tolerance of 0 and pass.
    EXPECT_GT(speedAt30, 0);
    EXPECT_NEAR(b->getLinearVelocity().x, speedAt30, speedAt30 * 0.01) << "steady walking speed";
    steps(world, 10);
    EXPECT_LT(std::fabs(b->getLinearVelocity().x), 1) << "comes to rest within a few frames";
}

}  // namespace
