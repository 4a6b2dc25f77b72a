/*
 * Checks that debug drawing fills a given layer with one group for each body, keeps those groups
 * in step with the world and empties the layer when switched off. Each group holds one child for
 * each fixture.
 */
#include <gtest/gtest.h>

#include "tests/support/PhysicsHelpers.h"

using namespace engine;
using namespace dctest;

namespace {

// Counts the grandchildren of g. The isGroup test must come before the static_cast, which is valid
// only for a real Group.
int lineCount(const GroupPtr& g) {
    int n = 0;
    for (const auto& c : g->children())
        if (c->isGroup()) n += static_cast<Group&>(*c).numChildren();
    return n;
}

TEST(DebugDraw, OutlinesFollowTheBodiesAndGoWhenSwitchedOff) {
    GroupPtr root = Group::create();
    GroupPtr layer = Group::create(root);
    PhysicsWorld world;
    auto a = thing(root, 10, 10);
    BodyDef two;
    two.fixtures = {FixtureDef::circle(5), FixtureDef::box(4, 4, 8, 0)};
    auto ab = world.addBody(a, two);
    ASSERT_TRUE(world.addBody(thing(root, 50, 50), boxBody(BodyType::Static, 10, 10)));

    world.setDebugDraw(layer);
    EXPECT_TRUE(world.isDebugDrawing());
    // The outlines are there before any step: two bodies, and 2 + 1 fixtures.
    EXPECT_EQ(layer->numChildren(), 2);
    EXPECT_EQ(lineCount(layer), 3);

    ab->setLinearVelocity(60, 0);
    world.step();
    auto outline = layer->child(0);
    EXPECT_NEAR(outline->x(), a->x(), 1e-3);

    // A body added later is drawn too; a removed one goes away.
    auto c = thing(root, 0, 0);
    ASSERT_TRUE(world.addBody(c, circleBody(BodyType::Kinematic, 3, true)));
    world.step();
    EXPECT_EQ(layer->numChildren(), 3);
    c->removeSelf();
    // A removed body's outline goes at once, with no step between.
    EXPECT_EQ(layer->numChildren(), 2);

    world.setDebugDraw(nullptr);
    EXPECT_FALSE(world.isDebugDrawing());
    EXPECT_EQ(layer->numChildren(), 0);
}

}  // namespace
