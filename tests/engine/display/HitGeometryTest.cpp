/*
 * Checks hit tests made from a point on screen: the helper takes the point back through the
 * transforms of the object and its parents, then asks the object whether its own shape contains
 * it. The cases cover turned, scaled and mirrored parents, anchors, circles and objects with no
 * area.
 */
#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

using namespace engine;

namespace {

bool hitsAt(const DisplayObject& o, float sx, float sy) {
    Point l = o.screenToLocal(sx, sy);
    return o.hitLocal(l.x, l.y);
}

}  // namespace

TEST(HitGeometry, ThroughRotatedAndScaledParents) {
    auto stage = Group::create();
    auto world = Group::create(stage);
    world->setPosition(100, 50);
    world->setScale(2, 2);
    auto arm = Group::create(world);
    arm->setPosition(10, 0);
    arm->setRotation(90);  // clockwise on screen: local +x points down
    auto r = Rect::create(arm, 20, 0, 10, 4);

    // The rect's centre: world (10,0) + rotated (20,0) -> (10,20) -> screen (120, 90).
    Point c = r->localToScreen().apply({0, 0});
    EXPECT_NEAR(c.x, 120, 1e-3);
    EXPECT_NEAR(c.y, 90, 1e-3);
    Point back = r->screenToLocal(120, 90);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);

    // 10 x 4 local becomes 8 wide x 20 tall on screen.
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {{120, 99, true}, {120, 81, true}, {123.5f, 90, true}, {120, 101, false},
                 {125, 90, false}, {130, 90, false}};
    // The rectangle covers x 116..124 and y 80..100, so 123.5 is just inside and 101 just outside.
    // Without the turn it would be 20 wide and (125, 90) would hit.
    for (const auto& k : cases) EXPECT_EQ(hitsAt(*r, k.x, k.y), k.hit) << k.x << "," << k.y;

    Bounds b = r->contentBounds();
    EXPECT_NEAR(b.xMin, 116, 1e-3);
    EXPECT_NEAR(b.xMax, 124, 1e-3);
    EXPECT_NEAR(b.yMin, 80, 1e-3);
    EXPECT_NEAR(b.yMax, 100, 1e-3);
}

TEST(HitGeometry, MirroredParentAndAnchors) {
    auto g = Group::create();
    g->setPosition(200, 100);
    g->setXScale(-1);
    auto r = Rect::create(g, 0, 0, 20, 10);
    r->setAnchor(0, 0);  // spans local x 0..20, mirrored to screen 180..200
    // Screen x 185 is local 200 - 185 = 15, inside 0..20, while 215 becomes -15.
    EXPECT_TRUE(hitsAt(*r, 185, 105));
    EXPECT_FALSE(hitsAt(*r, 215, 105));
    EXPECT_FALSE(hitsAt(*r, 185, 95));
}

TEST(HitGeometry, CirclesAreRound) {
    auto c = Circle::create(nullptr, 50, 50, 10);
    EXPECT_TRUE(hitsAt(*c, 50, 50));
    EXPECT_TRUE(hitsAt(*c, 59, 50));
    EXPECT_FALSE(hitsAt(*c, 58, 58));  // inside the square, outside the circle
    c->setAnchor(0, 0);                // now centred at (60, 60)
    // (66, 66) is about 8.5 from the new centre, within the radius of 10; (51, 51) is about 12.7
    // away.
    EXPECT_TRUE(hitsAt(*c, 66, 66));
    EXPECT_FALSE(hitsAt(*c, 51, 51));
}

TEST(HitGeometry, DegenerateObjectsAreNeverHit) {
    auto g = Group::create();
    // A zero scale flattens the group to a line and its transform has no inverse, so the way back
    // to local coordinates must still end in a miss.
    g->setScale(0, 1);
    auto r = Rect::create(g, 0, 0, 10, 10);
    EXPECT_FALSE(hitsAt(*r, 0, 0));
    auto empty = Rect::create(nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(hitsAt(*empty, 0, 0));
}
