/*
 * Checks which shapes are accepted for a body and that a refusal leaves nothing behind. Each row
 * of the table goes to isValidConvexPolygon and to a real addBody call, and the two must agree. A
 * refused object keeps no body, and the log names it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/PhysicsHelpers.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexPolygon.h"

using namespace engine;
using namespace dctest;

namespace {

// Places n points on a circle of radius r, starting at (r, 0). For n = 8 they are 45 degrees
// apart.
std::vector<Point> regular(int n, float r) {
    std::vector<Point> p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * 3.14159265f * i / n;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

struct PolygonCase {
    const char* name;
    std::vector<Point> pts;
    bool accepted;
};

TEST(PolygonShape, OnlyConvexPolygonsOfAtMostEightVerticesMakeABody) {
    // The star turns the same way at each corner but goes round twice, so checking the turns alone
    // would let it through. A vertex in the middle of a straight edge is a turn of zero and is
    // allowed.
    const std::vector<PolygonCase> cases = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
        {"four points either winding", {{-10, -10}, {-10, 10}, {10, 10}, {10, -10}}, true},
        {"eight", regular(8, 20), true},
        {"nine", regular(9, 20), false},
        {"two", {{0, 0}, {10, 0}}, false},
        {"dented", {{0, 0}, {20, 0}, {20, 20}, {10, 5}, {0, 20}}, false},
        {"bow tie", {{0, 0}, {20, 20}, {20, 0}, {0, 20}}, false},
        {"star winding twice", {{0, -20}, {12, 16}, {-19, -6}, {19, -6}, {-12, 16}}, false},
        {"vertex on a straight edge", {{0, 0}, {10, 0}, {20, 0}, {20, 20}}, true},
        {"repeated vertex", {{0, 0}, {10, 0}, {10, 0}, {10, 10}}, false},
        {"flat", {{0, 0}, {10, 0}, {20, 0.01f}}, false},
        {"not a number", {{0, 0}, {NAN, 0}, {10, 10}}, false},
    };
    GroupPtr root = Group::create();
    PhysicsWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidConvexPolygon(c.pts), c.accepted);
        auto obj = thing(root, 0, 0);
        obj->setName(c.name);
        BodyDef d;
        // The circle is valid, so a refusal comes from the polygon and shows that one bad fixture
        // rejects the whole body.
        d.fixtures = {FixtureDef::circle(3), FixtureDef::polygon(c.pts)};
        // Cleared for each row so that a name found below was logged by this addBody call.
        Log::clear();
        auto b = world.addBody(obj, d);
        EXPECT_EQ(b != nullptr, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(b->fixtureCount(), 2);
        } else {
            EXPECT_EQ(obj->body(), nullptr);
            EXPECT_TRUE(Log::contains(c.name)) << "the refusal is logged with the object's name";
        }
    }
    // One body for each accepted row, and none left from the refused ones.
    EXPECT_EQ(world.bodyCount(), 4u);
}

TEST(PolygonShape, DegenerateCirclesAndBoxesAreRefusedToo) {
    GroupPtr root = Group::create();
    PhysicsWorld world;
    // NAN has a case of its own because each ordered comparison with it is false, so a test for
    // size <= 0 would not catch it.
    for (FixtureDef f : {FixtureDef::circle(0), FixtureDef::circle(-2), FixtureDef::box(0, 10),
                         FixtureDef::box(10, NAN)}) {
        BodyDef d;
        d.fixtures = {f};
        EXPECT_EQ(world.addBody(thing(root, 0, 0), d), nullptr);
    }
    // An object of no size and no shape given has nothing to make a box of.
    EXPECT_EQ(world.addBody(Group::create(root), BodyDef{}), nullptr);
    EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
