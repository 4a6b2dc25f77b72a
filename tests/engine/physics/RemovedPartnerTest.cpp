// A sensor that counts what is inside it, as exits, prompts and the "Back" sensors
// do, must come back to zero however its partners go.
#include <gtest/gtest.h>

#include "tests/support/PhysicsHelpers.h"

using namespace engine;
using namespace dctest;

namespace {

struct CountingSensor : ::testing::Test {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    std::shared_ptr<Rect> zone = thing(root, 0, 0);
    BodyPtr zoneBody = world.addBody(zone, circleBody(BodyType::Static, 40, true));
    int inside = 0, began = 0, ended = 0;
    Scope scope;

    void SetUp() override {
        ASSERT_TRUE(zoneBody);
        scope += zoneBody->addCollisionListener([this](const CollisionEvent& e) {
            if (e.phase == CollisionPhase::Began) {
                ++inside;
                ++began;
            } else {
                --inside;
                ++ended;
            }
        });
    }
    std::shared_ptr<Rect> walker(float x, float y = 0) {
        auto w = thing(root, x, y);
        if (!world.addBody(w, circleBody(BodyType::Dynamic, 5, true))) ADD_FAILURE() << "no body";
        return w;
    }
};

TEST_F(CountingSensor, EveryWayAPartnerCanGoBringsTheCountBackToZero) {
    struct Way {
        const char* name;
        std::function<void(const std::shared_ptr<Rect>&)> go;
    };
    const std::vector<Way> ways = {
        {"body removed", [](const std::shared_ptr<Rect>& w) { Body::of(*w)->remove(); }},
        {"object removed", [](const std::shared_ptr<Rect>& w) { w->removeSelf(); }},
        {"body switched off", [](const std::shared_ptr<Rect>& w) { Body::of(*w)->setActive(false); }},
        {"removed through the world", [this](const std::shared_ptr<Rect>& w) { world.removeBody(*w); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        inside = began = ended = 0;
        auto a = walker(0), b = walker(10), c = walker(-10);
        world.step();
        ASSERT_EQ(inside, 3);
        way.go(a);
        way.go(b);
        world.step();
        EXPECT_EQ(inside, 1);
        way.go(c);
        steps(world, 3);
        EXPECT_EQ(inside, 0);
        EXPECT_EQ(began, 3);
        EXPECT_EQ(ended, 3) << "one ended for each began, never more";
        for (const auto& w : {a, b, c}) w->removeSelf();
        world.step();
        EXPECT_EQ(ended, 3);
    }
}

TEST_F(CountingSensor, ARemovedPartnerDuringDeliveryAndADroppedObjectAreCountedOut) {
    // One partner's own listener removes it while the began is delivered: the
    // sensor hears both halves of the contact or neither, by delivery order.
    auto a = walker(0);
    Subscription leaves = Body::of(*a)->addCollisionListener([](const CollisionEvent& e) { e.self->removeSelf(); });
    {
        // In no group: destroyed without removeSelf(), it takes its body with it.
        auto dropped = Rect::create(nullptr, 5, 0, 10, 10);
        ASSERT_TRUE(world.addBody(dropped, circleBody(BodyType::Dynamic, 5, true)));
        world.step();
        EXPECT_GE(inside, 1);
    }
    steps(world, 2);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(began, ended);
    EXPECT_GE(ended, 1);
}

TEST_F(CountingSensor, AReplacedPartnerIsEndedAndBegunAgainAndItsOwnListenersStayBalanced) {
    auto a = walker(0);
    int partnerInside = 0;
    Subscription partner = Body::of(*a)->addCollisionListener([&](const CollisionEvent& e) {
        partnerInside += e.phase == CollisionPhase::Began ? 1 : -1;
    });
    world.step();
    ASSERT_EQ(inside, 1);
    ASSERT_EQ(partnerInside, 1);
    // A new body on the same object (the hero's rebuilt after an equipment change).
    ASSERT_TRUE(world.addBody(a, circleBody(BodyType::Dynamic, 6, true)));
    steps(world, 2);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(began, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(partnerInside, 1) << "the listeners carried over heard the old contact end";
    a->removeSelf();
    world.step();
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(partnerInside, 1) << "the side that went hears nothing";
}

TEST_F(CountingSensor, TheSensorSwitchedOffAndOnCountsItsPartnersOutAndIn) {
    auto a = walker(0), b = walker(20);
    world.step();
    ASSERT_EQ(inside, 2);
    zoneBody->setActive(false);
    world.step();
    EXPECT_EQ(inside, 0);
    zoneBody->setActive(true);
    world.step();
    EXPECT_EQ(inside, 2);
    b->removeSelf();
    world.step();
    EXPECT_EQ(inside, 1);
    zone->removeSelf();  // the counter itself goes: it hears nothing more
    world.step();
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(ended, 3);
}

}  // namespace
