/*
 * Checks the way from an image's pixels to a body's fixtures. traceOutline turns the opaque area
 * into one polygon, decomposeConvex cuts that into convex parts, and a body made from the same
 * outline must have as many fixtures as there are parts. Test images are painted in memory from a
 * predicate. expectTiling judges each decomposition, for traced outlines as well as for polygons
 * written by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/support/PhysicsHelpers.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/ImageOutline.h"

using namespace engine;
using namespace dctest;

namespace {

// Builds an RGBA image with four bytes a pixel, row by row. Clear pixels keep the same grey and
// differ only in alpha, so a tracer that looked at colour would see a full image.
Pixels paint(int w, int h, const std::function<bool(int, int)>& opaque) {
    Pixels px;
    px.width = w;
    px.height = h;
    px.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Widened before multiplying so that a large image cannot overflow int. With w = 20,
            // pixel (3, 2) starts at byte (2 * 20 + 3) * 4 = 172.
            auto* p = &px.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 200;
            p[3] = opaque(x, y) ? 255 : 0;
        }
    return px;
}

// The helper gives twice the area, with a sign that depends on the winding. A 10 by 10 square
// gives 200 or -200, and 100 here.
float area(const std::vector<Point>& p) { return std::fabs(polygonSignedArea2(p)) * 0.5f; }

// Tests that q lies on the inner side of every edge by the sign of a cross product; s flips the
// sign so that either winding works. For the edge (0, 0) to (10, 0), q = (5, 5) gives 50 and q =
// (5, -1) gives -10. A point on an edge gives 0 and counts as inside. The answer holds for convex
// polygons only.
bool insideConvex(const std::vector<Point>& p, Point q) {
    float s = polygonSignedArea2(p) > 0 ? 1.f : -1.f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point &a = p[i], &b = p[(i + 1) % p.size()];
        if (s * ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) < 0) return false;
    }
    return true;
}

// Checks that parts are valid, use only input vertices and tile the polygon
// (their areas add up to its area, so they neither overlap nor leave gaps).
void expectTiling(const std::vector<Point>& poly, const std::vector<std::vector<Point>>& parts) {
    // A failure here returns from this function only, and the caller goes on to its next case.
    ASSERT_FALSE(parts.empty());
    float sum = 0;
    for (const auto& part : parts) {
        std::string why;
        EXPECT_TRUE(isValidConvexPolygon(part, &why)) << why;
        // Eight is the most vertices a polygon fixture may have.
        EXPECT_LE(part.size(), 8u);
        for (const Point& v : part) {
            bool found = false;
            // Exact float comparison is right here because a part must reuse the outline's
            // vertices, not compute new ones.
            for (const Point& u : poly) found |= (u.x == v.x && u.y == v.y);
            EXPECT_TRUE(found) << "vertex " << v.x << "," << v.y << " is not the outline's";
        }
        sum += area(part);
    }
    EXPECT_NEAR(sum, area(poly), area(poly) * 0.01f);
}

struct ImageCase {
    const char* name;
    int w, h;
    std::function<bool(int, int)> opaque;
    Point inside;  // image pixel that must be covered by the body
};

TEST(ImageOutline, SimpleShapesGiveConvexPartsWithinTheImage) {
    const std::vector<ImageCase> cases = {
        {"disc", 64, 48, [](int x, int y) { return std::hypot(x - 32 + 0.5, y - 24 + 0.5) < 20; }, {32, 24}},
        {"L", 50, 50, [](int x, int y) { return (x < 15 && y >= 5) || (y >= 35 && x < 45); }, {40, 40}},
        {"ring (the hole is filled)", 40, 40,
         [](int x, int y) { double d = std::hypot(x - 20, y - 20); return d < 18 && d > 8; }, {20, 20}},
        {"two blobs: the larger is kept", 60, 30,
         [](int x, int y) { return (x < 10 && y < 10) || (x >= 25 && x < 55 && y >= 5 && y < 28); }, {40, 15}},
        {"whole image", 30, 20, [](int, int) { return true; }, {3, 3}},
        {"thin diagonal", 40, 40, [](int x, int y) { return std::abs(x - y) < 3; }, {20, 20}},
    };
    GroupPtr root = Group::create();
    PhysicsWorld world;
    for (const auto& c : cases) {
        Pixels px = paint(c.w, c.h, c.opaque);
        for (int step : {1, 3, 8, 15}) {
            SCOPED_TRACE(std::string(c.name) + ", coarseness " + std::to_string(step));
            auto outline = traceOutline(px, step);
            ASSERT_GE(outline.size(), 3u);
            for (const Point& p : outline) {
                // Outline points are measured from the image's centre, so a width of 64 allows x
                // from -32 to 32.
                EXPECT_GE(p.x, -c.w / 2.f);
                EXPECT_LE(p.x, c.w / 2.f);
                EXPECT_GE(p.y, -c.h / 2.f);
                EXPECT_LE(p.y, c.h / 2.f);
            }
            auto parts = decomposeConvex(outline);
            expectTiling(outline, parts);
            // Coarser tracing may cut away narrow detail, so the marked pixel has to be covered
            // only at steps 1 and 3.
            if (step <= 3) {
                // Moves the pixel into centred coordinates: (40, 40) in the 50 by 50 L becomes
                // (15, 15).
                Point q{c.inside.x - c.w / 2.f, c.inside.y - c.h / 2.f};
                bool covered = false;
                for (const auto& part : parts) covered |= insideConvex(part, q);
                EXPECT_TRUE(covered);
            }

            auto obj = thing(root, 0, 0);
            BodyDef d;
            d.type = BodyType::Static;
            d.fixtures = {FixtureDef::outline(outline)};
            auto b = world.addBody(obj, d);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->fixtureCount(), static_cast<int>(parts.size()));
        }
    }
}

TEST(ImageOutline, AClearImageHasNoOutline) {
    EXPECT_TRUE(traceOutline(paint(20, 20, [](int, int) { return false; }), 4).empty());
    EXPECT_TRUE(traceOutline(Pixels{}, 4).empty());
    BodyDef d;
    d.fixtures = {FixtureDef::outline({})};
    GroupPtr root = Group::create();
    PhysicsWorld world;
    // An empty outline leaves no fixture to build, so the body is refused.
    EXPECT_EQ(world.addBody(thing(root, 0, 0), d), nullptr);
}

TEST(ConvexDecomposition, ConcavePolygonsSplitIntoPartsThatTileThem) {
    const std::vector<std::pair<const char*, std::vector<Point>>> cases = {
        {"comb", {{0, 0}, {10, 0}, {10, 30}, {20, 30}, {20, 0}, {30, 0}, {30, 30}, {40, 30}, {40, 0},
                  {50, 0}, {50, 40}, {0, 40}}},
        {"arrow with straight runs", {{0, 10}, {20, 10}, {30, 10}, {30, 0}, {50, 20}, {30, 40}, {30, 30},
                                      {15, 30}, {0, 30}}},
        {"sixteen-gon", [] {
             // Convex already, but sixteen vertices are too many for one part, so it must be cut
             // all the same.
             std::vector<Point> p;
             for (int i = 0; i < 16; ++i)
                 p.push_back({40 * std::cos(i * 0.3926991f), 40 * std::sin(i * 0.3926991f)});
             return p;
         }()},
        {"spiral", {{0, 0}, {60, 0}, {60, 60}, {10, 60}, {10, 20}, {40, 20}, {40, 40}, {30, 40},
                    {30, 30}, {20, 30}, {20, 50}, {50, 50}, {50, 10}, {0, 10}}},
    };
    for (const auto& [name, poly] : cases) {
        SCOPED_TRACE(name);
        expectTiling(poly, decomposeConvex(poly));
        // The same shape with the other winding must tile just as well.
        std::vector<Point> reversed(poly.rbegin(), poly.rend());
        expectTiling(reversed, decomposeConvex(reversed));
    }
}

}  // namespace
