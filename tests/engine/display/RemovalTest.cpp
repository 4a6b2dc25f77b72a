/*
 * Checks what removal does to a display object: it leaves its parent, its hooks run once, its body
 * is told and dropped, its listeners end, and later changes are ignored. A fake body counts the
 * calls it receives, and the hooks and listeners write to counters and lists, so the tests can
 * check how often and in what order things ran. The last tests cover which transform writes reach
 * a body and how a subscription owns its listener.
 */
#include <gtest/gtest.h>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"

using namespace engine;

namespace {

// Records what the display tree tells the physics side.
struct FakeBody : BodyLink {
    // Counters and not flags, so that a body told twice about the same removal fails the test.
    int moved = 0, removedCalls = 0;
    void transformSet(DisplayObject&) override { ++moved; }
    void objectRemoved(DisplayObject&) override { ++removedCalls; }
};

}  // namespace

TEST(Removal, DetachesRunsHooksOnceAndDropsBodyAndListeners) {
    auto g = Group::create();
    auto r = Rect::create(g, 5, 5, 10, 10);
    auto body = std::make_shared<FakeBody>();
    r->setBody(body);
    int hooks = 0;
    // The scope keeps the hook's subscription alive until the test ends; a subscription that is
    // destroyed takes its callback with it.
    Scope scope;
    scope += r->onRemoved([&] { ++hooks; });
    Subscription touch = r->addTouchListener([](TouchEvent&) { return true; });
    Subscription tap = r->addTapListener([](TapEvent&) { return true; });

    r->removeSelf();
    // The second call must do nothing, which is why the counts below are exactly 1.
    r->removeSelf();
    EXPECT_TRUE(r->removed());
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(body->removedCalls, 1);
    EXPECT_EQ(r->body(), nullptr);
    EXPECT_FALSE(r->hasTouchListeners());
    EXPECT_FALSE(r->hasTapListeners());
    EXPECT_FALSE(touch) << "the object's removal ends its listeners' subscriptions";
    EXPECT_FALSE(tap);
    EXPECT_EQ(g->numChildren(), 0);
    EXPECT_EQ(r->parent(), nullptr);
}

TEST(Removal, CallsOnARemovedObjectAreNoOps) {
    auto g = Group::create();
    auto r = Rect::create(g, 5, 6, 10, 10);
    auto t = Text::create(g, {.text = "hi"});
    auto sub = Group::create(g);
    r->removeSelf();
    t->removeSelf();
    sub->removeSelf();

    r->setPosition(100, 100);
    r->setRotation(45);
    r->setScale(3, 3);
    r->setAlpha(0.2f);
    r->setVisible(false);
    r->toFront();
    // The getters still answer after removal, with the values the object had before it: the
    // position it was created at and the defaults for the rest.
    EXPECT_EQ(r->x(), 5);
    EXPECT_EQ(r->y(), 6);
    EXPECT_EQ(r->rotation(), 0);
    EXPECT_EQ(r->xScale(), 1);
    EXPECT_EQ(r->alpha(), 1);
    EXPECT_TRUE(r->isVisible());
    EXPECT_FALSE(r->addTouchListener([](TouchEvent&) { return true; }).active());
    TouchEvent e;
    EXPECT_FALSE(r->dispatchTouch(e));
    t->setText("changed");
    EXPECT_EQ(t->text(), "hi");

    // Neither a removed group nor a removed object joins a tree again.
    sub->insert(Rect::create(nullptr, 0, 0, 1, 1));
    EXPECT_EQ(sub->numChildren(), 0);
    g->insert(r);
    EXPECT_EQ(g->numChildren(), 0);

    // A body attached too late is let go at once rather than left behind.
    auto late = std::make_shared<FakeBody>();
    r->setBody(late);
    EXPECT_EQ(late->removedCalls, 1);
    EXPECT_EQ(r->body(), nullptr);
}

TEST(Removal, ChildrenGoWithTheirGroupEachHookOnce) {
    auto root = Group::create();
    auto g = Group::create(root);
    auto inner = Group::create(g);
    auto leaf = Rect::create(inner, 0, 0, 1, 1);
    auto body = std::make_shared<FakeBody>();
    leaf->setBody(body);
    std::vector<std::string> order;
    Scope scope;
    scope += g->onRemoved([&] { order.push_back("g"); });
    scope += leaf->onRemoved([&] { order.push_back("leaf"); });

    g->removeSelf();
    // The group's hook runs before that of its descendant, although the leaf sits two levels down.
    // Cleanup code may rely on this order.
    EXPECT_EQ(order, (std::vector<std::string>{"g", "leaf"}));
    EXPECT_TRUE(inner->removed());
    EXPECT_TRUE(leaf->removed());
    EXPECT_EQ(body->removedCalls, 1);
    EXPECT_EQ(root->numChildren(), 0);
    // The removal also empties the groups inside, so inner no longer holds the leaf.
    EXPECT_EQ(inner->numChildren(), 0);
}

TEST(Removal, HookMayRemoveOthersAndTheObjectMayBeOnlyHeldByItsParent) {
    auto g = Group::create();
    std::weak_ptr<DisplayObject> weak;
    auto other = Rect::create(g, 0, 0, 1, 1);
    Scope scope;
    {
        auto r = Rect::create(g, 0, 0, 1, 1);
        weak = r;
        // The hook removes a sibling while r's own removal is still under way, so the group's
        // child list changes in the middle of the call.
        scope += r->onRemoved([other] { other->removeSelf(); });
    }
    // Only the group holds it now; removing it must not destroy it mid-call.
    weak.lock()->removeSelf();
    EXPECT_TRUE(other->removed());
    EXPECT_EQ(g->numChildren(), 0);
    // Once the call is over no owner is left, so the object must be gone; a pointer kept by the
    // tree or by the hook would show here.
    EXPECT_TRUE(weak.expired());
}

TEST(Removal, ListenerRemovingItsObjectStopsTheRest) {
    auto r = Rect::create(nullptr, 0, 0, 10, 10);
    int second = 0;
    Scope scope;
    scope += r->addTouchListener([&](TouchEvent&) {
        r->removeSelf();
        // Returning false would normally pass the event on to the next listener, so only the
        // removal can be what stops it.
        return false;
    });
    scope += r->addTouchListener([&](TouchEvent&) { return ++second > 0; });
    TouchEvent e;
    EXPECT_FALSE(r->dispatchTouch(e));
    EXPECT_EQ(second, 0);
}

TEST(Body, TransformWritesReachTheBodyExceptFromTheBody) {
    auto r = Rect::create(nullptr, 0, 0, 10, 10);
    auto body = std::make_shared<FakeBody>();
    r->setBody(body);
    r->setX(1);
    r->setY(2);
    r->setPosition(3, 4);
    r->setRotation(10);
    r->translate(1, 1);
    // Five writes, five calls: setPosition and translate change both coordinates but report once.
    EXPECT_EQ(body->moved, 5);
    r->setScale(2, 2);
    r->setAlpha(0.5f);
    // The body's own update must not be reported back to it, or it would take its own step for a
    // move made from outside. Scale and alpha are not reported either.
    r->setTransformFromBody(50, 60, 90);
    EXPECT_EQ(body->moved, 5);
    EXPECT_EQ(r->x(), 50);
    EXPECT_EQ(r->y(), 60);
    EXPECT_EQ(r->rotation(), 90);
}

TEST(Body, DroppedObjectStillTakesItsBody) {
    auto body = std::make_shared<FakeBody>();
    {
        auto g = Group::create();
        // Nothing calls removeSelf here. The group is the rectangle's only owner, so both die at
        // the end of the block, and the body must hear of it all the same.
        Rect::create(g, 0, 0, 1, 1)->setBody(body);
    }
    EXPECT_EQ(body->removedCalls, 1);
}

TEST(Listeners, EachSubscriptionCancelsItsOwnListenerAndOnlyIt) {
    auto r = Rect::create(nullptr, 0, 0, 10, 10);
    std::vector<int> calls;
    Subscription a = r->addTouchListener([&](TouchEvent&) { calls.push_back(1); return false; });
    Subscription b = r->addTouchListener([&](TouchEvent&) { calls.push_back(2); return true; });
    Subscription c = r->addTouchListener([&](TouchEvent&) { calls.push_back(3); return false; });
    Subscription none;
    none.cancel();  // an empty handle cancels nothing
    TouchEvent e;
    EXPECT_TRUE(r->dispatchTouch(e));
    // The second listener returned true, which ends the dispatch, so the third was not called.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.target.lock(), r);
    b.cancel();
    b.cancel();
    EXPECT_FALSE(b);
    calls.clear();
    EXPECT_FALSE(r->dispatchTouch(e));
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // Moved, the handle still owns its listener; the moved-from one owns nothing.
    Subscription moved = std::move(a);
    // Cancelling the emptied handle must leave listener 1 alone, as it now belongs to the other
    // handle.
    a.cancel();
    calls.clear();
    r->dispatchTouch(e);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    { Subscription gone = std::move(moved); }
    // The inner handle was destroyed at the end of its block, and that alone cancelled listener 1.
    calls.clear();
    r->dispatchTouch(e);
    EXPECT_EQ(calls, (std::vector<int>{3}));
}
