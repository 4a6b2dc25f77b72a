/*
 * Checks when sensor contacts begin and end and which objects and fixtures the events name. The
 * fixture places a finger away from an arrow and records what each of them hears. The tests then
 * move a body, let it sleep or switch it, take a step and look at how the lists have grown. Two
 * further tests turn a solid wall into a sensor and touch one part of a body with two fixtures.
 */
#include <gtest/gtest.h>

#include "tests/support/PhysicsHelpers.h"

using namespace engine;
using namespace dctest;

namespace {

// The d-pad's arrangement: a dynamic sensor finger dragged over kinematic
// sensor arrows that never move.
struct FingerOverArrow : ::testing::Test {
    Scope scope;
    GroupPtr root = Group::create();
    PhysicsWorld world;
    std::shared_ptr<Rect> arrow = thing(root, 100, 100);
    std::shared_ptr<Rect> finger = thing(root, 0, 0);
    BodyPtr arrowBody, fingerBody;
    std::vector<Seen> fingerSaw, arrowSaw;

    void SetUp() override {
        BodyDef a;
        a.type = BodyType::Kinematic;
        // The numbers are x, y pairs around the object's centre: a four-cornered shape 40 wide at
        // y -10 and 50 wide at y 10.
        a.fixtures = {FixtureDef::polygon({-20, -10, 20, -10, 25, 10, -25, 10}).sensor()};
        arrowBody = world.addBody(arrow, a);
        fingerBody = world.addBody(finger, circleBody(BodyType::Dynamic, 5, true));
        // The bodies are used right below, and a fatal failure in SetUp also keeps the test body
        // from running.
        ASSERT_TRUE(arrowBody && fingerBody);
        scope += fingerBody->addCollisionListener(recordInto(fingerSaw));
        scope += arrowBody->addCollisionListener(recordInto(arrowSaw));
    }
};

TEST_F(FingerOverArrow, BeganAndEndedAsTheFingerEntersAndLeaves) {
    world.step();
    EXPECT_TRUE(fingerSaw.empty());

    finger->setPosition(100, 100);
    // Moving the finger reports nothing by itself; the contact is found by the step.
    world.step();
    ASSERT_EQ(fingerSaw.size(), 1u);
    EXPECT_EQ(fingerSaw[0].phase, CollisionPhase::Began);
    EXPECT_EQ(fingerSaw[0].self, finger.get());
    EXPECT_EQ(fingerSaw[0].other, arrow.get());
    ASSERT_EQ(arrowSaw.size(), 1u);
    EXPECT_EQ(arrowSaw[0].self, arrow.get());
    EXPECT_EQ(arrowSaw[0].other, finger.get());

    // Staying on the arrow reports nothing new; a sensor is not pushed away.
    steps(world, 5);
    EXPECT_EQ(fingerSaw.size(), 1u);
    EXPECT_NEAR(finger->x(), 100, 0.01);

    finger->setPosition(200, 200);
    world.step();
    ASSERT_EQ(fingerSaw.size(), 2u);
    EXPECT_EQ(fingerSaw[1].phase, CollisionPhase::Ended);
    EXPECT_EQ(arrowSaw.size(), 2u);
}

TEST_F(FingerOverArrow, AFingerThatFellAsleepStillNoticesTheArrow) {
    // Left still for two seconds, the finger's body goes to sleep.
    steps(world, 120);
    // Without this check the test could pass with a body that never slept and would then prove
    // nothing.
    ASSERT_FALSE(fingerBody->isAwake());

    // This lies 10 right of the arrow's centre and 5 off it in y, well inside the shape. The move
    // has to wake the body or make the contact noticed in spite of its sleep.
    finger->setPosition(110, 95);
    world.step();
    ASSERT_EQ(fingerSaw.size(), 1u);
    EXPECT_EQ(fingerSaw[0].phase, CollisionPhase::Began);
}

TEST_F(FingerOverArrow, SwitchingABodyOffEndsItsContactsAndOnBeginsThemAgain) {
    finger->setPosition(100, 100);
    world.step();
    ASSERT_EQ(fingerSaw.size(), 1u);

    // The finger stays on the arrow, so the Ended can only come from the switch. Switching on
    // again gives a fresh Began without any move.
    fingerBody->setActive(false);
    world.step();
    ASSERT_EQ(fingerSaw.size(), 2u);
    EXPECT_EQ(fingerSaw[1].phase, CollisionPhase::Ended);

    fingerBody->setActive(true);
    world.step();
    ASSERT_EQ(fingerSaw.size(), 3u);
    EXPECT_EQ(fingerSaw[2].phase, CollisionPhase::Began);
}

TEST(SensorSwitch, ASolidBodyTurnedSensorLetsOthersThrough) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto wall = thing(root, 100, 0);
    auto ball = thing(root, 60, 0);
    auto wallBody = world.addBody(wall, boxBody(BodyType::Static, 20, 200));
    auto ballBody = world.addBody(ball, circleBody(BodyType::Dynamic, 5));
    // Half a second at 300 is 150 points, which would take the ball from 60 to 210 if nothing
    // stood in its way.
    ballBody->setLinearVelocity(300, 0);
    steps(world, 30);
    EXPECT_LT(ball->x(), 100) << "a solid wall stops the ball";

    wallBody->setSensor(true);
    EXPECT_TRUE(wallBody->isSensor(0));
    // The speed is set again because the wall stopped the ball. Another 150 points are enough to
    // come out on the far side.
    ballBody->setLinearVelocity(300, 0);
    steps(world, 30);
    EXPECT_GT(ball->x(), 120) << "a sensor wall does not";
}

TEST(FixtureIndex, EventsNameTheFixturesThatTouched) {
    Scope scope;
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto multi = thing(root, 0, 0);
    auto probe = thing(root, 300, 0);
    BodyDef d;
    d.type = BodyType::Static;
    // The order in this list gives the fixture indexes: the circle on the left is 0 and the box on
    // the right is 1.
    d.fixtures = {FixtureDef::circle(10, -50, 0), FixtureDef::box(20, 20, 50, 0)};
    auto mb = world.addBody(multi, d);
    auto pb = world.addBody(probe, circleBody(BodyType::Dynamic, 4, true));
    ASSERT_EQ(mb->fixtureCount(), 2);
    std::vector<Seen> saw;
    scope += pb->addCollisionListener(recordInto(saw));

    // x 50 is the middle of the box and 100 points from the circle's centre, so only fixture 1 is
    // touched. The probe has a single fixture, hence 0 for its own side.
    probe->setPosition(50, 0);
    world.step();
    ASSERT_EQ(saw.size(), 1u);
    EXPECT_EQ(saw[0].selfFixture, 0);
    EXPECT_EQ(saw[0].otherFixture, 1);
}

}  // namespace
