// One attempt's rules: the state machine, the cast bar, swipes, the line and the
// reel's cue table by difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/scenes/fishing/FishingAttempt.h"

namespace {

using namespace game;
using Kind = Release::Kind;

// An attempt brought to a state the way play brings it there.
FishingAttempt attemptIn(FishState s) {
    FishingAttempt a;
    // A new round starts in None, and each case below makes only the calls that lead on from
    // there.
    a.startRound();
    switch (s) {
        case FishState::None: break;
        case FishState::Setup: a.showMenu(); break;
        case FishState::Cast: a.poolReady(); break;
        case FishState::Searching:
            a.poolReady();
            // A touch released with no hold frame is the shortest cast, and any cast moves the
            // attempt to Searching.
            a.touchBegan({100, 100});
            a.touchEnded();
            break;
        case FishState::Reel:
        case FishState::ReelIn:
        case FishState::Win:
            a.poolReady();
            a.touchBegan({100, 100});
            a.touchEnded();
            // Two steps in this order: the contact takes the attempt out of Searching into None,
            // and hooked() then starts the reel.
            a.hookContact();
            a.hooked();
            if (s == FishState::ReelIn) {
                engine::Random rng(1);
                // There is no cue to answer until a reel frame has drawn one, so this comes before
                // the touch.
                a.reelFrame(ReelTuningFor(4), rng);  // the first cue
                a.touchBegan({200, 200});
                for (SwipeDir d : {a.cue()}) {
                    // The finger moves 50 points toward the cue, well past the 25 points of slack,
                    // so the release is judged a match and the attempt enters ReelIn.
                    const engine::Point to = d == SwipeDir::Left ? engine::Point{150, 200}
                                             : d == SwipeDir::Right ? engine::Point{250, 200}
                                             : d == SwipeDir::Up    ? engine::Point{200, 150}
                                                                    : engine::Point{200, 250};
                    a.touchMoved(to);
                }
                // The hold frame comes between the move and the release, as in play, so the swipe
                // is measured before it is judged.
                a.holdFrame();
                a.touchEnded();
            }
            // Landing needs no pull in progress: contact straight from Reel is enough to win.
            if (s == FishState::Win) a.landingContact();
            break;
    }
    // Each attempt is checked as it is built, so a wrong start shows up here and not as a puzzling
    // result in a test.
    EXPECT_EQ(a.state(), s);
    return a;
}

TEST(FishingAttempt, WhatAReleaseDoesInEachState) {
    struct Row {
        FishState from;
        Kind kind;
        FishState to;
    };
    // Only a release in Cast changes the state. Steering stays in Searching, and a reel swipe
    // without a direction stays in Reel.
    const Row rows[] = {
        {FishState::None, Kind::Nothing, FishState::None},
        {FishState::Setup, Kind::Nothing, FishState::Setup},
        {FishState::Cast, Kind::Cast, FishState::Searching},
        {FishState::Searching, Kind::Steer, FishState::Searching},
        {FishState::Reel, Kind::ReelSwipe, FishState::Reel},  // no swipe: nothing changes
        {FishState::ReelIn, Kind::Nothing, FishState::ReelIn},
        {FishState::Win, Kind::Nothing, FishState::Win},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(fishStateName(r.from)));
        FishingAttempt a = attemptIn(r.from);
        a.touchBegan({10, 10});
        // The attempt is not clear while a finger is down, and the release clears it in every
        // state, even where it does nothing else.
        EXPECT_FALSE(a.clear());
        const Release rel = a.touchEnded();
        EXPECT_EQ(rel.kind, r.kind);
        EXPECT_EQ(a.state(), r.to);
        EXPECT_TRUE(a.clear());
        EXPECT_EQ(a.swipe(), SwipeDir::None);
    }
}

TEST(FishingAttempt, WhichContactsCountInWhichState) {
    struct Row {
        FishState from;
        bool hooks, lands;
    };
    const Row rows[] = {
        {FishState::None, false, false},   {FishState::Setup, false, false}, {FishState::Cast, false, false},
        {FishState::Searching, true, false}, {FishState::Reel, false, true},   {FishState::ReelIn, false, true},
        {FishState::Win, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(fishStateName(r.from)));
        // Hooking and landing each get their own attempt, because a contact that counts changes
        // the state the other one would be tested in.
        FishingAttempt hook = attemptIn(r.from);
        EXPECT_EQ(hook.hookContact(), r.hooks);
        if (r.hooks) {
            // Between the contact and hooked() the state is None, which accepts no contact, so two
            // contacts in one physics step hook one fish.
            EXPECT_EQ(hook.state(), FishState::None) << "no second hook in the same step";
            EXPECT_FALSE(hook.hookContact());
        }
        FishingAttempt land = attemptIn(r.from);
        EXPECT_EQ(land.landingContact(), r.lands);
        if (r.lands) {
            EXPECT_EQ(land.state(), FishState::Win);
        }
    }
}

TEST(FishingAttempt, ARoundHasFourAttemptsThenTheMenu) {
    FishingAttempt a;
    a.startRound();
    a.poolReady();
    std::vector<bool> more;
    for (int i = 0; i < 4; ++i) {
        // fail() tells whether another attempt is left. Three times the round goes on with
        // readyNext, and the fourth failure leads to the menu.
        more.push_back(a.fail());
        if (more.back()) a.readyNext();
        else a.showMenu();
    }
    EXPECT_EQ(more, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(a.state(), FishState::Setup);
    // A new round restores the full count of four after all of them were used.
    a.startRound();
    EXPECT_EQ(a.attempts(), 4);
}

// Holds a touch for n frames of the hold listener, then releases it.
Release holdAndRelease(FishingAttempt& a, int frames, std::vector<double>* bars = nullptr) {
    a.touchBegan({100, 100});
    for (int i = 0; i < frames; ++i) {
        HoldFrame f = a.holdFrame();
        // A frame without a charging bar is noted as -1, which keeps it apart from a bar that is
        // shown but empty, at 0.
        if (bars) bars->push_back(f.charging ? f.bar : -1);
    }
    return a.touchEnded();
}

TEST(CastBar, AQuickReleaseCastsFortyFivePointsAndTheBarNeverShows) {
    FishingAttempt a = attemptIn(FishState::Cast);
    std::vector<double> bars;
    // Frame 25 is the last one before the bar starts, so the power is still 0 and the cast is (0 +
    // 0.1) x 450 = 45.
    const Release r = holdAndRelease(a, 25, &bars);
    EXPECT_EQ(bars, std::vector<double>(25, -1));
    EXPECT_DOUBLE_EQ(r.distance, 45);
    // Casting costs no line; only what follows it does.
    EXPECT_EQ(a.line().strength, 100);
}

TEST(CastBar, TheBarFillsFromThe26thFrameEmptiesAfterFullAndTheCastFollowsIt) {
    struct Row {
        int frames;
        double distance;
    };
    // Frame 26 shows 0.01; frame 125 shows 1, frame 126 still 1 (then empties), 127 0.01.
    const Row rows[] = {{26, 49.5}, {75, 270}, {125, 495}, {126, 495}, {127, 49.5}, {226, 495}, {228, 49.5}};
    // The distance is (bar + 0.1) x 450: frame 26 gives 0.11 x 450 = 49.5, frame 75 with the bar
    // at 0.5 gives 270, and a full bar gives 495. The second filling starts at frame 127 and is
    // full again at 226.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frames);
        FishingAttempt a = attemptIn(FishState::Cast);
        EXPECT_NEAR(holdAndRelease(a, r.frames).distance, r.distance, 1e-9);
        EXPECT_EQ(a.castPower(), 0) << "spent on the cast";
    }
    FishingAttempt a = attemptIn(FishState::Cast);
    std::vector<double> bars;
    holdAndRelease(a, 127, &bars);
    // The list counts from 0, so bars[25] is frame 26.
    EXPECT_EQ(bars[25], 0.01);
    EXPECT_EQ(bars[124], 1.0);
    // On frame 126 the bar drawn and the power differ: the bar is empty, yet a release on that
    // frame still casts the full 495, as the row above expects.
    EXPECT_EQ(bars[125], 0.0) << "full before this frame: shown as 1, then empty";
    EXPECT_EQ(bars[126], 0.01);
}

TEST(CastBar, TheHoldStopsOnceTheTouchHasEnded) {
    FishingAttempt a = attemptIn(FishState::Cast);
    holdAndRelease(a, 60);
    // The listener learns of the release from the next hold frame, which reports the stop and
    // leaves the bar hidden.
    const HoldFrame f = a.holdFrame();
    EXPECT_TRUE(f.stopped);
    EXPECT_FALSE(a.barShown());
}

TEST(Swipe, HorizontalWinsAndTheSlackBoxKeepsTheLastDirection) {
    struct Row {
        engine::Point now;
        SwipeDir previous, want;
    };
    // A swipe needs more than 25 points: 100 to 74 is 26 and counts as Left, while 100 to 75 is 25
    // and doesn't. From 100,100 to 60,40 the finger moves further up than left, but the horizontal
    // is tested first, so Left wins.
    const engine::Point start{100, 100};
    const Row rows[] = {
        {{74, 100}, SwipeDir::None, SwipeDir::Left},   {{75, 100}, SwipeDir::None, SwipeDir::None},
        {{126, 100}, SwipeDir::None, SwipeDir::Right}, {{100, 74}, SwipeDir::None, SwipeDir::Up},
        {{100, 126}, SwipeDir::None, SwipeDir::Down},  {{60, 40}, SwipeDir::None, SwipeDir::Left},
        {{140, 160}, SwipeDir::None, SwipeDir::Right}, {{110, 110}, SwipeDir::Up, SwipeDir::Up},
        {{100, 100}, SwipeDir::Left, SwipeDir::Left},
    };
    for (const Row& r : rows) EXPECT_EQ(MeasureSwipe(start, r.now, r.previous), r.want) << r.now.x << "," << r.now.y;
}

TEST(Swipe, TheDirectionIsMeasuredOnlyWhileSearchingOrReeling) {
    for (FishState s : {FishState::Cast, FishState::Searching, FishState::Reel, FishState::ReelIn}) {
        FishingAttempt a = attemptIn(s);
        a.touchBegan({100, 100});
        a.touchMoved({100, 50});
        a.holdFrame();
        // In Cast a hold charges the bar, and in ReelIn a pull is under way, so the same upward
        // movement leaves no direction in either.
        const bool measured = s == FishState::Searching || s == FishState::Reel;
        EXPECT_EQ(a.swipe(), measured ? SwipeDir::Up : SwipeDir::None) << fishStateName(s);
    }
}

TEST(SteeringSwipe, PushesByTheTimeHeldAndEveryReleaseCostsFive) {
    // The push is 0.01 plus 0.001 for each frame held: 0 frames give 0.01, 10 give 0.02 and 40
    // give 0.05. Left and up are negative.
    EXPECT_FLOAT_EQ(SteerForce(SwipeDir::Left, 0).x, -0.01f);
    EXPECT_FLOAT_EQ(SteerForce(SwipeDir::Right, 40).x, 0.05f);
    EXPECT_FLOAT_EQ(SteerForce(SwipeDir::Up, 10).y, -0.02f);
    EXPECT_FLOAT_EQ(SteerForce(SwipeDir::Down, 10).y, 0.02f);
    // Without a direction the time held counts for nothing.
    EXPECT_FLOAT_EQ(SteerForce(SwipeDir::None, 99).x, 0);

    FishingAttempt a = attemptIn(FishState::Searching);
    a.touchBegan({100, 100});
    a.touchMoved({160, 100});
    for (int i = 0; i < 12; ++i) a.holdFrame();
    const Release r = a.touchEnded();
    EXPECT_EQ(r.dir, SwipeDir::Right);
    EXPECT_EQ(r.held, 12);
    // The cost is a flat 5 however long the swipe was held, here 12 frames.
    EXPECT_EQ(a.line().strength, 95);

    // Taps without a swipe cost line too: 20 releases snap a fresh line.
    FishingAttempt b = attemptIn(FishState::Searching);
    int snappedAt = 0;
    // At 5 a release, the twentieth takes the line to exactly 0, so 0 already counts as snapped.
    // The limit of 25 ends the loop if it never does.
    for (int i = 1; i <= 25 && !snappedAt; ++i) {
        b.touchBegan({1, 1});
        if (b.touchEnded().snapped) snappedAt = i;
    }
    EXPECT_EQ(snappedAt, 20);
    EXPECT_EQ(b.state(), FishState::None);
}

TEST(ReelTuning, TheCueTableByDifficulty) {
    struct Row {
        int difficulty, frames;
        double loss, across, up;
    };
    const Row rows[] = {
        {1, 100, 10, 0.26, 0.21}, {2, 80, 15, 0.21, 0.16}, {3, 70, 20, 0.18, 0.14},
        {4, 50, 25, 0.14, 0.12},  {5, 35, 30, 0.11, 0.09},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.difficulty);
        const ReelTuning& t = ReelTuningFor(r.difficulty);
        EXPECT_EQ(t.cueFrames, r.frames);
        EXPECT_EQ(t.missLoss, r.loss);
        EXPECT_EQ(t.pullAcross, r.across);
        EXPECT_EQ(t.pullUp, r.up);

        // A cue left alone runs out after its frames, costs its loss, and the next
        // frame draws a fresh one.
        FishingAttempt a = attemptIn(FishState::Reel);
        engine::Random rng(static_cast<unsigned>(r.difficulty));
        std::vector<int> newCues, misses;
        // One frame past two whole cues is enough to see the third drawn. At difficulty 1 cues
        // appear on frames 1, 101 and 201 and are missed on 100 and 200.
        for (int f = 1; f <= 2 * r.frames + 1; ++f) {
            const ReelFrame rf = a.reelFrame(t, rng);
            if (rf.cue.newCue) newCues.push_back(f);
            if (rf.cue.missed) misses.push_back(f);
        }
        EXPECT_EQ(newCues, (std::vector<int>{1, r.frames + 1, 2 * r.frames + 1}));
        EXPECT_EQ(misses, (std::vector<int>{r.frames, 2 * r.frames}));
        // Two misses leave every difficulty with some line: even at 5 it is 100 - 60 = 40, so the
        // loop above is never cut short by a snap.
        EXPECT_EQ(a.line().strength, 100 - 2 * r.loss);
    }
    // A difficulty below the table takes its first row and one above it takes its last.
    EXPECT_EQ(ReelTuningFor(0).cueFrames, 100);
    EXPECT_EQ(ReelTuningFor(9).cueFrames, 35);
}

TEST(ReelTuning, FourMissedHardCuesSnapAFreshLine) {
    FishingAttempt a = attemptIn(FishState::Reel);
    engine::Random rng(2);
    std::vector<double> strengths;
    int frame = 0;
    ReelFrame f;
    // The frame has to run before its result can be tested, and the limit of 1000 ends the loop if
    // the line holds.
    do {
        ++frame;
        f = a.reelFrame(ReelTuningFor(5), rng);
        if (f.cue.missed) strengths.push_back(a.line().strength);
    } while (!f.snapped && frame < 1000);
    // The strength is not held at 0: the fourth miss takes 30 from 10 and leaves -20. At 10 the
    // line still holds.
    EXPECT_EQ(strengths, (std::vector<double>{70, 40, 10, -20}));
    // Misses fall on frames 35, 70, 105 and 140, and the snap is reported on 141, when the next
    // frame finds the line spent.
    EXPECT_EQ(frame, 4 * 35 + 1) << "the frame after the last miss";
    EXPECT_EQ(a.state(), FishState::None);
    EXPECT_TRUE(a.clear());
}

TEST(ReelSwipe, AMatchCostsFiveAndPullsAWrongSwipeCostsTenAndTheCueRunsOn) {
    engine::Random rng(6);
    const ReelTuning& t = ReelTuningFor(3);
    FishingAttempt a = attemptIn(FishState::Reel);
    // The first of these frames draws the cue and the other nine only age it. A cue lasts 70
    // frames at difficulty 3, so it can't run out during the two swipes.
    for (int i = 0; i < 10; ++i) a.reelFrame(t, rng);
    const SwipeDir cue = a.cue();
    // Left is wrong for every cue but Left itself, which gets Right instead.
    const SwipeDir wrong = cue == SwipeDir::Left ? SwipeDir::Right : SwipeDir::Left;
    auto swipe = [&](SwipeDir d) {
        a.touchBegan({200, 200});
        a.touchMoved(d == SwipeDir::Left ? engine::Point{150, 200} : d == SwipeDir::Right ? engine::Point{250, 200}
                     : d == SwipeDir::Up ? engine::Point{200, 150}
                                         : engine::Point{200, 250});
        a.holdFrame();
        return a.touchEnded();
    };
    EXPECT_EQ(swipe(wrong).judged, ReelSwipe::Wrong);
    // The cost is 10 and the attempt stays in Reel, so the same cue can still be answered.
    EXPECT_EQ(a.line().strength, 90);
    EXPECT_EQ(a.state(), FishState::Reel);
    EXPECT_EQ(a.cue(), cue);
    EXPECT_EQ(a.cueFrames(), 10) << "the wrong swipe leaves the cue's time as it was";

    EXPECT_EQ(swipe(cue).judged, ReelSwipe::Match);
    // The match takes 5 from the 90 left by the wrong swipe.
    EXPECT_EQ(a.line().strength, 85);
    EXPECT_EQ(a.state(), FishState::ReelIn);
    // The release only marks the pull; the next frame carries it out and returns to Reel, and the
    // one after that draws the new cue.
    const ReelFrame pull = a.reelFrame(t, rng);
    EXPECT_TRUE(pull.pull);
    EXPECT_EQ(a.state(), FishState::Reel);
    EXPECT_TRUE(a.reelFrame(t, rng).cue.newCue) << "a fresh cue on the frame after the pull";

    // A touch that never left the slack box does nothing while reeling.
    a.touchBegan({10, 10});
    a.holdFrame();
    EXPECT_EQ(a.touchEnded().judged, ReelSwipe::None);
    // Unlike a tap while searching, one without a direction is free here, so the line stays at 85.
    EXPECT_EQ(a.line().strength, 85);
}

TEST(ReelPull, EachPullTakesTheBaitLeftAndUpByTheSumsOfTheCoordinates) {
    const engine::Point hero{20, 60};
    const engine::Point p = PullTarget({300, 200}, hero, ReelTuningFor(4));
    // The bait's and the hero's coordinates are added, not subtracted: (300 + 20) x 0.14 = 44.8
    // takes x to 255.2, and (200 + 60) x 0.12 = 31.2 takes y to 168.8.
    EXPECT_FLOAT_EQ(p.x, 300 - 320 * 0.14f);
    EXPECT_FLOAT_EQ(p.y, 200 - 260 * 0.12f);
    // From the far side of the pond a handful of pulls brings the bait to the hero.
    engine::Point bait{490, 250};
    int pulls = 0;
    // Each pull keeps 0.89 of the bait's x plus 20, so the steps shrink on the way: 490 goes to
    // 433.9 first, and x falls below 57 on the 17th pull.
    while (bait.x > 57 && pulls < 100) {
        bait = PullTarget(bait, hero, ReelTuningFor(5));
        bait.y = std::max(bait.y, 100.f);  // the water line
        ++pulls;
    }
    EXPECT_GT(pulls, 5);
    EXPECT_LT(pulls, 25);
}

TEST(FishingLine, ALineIsAFlagAndANumber) {
    FishingLine line;
    EXPECT_EQ(line.label(), "Line : 100 %");
    line.lose(25);
    EXPECT_EQ(line.label(), "Line : 75 %");
    line.lose(80);
    EXPECT_TRUE(line.snapped());
    // The label shows the number as it is, below zero too: 75 - 80 = -5.
    EXPECT_EQ(line.label(), "Line : -5 %");

    FishingLine op{FishingLine::kFresh, true};
    // These losses add up to 500, five whole lines, and the flag alone keeps the line from
    // snapping.
    for (int i = 0; i < 50; ++i) op.lose(10);
    EXPECT_FALSE(op.snapped());
    EXPECT_EQ(op.label(), "Line : Op");
}

TEST(Cues, EachDirectionHasItsArrowAndWords) {
    EXPECT_STREQ(cueLook(SwipeDir::Left).image, "GFX/dpadleft.png");
    EXPECT_STREQ(cueLook(SwipeDir::Right).text, "Swipe Right!");
    EXPECT_STREQ(cueLook(SwipeDir::Up).text, "Swipe Up!");
    EXPECT_STREQ(cueLook(SwipeDir::Down).image, "GFX/dpaddown.png");

    CueClock clock;
    engine::Random rng(17);
    // Counts are kept by the direction's number. None is 0, and it must never be drawn.
    int seen[5] = {};
    // A cue of one frame runs out at once, so every tick draws a new one, and a loss of 0 keeps
    // the line out of it.
    ReelTuning oneFrame{1, 0, 0, 0};
    for (int i = 0; i < 400; ++i) {
        clock.tick(oneFrame, rng);
        ++seen[static_cast<int>(clock.cue())];
    }
    EXPECT_EQ(seen[0], 0);
    // Four equally likely directions over 400 draws average 100 each; 60 leaves room for chance
    // but not for a direction that is seldom drawn.
    for (int d = 1; d <= 4; ++d) EXPECT_GT(seen[d], 60) << d;
}

}  // namespace
