/*
 * Builds small groups of rectangles and checks the order of the child list after inserts and
 * moves, refused cycles, removal and the combined bounds. One helper appends a named rectangle to
 * a group and the other reads the names back in list order, so an expected order can be written as
 * a list of strings.
 */
#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

using namespace engine;

namespace {

std::vector<std::string> names(const GroupPtr& g) {
    std::vector<std::string> out;
    for (const auto& c : g->children()) out.push_back(c->name());
    return out;
}

std::shared_ptr<Rect> named(const GroupPtr& g, const std::string& n) {
    auto r = Rect::create(g, 0, 0, 10, 10);
    r->setName(n);
    return r;
}

}  // namespace

TEST(Group, InsertOnTopAtIndexAndReorder) {
    auto g = Group::create();
    auto a = named(g, "a"), b = named(g, "b"), c = named(g, "c");
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(g->numChildren(), 3);
    EXPECT_EQ(g->child(2), c);
    // An index past either end gives null, so a caller can probe without checking the count first.
    EXPECT_EQ(g->child(3), nullptr);
    EXPECT_EQ(g->child(-1), nullptr);

    a->toFront();
    EXPECT_EQ(names(g), (std::vector<std::string>{"b", "c", "a"}));
    a->toBack();
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "b", "c"}));

    // Re-inserting a child moves it; the index is clamped to the children's range.
    g->insert(1, c);
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "c", "b"}));
    // With a taken out, c and b remain, so 99 lands at index 2 and -5 at index 0.
    g->insert(99, a);
    EXPECT_EQ(names(g), (std::vector<std::string>{"c", "b", "a"}));
    g->insert(-5, a);
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(g->indexOf(b.get()), 2);
    EXPECT_EQ(g->parent(), nullptr);
    EXPECT_EQ(b->parent(), g);
}

TEST(Group, MovingToAnotherGroupLeavesTheOld) {
    auto root = Group::create();
    auto g1 = Group::create(root), g2 = Group::create(root);
    auto r = named(g1, "r");
    // The insert alone must unlink r from g1. That is a move and not a removal, so r stays usable.
    g2->insert(r);
    EXPECT_EQ(g1->numChildren(), 0);
    EXPECT_EQ(g2->numChildren(), 1);
    EXPECT_EQ(r->parent(), g2);
    EXPECT_FALSE(r->removed());
}

TEST(Group, RefusesCyclesAndSelf) {
    auto root = Group::create();
    auto inner = Group::create(root);
    auto deeper = Group::create(inner);
    // root is an ancestor of deeper, so accepting it would close a ring of parents. The refusal is
    // silent and leaves the tree as it was.
    deeper->insert(root);
    deeper->insert(deeper);
    inner->insert(inner);
    EXPECT_EQ(deeper->numChildren(), 0);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(inner->parent(), root);
}

TEST(Group, RemoveAllRemovesEveryChild) {
    auto g = Group::create();
    auto sub = Group::create(g);
    auto a = named(g, "a"), deep = named(sub, "deep");
    g->removeAll();
    EXPECT_EQ(g->numChildren(), 0);
    EXPECT_TRUE(a->removed());
    EXPECT_TRUE(sub->removed());
    EXPECT_TRUE(deep->removed());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(g->removed());
    named(g, "again");  // the group itself still takes children
    EXPECT_EQ(g->numChildren(), 1);
}

TEST(Group, BoundsAreTheUnionOfChildren) {
    auto g = Group::create();
    Rect::create(g, 10, 10, 20, 20);  // 0..20
    auto r = Rect::create(g, 100, 50, 10, 40);
    r->setScale(2, 1);  // 90..110, 30..70
    // Scaling works about the rectangle's centre: 10 wide doubles to 20 around x 100, which gives
    // the 110 on the right.
    Bounds b = g->localBounds();
    EXPECT_FLOAT_EQ(b.xMin, 0);
    EXPECT_FLOAT_EQ(b.yMin, 0);
    EXPECT_FLOAT_EQ(b.xMax, 110);
    EXPECT_FLOAT_EQ(b.yMax, 70);
    EXPECT_TRUE(Group::create()->localBounds().empty());
}

TEST(GroupOrder, InsertingAChildByAReferenceIntoTheListMovesThatChild) {
    auto g = engine::Group::create();
    std::vector<engine::DisplayObjectPtr> kids;
    for (const char* n : {"a", "b", "c"}) {
        auto r = engine::Rect::create(g, 0, 0, 1, 1);
        r->setName(n);
    }
    // Once a is erased from slot 0 that slot holds b, so insert has to keep its own pointer to the
    // child before it edits the list.
    g->insert(g->children()[0]);  // a reference into the list insert edits
    std::string order;
    for (const auto& c : g->children()) order += c->name();
    EXPECT_EQ(order, "bca");
    for (const auto& c : g->children()) EXPECT_FALSE(c->removed());
}
