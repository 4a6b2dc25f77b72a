/*
 * Checks that transitions carry object properties to their end values over stepped frames, and
 * that every way of ending one early leaves the object where it was and skips the completion
 * callback. The tests fill in parameters, start a transition, step frames and read the object
 * back; six frames make 100 ms. A transition lives only as long as its handle, so handles are kept
 * in a local or in the fixture's scope. The easing curves and their names are checked on their own
 * at the end.
 */
#include <gtest/gtest.h>

#include "engine/display/Shapes.h"
#include "engine/time/Easing.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Easing;
using engine::TransitionParams;

// Counts the moves a body would be told of.
class CountingLink : public engine::BodyLink {
public:
    // Raised on every transformSet call, so it tells how often the object reported a change, not
    // how far it moved.
    int moves = 0;
    void transformSet(engine::DisplayObject&) override { ++moves; }
    void objectRemoved(engine::DisplayObject&) override {}
};

class TransitionsTest : public dctest::EngineFixture {
protected:
    engine::Transitions& tr() { return eng().transitions(); }
    // Starts at x = 0 and y = 0, so in the tests the coordinate reads directly as the distance
    // covered.
    std::shared_ptr<engine::Rect> rect() { return engine::Rect::create(stage(), 0, 0, 10, 10); }
};

TEST_F(TransitionsTest, ReachesEveryEndValueAndCompletesOnce) {
    auto r = rect();
    auto link = std::make_shared<CountingLink>();
    r->setBody(link);
    int done = 0;
    TransitionParams p;
    p.time = 100;
    p.x = 50;
    p.y = -20;
    p.alpha = 0.25f;
    p.rotation = 90;
    p.xScale = -1;
    p.yScale = 2;
    p.easing = Easing::InOutExpo;
    p.onComplete = [&] { ++done; };
    // The handle is kept in t: a discarded result would end the transition before the first frame.
    auto t = tr().to(r, p);
    // Half of the 100 ms. Only the range is checked here, as the eased value need not be exactly
    // 25.
    stepFrames(3);
    EXPECT_GT(r->x(), 0);
    EXPECT_LT(r->x(), 50);
    stepFrames(3);  // 100 ms
    EXPECT_FLOAT_EQ(r->x(), 50);
    EXPECT_FLOAT_EQ(r->y(), -20);
    EXPECT_FLOAT_EQ(r->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(r->rotation(), 90);
    EXPECT_FLOAT_EQ(r->xScale(), -1);
    EXPECT_FLOAT_EQ(r->yScale(), 2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(tr().count(), 0u);
    // x and y together are one move of the body per frame, through the setters.
    EXPECT_GE(link->moves, 6);
    // Frames beyond the end must not call onComplete a second time.
    stepFrames(5);
    EXPECT_EQ(done, 1);
}

// Frame by frame: 6 frames use up the delay, 12 reach 100 of the 200 ms and so x = 50, 18 reach
// the end. No easing is set, and the midpoint shows that the default is linear.
TEST_F(TransitionsTest, LinearMidpointDelayAndFrom) {
    auto a = rect();
    TransitionParams p;
    p.time = 200;
    p.delay = 100;
    p.x = 100;
    scope += tr().to(a, p);
    stepFrames(6);  // 100 ms: the delay is over, the start value is taken now
    EXPECT_NEAR(a->x(), 0, 1e-3);
    stepFrames(6);  // 100 ms into a 200 ms run
    EXPECT_NEAR(a->x(), 50, 1e-3);
    stepFrames(6);
    EXPECT_FLOAT_EQ(a->x(), 100);

    auto b = rect();
    b->setAlpha(0.8f);
    TransitionParams q;
    q.time = 50;
    q.alpha = 0;
    // from() runs the other way: the given 0 is the start and the object's present 0.8 the end,
    // reached after 50 ms, which is three frames.
    scope += tr().from(b, q);
    EXPECT_FLOAT_EQ(b->alpha(), 0);  // jumps at once
    stepFrames(3);
    EXPECT_FLOAT_EQ(b->alpha(), 0.8f);
}

TEST_F(TransitionsTest, ShorterThanAFrameCompletesOnTheNextFrame) {
    auto r = rect();
    int done = 0;
    stepFrames(1);
    TransitionParams p;
    p.time = 3;
    p.y = 7;
    p.onComplete = [&] { ++done; };
    scope += tr().to(r, p);
    // Starting a transition changes nothing by itself; the first value is written on the next
    // frame.
    EXPECT_FLOAT_EQ(r->y(), 0);
    stepFrames(1);
    // A frame lasts about 16.7 ms, over five times the 3 ms run. Without a stop at the end value,
    // y would shoot past 7 to about 39.
    EXPECT_FLOAT_EQ(r->y(), 7);
    EXPECT_EQ(done, 1);
}

TEST_F(TransitionsTest, ChainedCompletionsOnTheSameObject) {
    auto r = rect();
    std::vector<float> ends;
    // A std::function rather than an auto lambda, because leg has to call itself from the
    // completion.
    std::function<void(int)> leg = [&](int n) {
        TransitionParams p;
        p.time = 50;
        p.x = static_cast<float>(n * 10);
        // n is copied since the parameter is gone when the completion runs; everything else
        // outlives the frames and is held by reference. Reading x here also shows that the end
        // value is written before the callback.
        p.onComplete = [&, n] {
            ends.push_back(r->x());
            if (n < 3) leg(n + 1);
        };
        scope += tr().to(r, p);
    };
    leg(1);
    stepFrames(30);
    EXPECT_EQ(ends, (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(tr().count(), 0u);
}

TEST_F(TransitionsTest, CancelledOrRemovedTargetsEndWithoutCompletion) {
    auto a = rect(), b = rect(), c = rect(), d = rect();
    int completions = 0;
    // Five transitions are started from this, two of them on b under the same tag, so cancelFor
    // has to end more than one.
    auto make = [&](const engine::DisplayObjectPtr& o, const char* tag) {
        TransitionParams p;
        p.time = 100;
        p.x = 100;
        p.tag = tag;
        p.onComplete = [&] { ++completions; };
        return tr().to(o, p);
    };
    auto ta = make(a, "one");
    scope += make(b, "two");
    scope += make(b, "two");
    scope += make(c, "three");
    auto td = make(d, "four");
    EXPECT_EQ(tr().count(), 5u);
    stepFrames(2);
    ta.cancel();
    tr().cancelFor(b.get());
    tr().cancelTag("three");
    d->removeSelf();
    EXPECT_FALSE(td.active()) << "the target's removal ends its transitions at once";
    // Taken after 2 of the 6 frames, when each x is about 33. The 10 frames that follow would
    // carry any survivor to 100.
    float ax = a->x(), bx = b->x(), cx = c->x(), dx = d->x();
    stepFrames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(a->x(), ax);
    EXPECT_FLOAT_EQ(b->x(), bx);
    EXPECT_FLOAT_EQ(c->x(), cx);
    EXPECT_FLOAT_EQ(d->x(), dx);
    EXPECT_EQ(tr().count(), 0u);

    scope += make(a, "x");
    scope += make(c, "y");
    tr().cancelAll();
    stepFrames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tr().to(d, TransitionParams{}).active());  // already removed
    {
        // Leaving the block destroys the handle, and the count is read with no frame in between.
        auto dropped = make(a, "z");
    }
    EXPECT_EQ(tr().count(), 0u) << "a transition whose handle is let go ends";
}

TEST_F(TransitionsTest, AnObjectRemovedByAnotherCompletionInTheSameFrame) {
    auto a = rect(), b = rect();
    int bDone = 0;
    TransitionParams p;
    p.time = 10;
    p.x = 5;
    // Both runs are shorter than a frame and would finish in the same one. a was started first, so
    // its completion removes b before b's turn, and b keeps x = 0.
    p.onComplete = [&] { b->removeSelf(); };
    scope += tr().to(a, p);
    TransitionParams q;
    q.time = 10;
    q.x = 5;
    q.onComplete = [&] { ++bDone; };
    scope += tr().to(b, q);
    stepFrames(2);
    EXPECT_EQ(bDone, 0);
    EXPECT_FLOAT_EQ(b->x(), 0);
}

// An object let go without removeSelf() (nothing else held it) while it moves:
// its transitions end without touching it, also when a completion earlier in
// the same frame is what let it go.
TEST_F(TransitionsTest, ADestroyedTargetEndsItsTransitions) {
    // Built with make_shared instead of Rect::create, so no parent owns it and this pointer is the
    // only strong one. The weak pointers later prove that a transition does not keep its target
    // alive.
    auto loose = std::make_shared<engine::Rect>();
    std::weak_ptr<engine::Rect> gone = loose;
    auto firstVictim = std::make_shared<engine::Rect>();
    std::weak_ptr<engine::Rect> goneToo = firstVictim;
    int completions = 0;
    TransitionParams slow;
    slow.time = 1000;
    slow.x = 100;
    slow.onComplete = [&] { ++completions; };
    scope += tr().to(loose, slow);
    TransitionParams quick;
    quick.time = 10;
    quick.x = 5;
    // Destroys the second object in the middle of a frame's work, while loose is let go between
    // frames.
    quick.onComplete = [&] { firstVictim.reset(); };
    scope += tr().to(rect(), quick);  // made first: completes before the victim's turn
    scope += tr().to(firstVictim, slow);
    stepFrames(2);
    loose.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(goneToo.expired());
    // 70 frames are about 1167 ms, beyond the 1000 ms of the slow runs, so a completion that was
    // still pending would have shown.
    stepFrames(70);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tr().count(), 0u);
}

TEST(Easing, EndsAreFixedAndNamesResolve) {
    // Walks the enumerators by number up to OutBounce; one placed after it would not be tested.
    for (int e = 0; e <= static_cast<int>(Easing::OutBounce); ++e) {
        EXPECT_FLOAT_EQ(engine::ease(static_cast<Easing>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(engine::ease(static_cast<Easing>(e), 1), 1) << e;
    }
    // Values worked out by hand. InQuad at 0.5 is 0.5 squared, 0.25; OutCubic is 1 - 0.125 =
    // 0.875; InExpo is 2 to the power of -5, 0.03125.
    struct Case {
        Easing e;
        float t, v;
    } cases[] = {
        {Easing::Linear, 0.3f, 0.3f},      {Easing::InQuad, 0.5f, 0.25f},    {Easing::OutQuad, 0.5f, 0.75f},
        {Easing::InOutQuad, 0.25f, 0.125f}, {Easing::InCubic, 0.5f, 0.125f},  {Easing::OutCubic, 0.5f, 0.875f},
        {Easing::InOutExpo, 0.5f, 0.5f},   {Easing::InExpo, 0.5f, 0.03125f}, {Easing::OutSine, 0.5f, 0.70710678f},
        {Easing::InOutSine, 0.5f, 0.5f},   {Easing::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) EXPECT_NEAR(engine::ease(c.e, c.t), c.v, 1e-5) << static_cast<int>(c.e);
    EXPECT_LT(engine::ease(Easing::InBack, 0.2f), 0);     // pulls back first
    EXPECT_GT(engine::ease(Easing::OutBack, 0.8f), 1);    // overshoots
    EXPECT_EQ(engine::easingFromName("inOutExpo"), Easing::InOutExpo);
    EXPECT_EQ(engine::easingFromName("outQuad"), Easing::OutQuad);
    // The name is also accepted with an "easing." prefix, and an unknown name gives Linear instead
    // of an error.
    EXPECT_EQ(engine::easingFromName("easing.outBounce"), Easing::OutBounce);
    EXPECT_EQ(engine::easingFromName("inOutBack"), Easing::InOutBack);
    EXPECT_EQ(engine::easingFromName("wobble"), Easing::Linear);
}

}  // namespace
