/*
 * Does the arithmetic of casting and reeling without touching a display object: callers pass in
 * touch points, held frames and positions, and apply the answers themselves. The value CastCharge
 * shows becomes the power for CastDistance, while the direction from MeasureSwipe goes to
 * SteerForce or is judged against the current cue. One ReelTuning row drives both CueClock's
 * timing and the length of a pull. CastCharge and CueClock remember something from frame to frame,
 * so they need one call per frame.
 */
#include "game/scenes/fishing/CastAndReel.h"

#include <algorithm>

#include "game/core/NumberOrText.h"

namespace game {
namespace {

// Difficulty 1 first.
constexpr ReelTuning kTuning[] = {
    {100, 10, 0.26, 0.21}, {80, 15, 0.21, 0.16}, {70, 20, 0.18, 0.14}, {50, 25, 0.14, 0.12}, {35, 30, 0.11, 0.09},
};

constexpr SwipeDir kCueDirs[] = {SwipeDir::Left, SwipeDir::Right, SwipeDir::Up, SwipeDir::Down};

}  // namespace

std::string_view swipeName(SwipeDir d) {
    switch (d) {
        case SwipeDir::Left: return "left";
        case SwipeDir::Right: return "right";
        case SwipeDir::Up: return "up";
        case SwipeDir::Down: return "down";
        case SwipeDir::None: break;
    }
    return "none";
}

SwipeDir MeasureSwipe(engine::Point start, engine::Point now, SwipeDir previous) {
    // Strict comparisons: from x 100, a finger at 75 has not moved and one at 74 has gone left. A
    // drag of 30 right and 200 down answers Right, because x is tested first.
    if (now.x < start.x - kSwipeSlack) return SwipeDir::Left;
    if (now.x > start.x + kSwipeSlack) return SwipeDir::Right;
    if (now.y < start.y - kSwipeSlack) return SwipeDir::Up;
    if (now.y > start.y + kSwipeSlack) return SwipeDir::Down;
    return previous;
}

double CastCharge::charge() {
    if (!shown_) {
        shown_ = true;
        hundredths_ = 0;
    }
    const int before = hundredths_;
    hundredths_ = std::min(100, before + 1);
    const double shows = value();
    // From 99 a call stores 100 and answers 1; the next call answers 1 again and stores 0, so
    // value() then reads 0 although the answer was 1.
    if (before >= 100) hundredths_ = 0;
    return shows;
}

double CastDistance(double castPower) { return (castPower + 0.1) * 450; }

engine::Point SteerForce(SwipeDir dir, int heldFrames) {
    // A touch held for 40 frames pushes with 0.01 + 0.04 = 0.05.
    const float f = 0.01f + static_cast<float>(heldFrames) * 0.001f;
    switch (dir) {
        case SwipeDir::Left: return {-f, 0};
        case SwipeDir::Right: return {f, 0};
        case SwipeDir::Up: return {0, -f};
        case SwipeDir::Down: return {0, f};
        case SwipeDir::None: break;
    }
    return {0, 0};
}

std::string FishingLine::label() const {
    return unbreakable ? std::string("Line : Op") : "Line : " + formatNumber(strength) + " %";
}

const ReelTuning& ReelTuningFor(int difficulty) { return kTuning[std::clamp(difficulty, 1, 5) - 1]; }

CueTick CueClock::tick(const ReelTuning& tuning, engine::Random& rng) {
    CueTick t;
    if (ct_ == 0) {
        cue_ = kCueDirs[rng.random(1, 4) - 1];
        t.newCue = true;
    }
    // With 35 cue frames, the 1st tick reports the new cue and the 35th the miss. cue_ keeps its
    // direction until the following tick draws again.
    if (++ct_ >= tuning.cueFrames) {
        t.missed = true;
        ct_ = 0;
    }
    return t;
}

CueLook cueLook(SwipeDir cue) {
    switch (cue) {
        case SwipeDir::Left: return {"GFX/dpadleft.png", "Swipe Left!"};
        case SwipeDir::Right: return {"GFX/dpadright.png", "Swipe Right!"};
        case SwipeDir::Up: return {"GFX/dpadup.png", "Swipe Up!"};
        case SwipeDir::Down: return {"GFX/dpaddown.png", "Swipe Down!"};
        case SwipeDir::None: break;
    }
    return {"", ""};
}

ReelSwipe JudgeReelSwipe(SwipeDir swipe, SwipeDir cue) {
    if (swipe == SwipeDir::None) return ReelSwipe::None;
    return swipe == cue ? ReelSwipe::Match : ReelSwipe::Wrong;
}

engine::Point PullTarget(engine::Point bait, engine::Point hero, const ReelTuning& t) {
    // For bait (400, 200), hero (100, 100) and difficulty 1, the sums are 500 and 300, so the
    // target is (400 - 130, 200 - 63) = (270, 137).
    const double sx = hero.x + bait.x, sy = hero.y + bait.y;
    return {static_cast<float>(bait.x - sx * t.pullAcross), static_cast<float>(bait.y - sy * t.pullUp)};
}

}  // namespace game
