// Sequence playback driven straight through Sprite::advance with chosen clock
// values, so every expected frame is exact.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scope.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteSystem.h"

using namespace engine;

namespace {

ImageSheetPtr sheetOf(int frames) {
    std::vector<SheetFrameRect> rects(static_cast<size_t>(frames));
    return ImageSheet::create("GFX/none.png", rects);
}

SequenceData seq(std::string name, int start, int count, double time, int loops,
                 LoopDirection dir = LoopDirection::Forward) {
    SequenceData s;
    s.name = std::move(name);
    s.start = start;
    s.count = count;
    s.time = time;
    s.loopCount = loops;
    s.loopDirection = dir;
    return s;
}

// Records "B", "N", "L", "E" events and the frame shown after each 100 ms.
struct Played {
    std::string events;
    std::vector<int> frames;
};

Played play(const SequenceData& s, int ticks, double tickMs = 100) {
    auto group = Group::create();
    auto sp = Sprite::create(group, sheetOf(40), {s});
    Played r;
    engine::Subscription listening = sp->addSpriteListener([&r](const SpriteEvent& e) {
        const char* names[] = {"B", "N", "L", "E"};
        r.events += names[static_cast<int>(e.phase)];
    });
    sp->play();
    sp->advance(0);  // no engine: the first advance starts the clock
    r.frames.push_back(sp->frame());
    for (int i = 1; i <= ticks; ++i) {
        sp->advance(i * tickMs);
        r.frames.push_back(sp->frame());
    }
    return r;
}

}  // namespace

TEST(SpritePlayback, FramesLoopsAndEndingFollowTheClock) {
    struct Case {
        const char* what;
        SequenceData s;
        int ticks;
        std::vector<int> frames;
        std::string events;
    };
    const Case cases[] = {
        {"forward, two passes, stops on the last frame",
         seq("a", 1, 3, 300, 2), 8, {1, 2, 3, 1, 2, 3, 3, 3, 3}, "BNNLNNE"},
        {"forward for ever",
         seq("a", 1, 3, 300, 0), 7, {1, 2, 3, 1, 2, 3, 1, 2}, "BNNLNNLN"},
        {"bounce once: there and back, ends on the first frame",
         seq("a", 1, 3, 300, 1, LoopDirection::Bounce), 6, {1, 2, 3, 2, 1, 1, 1}, "BNNNE"},
        {"bounce for ever repeats no end frame",
         seq("a", 1, 3, 300, 0, LoopDirection::Bounce), 8, {1, 2, 3, 2, 1, 2, 3, 2, 1},
         "BNNNLNNNL"},
        {"one frame ends after its time", seq("a", 5, 1, 200, 1), 3, {1, 1, 1, 1}, "BE"},
    };
    for (const auto& c : cases) {
        Played r = play(c.s, c.ticks);
        EXPECT_EQ(r.frames, c.frames) << c.what;
        EXPECT_EQ(r.events, c.events) << c.what;
    }
}

TEST(SpritePlayback, SlowClockCatchesUpAndFrameListIsShownInOrder) {
    // 12 frames listed high to low, 500 ms: 41.67 ms a frame. A jump of 250 ms
    // advances six frames at once.
    SequenceData s = seq("Reverse", 1, 1, 500, 1, LoopDirection::Bounce);
    for (int f = 38; f >= 27; --f) s.frames.push_back(f);
    auto group = Group::create();
    auto sp = Sprite::create(group, sheetOf(40), {s});
    EXPECT_EQ(sp->numFrames(), 12);
    EXPECT_EQ(sp->sheetFrame(), 38);
    sp->play();
    sp->advance(1000);
    sp->advance(1250);
    EXPECT_EQ(sp->frame(), 7);
    EXPECT_EQ(sp->sheetFrame(), 32);
    sp->advance(1000 + 22 * 500.0 / 12);  // 22 steps: the bounce is back on frame 1
    EXPECT_FALSE(sp->isPlaying());
    EXPECT_TRUE(sp->hasEnded());
    EXPECT_EQ(sp->sheetFrame(), 38);
}

TEST(SpritePlayback, SequenceSwitchingPauseAndRestart) {
    engine::Scope scope;
    auto group = Group::create();
    auto sp = Sprite::create(group, sheetOf(20),
                             {seq("WalkDown", 1, 4, 400, 0), seq("Attack", 9, 3, 300, 1)});
    std::string ev;
    scope += sp->addSpriteListener([&ev](const SpriteEvent& e) {
        ev += "BNLE"[static_cast<int>(e.phase)];
    });
    // Made on the first sequence, first frame, paused.
    EXPECT_EQ(sp->sequence(), "WalkDown");
    EXPECT_EQ(sp->frame(), 1);
    EXPECT_FALSE(sp->isPlaying());

    sp->play();
    sp->advance(0);
    sp->advance(250);
    EXPECT_EQ(sp->frame(), 3);
    // An unknown name changes nothing, not even the play state.
    sp->setSequence("Ready");
    EXPECT_EQ(sp->sequence(), "WalkDown");
    EXPECT_EQ(sp->frame(), 3);
    EXPECT_TRUE(sp->isPlaying());

    // Pause holds the frame and the time already spent in it; resume sends no "began".
    sp->pause();
    sp->advance(5000);
    EXPECT_EQ(sp->frame(), 3);
    ev.clear();
    sp->play();
    sp->advance(5000);
    sp->advance(5050);
    EXPECT_EQ(sp->frame(), 4);
    EXPECT_EQ(ev, "N");

    // A known name goes to its frame 1 and stops.
    sp->setSequence("Attack");
    EXPECT_EQ(sp->sequence(), "Attack");
    EXPECT_EQ(sp->frame(), 1);
    EXPECT_EQ(sp->sheetFrame(), 9);
    EXPECT_FALSE(sp->isPlaying());
    sp->setFrame(99);
    EXPECT_EQ(sp->frame(), 3);
    sp->setFrame(1);

    ev.clear();
    sp->play();
    sp->advance(6000);
    sp->advance(6300);
    EXPECT_EQ(ev, "BNNE");
    EXPECT_EQ(sp->frame(), 3);
    // Playing an ended sequence starts it over.
    ev.clear();
    sp->play();
    EXPECT_EQ(sp->frame(), 1);
    sp->advance(6400);
    sp->advance(6500);
    EXPECT_EQ(ev, "BN");
}

TEST(SpritePlayback, ListenerMayRemoveTheSpriteOrItselfWhileCalled) {
    engine::Scope scope;
    auto group = Group::create();
    auto sp = Sprite::create(group, sheetOf(4), {seq("Ready", 1, 2, 200, 1)});
    std::weak_ptr<Sprite> weak = sp;
    int ended = 0, other = 0;
    engine::Subscription self;
    self = sp->addSpriteListener([&](const SpriteEvent& e) {
        if (e.phase == SpritePhase::Next) self.cancel();
        ++other;
    });
    scope += sp->addSpriteListener([&](const SpriteEvent& e) {
        if (e.phase == SpritePhase::Ended) {
            ++ended;
            e.sprite->removeSelf();  // the effect removes itself when done
        }
    });
    sp->play();
    sp.reset();  // the group is the only owner now
    auto s = weak.lock();
    s->advance(0);
    s->advance(100);
    s->advance(200);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(other, 2);  // began, next; then it removed itself
    EXPECT_TRUE(s->removed());
    EXPECT_EQ(group->numChildren(), 0);
    s->play();  // harmless on a removed sprite
    EXPECT_FALSE(s->isPlaying());
}

// Through the frame's pass over every sprite: a listener that lets go of the
// last hold on a sprite later in the list, and on its own sprite, ends both
// there; the others go on, and the list keeps only the live ones.
TEST(SpritePlayback, SpritesLetGoByAListenerDuringTheFrameAreNotReachedAgain) {
    SpriteSystem& sys = SpriteSystem::instance();
    sys.clear();
    auto sheet = sheetOf(8);
    const SequenceData walk = seq("Walk", 1, 4, 400, 0);
    auto a = Sprite::create(nullptr, sheet, {walk});
    auto b = Sprite::create(nullptr, sheet, {walk});
    auto c = Sprite::create(nullptr, sheet, {walk});
    std::weak_ptr<Sprite> weakA = a, weakB = b;
    engine::Scope scope;
    scope += a->addSpriteListener([&](const SpriteEvent& e) {
        if (e.phase != SpritePhase::Next) return;
        b.reset();
        a.reset();  // its own last hold, from inside its own listener
    });
    for (auto* s : {&a, &b, &c}) (*s)->play();
    sys.advanceSprites(0);
    EXPECT_EQ(sys.size(), 3u);
    sys.advanceSprites(100);
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(c->frame(), 2);
    EXPECT_EQ(sys.size(), 1u);
    sys.advanceSprites(200);
    EXPECT_EQ(c->frame(), 3);
    c->removeSelf();
    EXPECT_EQ(sys.size(), 1u);  // closed at the next frame
    sys.advanceSprites(300);
    EXPECT_EQ(sys.size(), 0u);
    sys.clear();
}
