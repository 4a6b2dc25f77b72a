// From a body back to the game object behind it.
#include <gtest/gtest.h>

#include "tests/support/PhysicsHelpers.h"

using namespace engine;
using namespace dctest;

namespace {

struct Monster : BodyOwner {
    int hp = 3;
};
struct Boss : Monster {};
struct Door : BodyOwner {};

// A sensor hero is moved onto three static bodies in turn. The first gets its owner through
// BodyDef, the second through setOwner and the third gets none, so both ways of setting an owner
// and the empty case go through one listener.
TEST(BodyOwner, ACollisionAnswersTheOtherSidesOwnerAsTheTypeAsked) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    auto boss = std::make_shared<Boss>();
    auto door = std::make_shared<Door>();
    BodyDef m = circleBody(BodyType::Static, 10);
    m.owner = boss;
    ASSERT_TRUE(world.addBody(thing(root, 0, 0), m));
    auto doorBody = world.addBody(thing(root, 100, 0), circleBody(BodyType::Static, 10));
    ASSERT_TRUE(doorBody);
    doorBody->setOwner(door);
    ASSERT_TRUE(world.addBody(thing(root, 200, 0), circleBody(BodyType::Static, 10)));  // a wall: no owner

    auto hero = thing(root, 0, 0);
    auto heroBody = world.addBody(hero, circleBody(BodyType::Dynamic, 5, true));
    ASSERT_TRUE(heroBody);
    int monsters = 0, doors = 0, walls = 0;
    Scope scope;
    scope += heroBody->addCollisionListener([&](const CollisionEvent& e) {
        // Leaving one body for the next also ends the old contact. Without this return, the move
        // from x 0 to x 100 would count the boss again and take a second hp.
        if (e.phase != CollisionPhase::Began) return;
        EXPECT_EQ(e.selfOwner<BodyOwner>(), nullptr);
        if (auto mon = e.otherOwner<Monster>()) {
            --mon->hp;  // a Boss is a Monster
            ++monsters;
            EXPECT_EQ(e.otherOwner<Door>(), nullptr);
        } else if (e.otherOwner<Door>()) {
            ++doors;
        } else {
            ++walls;
        }
    });
    // The hero's radius 5 and a body's radius 10 reach 15 points together, so at each stop it
    // touches just one body.
    for (float x : {0.f, 100.f, 200.f}) {
        hero->setPosition(x, 0);
        world.step();
    }
    EXPECT_EQ(monsters, 1);
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(walls, 1);
    EXPECT_EQ(boss->hp, 2);

    // A replacement body keeps the owner; a game object that is gone answers null.
    auto replaced = world.addBody(doorBody->object(), circleBody(BodyType::Static, 12));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->owner<Door>(), door);
    // This drops the last strong reference, so the null below shows that a body does not keep its
    // owner alive.
    door.reset();
    EXPECT_EQ(replaced->owner<Door>(), nullptr);
}

}  // namespace
