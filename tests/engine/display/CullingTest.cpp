// Only what the window can show is drawn, and a large group finds it without
// looking at every child.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/render/RenderContext.h"
#include "engine/sprite/Sprite.h"
#include "tests/support/Pixels.h"

using namespace engine;

namespace {

// Records where each fill lands (its matrix's translation) for a window of a given size.
class Recording : public RenderContext {
public:
    explicit Recording(Bounds window) : window_(window) {}
    std::vector<Point> fills;
    void fillRect(const Affine& m, const Bounds&, const Color&, const Color&) override { fills.push_back({m.tx, m.ty}); }
    void fillPolygon(const Affine& m, const std::vector<Point>&, const Color&, const Color&) override {
        fills.push_back({m.tx, m.ty});
    }
    void strokePolyline(const Affine&, const std::vector<Point>&, bool, float, const Color&) override {}
    void drawTexture(const Texture&, float, float, float, float, const Affine& m, const Bounds&, const Color&) override {
        fills.push_back({m.tx, m.ty});
    }
    void pushClip(const Bounds&) override {}
    void popClip() override {}
    const Affine& logicalToWindow() const override { return identity_; }
    Bounds visibleRect() const override { return window_; }

private:
    Bounds window_;
    Affine identity_;
};

std::vector<Point> drawn(const GroupPtr& root, Bounds window = {0, 0, 480, 320}) {
    Recording rc(window);
    root->draw(rc, root->localTransform(), 1);
    return rc.fills;
}

std::shared_ptr<Rect> square(const GroupPtr& g, float x, float y, float size = 10) {
    auto r = Rect::create(g, x, y, size, size);
    r->setFillColor(Color::rgb(1, 1, 1));
    return r;
}

bool has(const std::vector<Point>& v, float x, float y) {
    for (Point p : v)
        if (p.x == x && p.y == y) return true;
    return false;
}

TEST(Culling, AnObjectWhollyOutsideTheWindowIsSkippedOneReachingInIsDrawn) {
    auto root = Group::create();
    square(root, 240, 160);     // inside
    square(root, -4, 160);      // half in
    square(root, -6, 160);      // just out
    square(root, 240, 330);     // below
    auto stroked = square(root, 240, -6);  // its stroke reaches in
    stroked->setStrokeColor(Color::rgb(1, 0, 0));
    stroked->setStrokeWidth(4);
    auto nested = Group::create(root);
    nested->setPosition(1000, 0);
    square(nested, -760, 100);  // at 240 once its group is counted
    auto v = drawn(root);
    EXPECT_TRUE(has(v, 240, 160));
    EXPECT_TRUE(has(v, -4, 160));
    EXPECT_FALSE(has(v, -6, 160));
    EXPECT_FALSE(has(v, 240, 330));
    EXPECT_TRUE(has(v, 240, -6));
    EXPECT_TRUE(has(v, 240, 100));

    // A wider window (the bars of a 16:9 screen) shows more.
    EXPECT_TRUE(has(drawn(root, {-60, 0, 540, 320}), -6, 160));
}

// A floor of 40 x 40 tiles: the grid path.
struct Floor : ::testing::Test {
    GroupPtr world = Group::create();
    GroupPtr tiles = Group::create(world);
    std::vector<std::shared_ptr<Rect>> cells;
    void SetUp() override {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) cells.push_back(square(tiles, 16 + 32.f * x, 16 + 32.f * y, 32));
        ASSERT_GE(tiles->numChildren(), static_cast<int>(Group::kIndexedFrom));
    }
    // Every tile a full scan would draw, in child order.
    std::vector<Point> expected() {
        std::vector<Point> out;
        const Affine m = world->localTransform();
        for (const auto& c : tiles->children()) {
            if (!c->isVisible()) continue;
            Bounds b = (m * c->localTransform()).mapBounds(c->drawnBounds());
            if (b.xMax >= 0 && b.xMin <= 480 && b.yMax >= 0 && b.yMin <= 320) {
                Point p = (m * c->localTransform()).apply({0, 0});
                out.push_back(p);
            }
        }
        return out;
    }
    void expectSameAsFullScan(const char* when) {
        auto got = drawn(world);
        auto want = expected();
        ASSERT_EQ(got.size(), want.size()) << when;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, want[i].x) << when << " #" << i;
            EXPECT_EQ(got[i].y, want[i].y) << when << " #" << i;
        }
    }
};

TEST_F(Floor, DrawsWhatAFullScanWouldInTheSameOrderWhateverChanges) {
    expectSameAsFullScan("at rest");
    EXPECT_EQ(drawn(world).size(), 16u * 11u) << "15 x 10 tiles and the edges they share";

    world->setPosition(-500, -300);  // the camera moves the world
    expectSameAsFullScan("camera moved");

    cells[0]->setPosition(600, 400);  // a far tile walks into view
    expectSameAsFullScan("a tile moved into view");
    cells[1]->setSize(2000, 10);      // one grows across the screen
    expectSameAsFullScan("a tile grown");
    cells[2]->setScale(40, 40);
    expectSameAsFullScan("a tile scaled");
    cells[0]->toFront();              // drawn last now
    expectSameAsFullScan("reordered");
    EXPECT_EQ(drawn(world).back().x, 600 - 500.f);
    cells[0]->removeSelf();
    expectSameAsFullScan("a tile removed");
    square(tiles, 650, 450, 32);
    expectSameAsFullScan("a tile added");
    cells[3]->setVisible(false);
    cells[900]->setVisible(false);
    expectSameAsFullScan("tiles hidden");
}

TEST_F(Floor, AChildGroupWhoseContentsMoveIsFollowed) {
    auto pack = Group::create(tiles);
    auto member = square(pack, 5000, 5000);
    world->setPosition(-500, -300);
    auto before = drawn(world);
    EXPECT_FALSE(has(before, 4500, 4700));
    member->setPosition(700, 400);
    EXPECT_TRUE(has(drawn(world), 200, 100)) << "the grandchild's move reached the floor's grid";

    // A sprite whose next frame is larger is followed too.
    dctest::TempDir dir;
    ASSERT_TRUE(TextureCache::savePng(dir.file("fx.png"), dctest::solid(400, 400, 255, 0, 0)));
    auto sheet = ImageSheet::create(dir.file("fx.png"), {SheetFrameRect{0, 0, 4, 4}, SheetFrameRect{0, 0, 400, 400}});
    auto fx = Sprite::create(tiles, sheet, {});
    fx->setPosition(1100, 300);  // 600, 0 on screen: out while 4 wide
    fx->setAnchor(1, 0.5f);
    EXPECT_EQ(drawn(world).size(), before.size() + 1) << "the member only";
    fx->setFrame(2);
    EXPECT_EQ(drawn(world).size(), before.size() + 2) << "the sprite reaches in on its larger frame";
}

}  // namespace
