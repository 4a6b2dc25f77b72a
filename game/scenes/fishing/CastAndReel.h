#pragma once
// The numbers of one cast and its reel, apart from any screen: how a held touch
// charges the cast bar and how far the bait flies, which way a finger moved,
// how hard a steering swipe pushes, what the line can take, and the direction
// cues of the reel by the catch's difficulty.
//
//   CastCharge bar;
//   if (held > kChargeAfterFrames) castPower = bar.charge();   // 0.01 a frame, wraps after full
//   float distance = CastDistance(castPower);                   // 45 to 495 points
//   ...
//   CueClock cues;
//   CueTick t = cues.tick(ReelTuningFor(catchDifficulty), rng); // a new cue, a cue run out
//   if (t.missed) line.lose(ReelTuningFor(catchDifficulty).missLoss);
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/display/Transform.h"

namespace game {

enum class SwipeDir { None, Left, Right, Up, Down };
std::string_view swipeName(SwipeDir d);  // "none", "left", "right", "up", "down"

// A finger counts as moved once it is more than this many points from where it began.
inline constexpr float kSwipeSlack = 25;
// The direction from the touch's start to where it is now; horizontal movement
// wins over vertical; inside the slack box the previous direction stays.
SwipeDir MeasureSwipe(engine::Point start, engine::Point now, SwipeDir previous);

// A touch on the pond: where it began, where it is, how long it has lasted, the
// way it has moved. `clear` is true from its end until the next one begins.
struct PondTouch {
    bool clear = true;
    int held = 0;
    engine::Point start, now;
    SwipeDir swipe = SwipeDir::None;

    void began(engine::Point p) {
        clear = false;
        held = 0;
        start = now = p;
    }
    void moved(engine::Point p) { now = p; }
    void measure() { swipe = MeasureSwipe(start, now, swipe); }
};

// A held touch charges the bar from its 26th frame on.
inline constexpr int kChargeAfterFrames = 25;

// The cast bar, counted in hundredths so a full bar is exactly 1.
class CastCharge {
public:
    // One frame of charging: a bar that is not shown appears empty, then grows by
    // 0.01. Answers the value it now shows, at most 1. A bar that was already full
    // before this frame empties after showing 1, to fill again from the next frame.
    double charge();
    bool shown() const { return shown_; }
    double value() const { return hundredths_ / 100.0; }
    void clear() {
        shown_ = false;
        hundredths_ = 0;
    }

private:
    bool shown_ = false;
    int hundredths_ = 0;
};

// (power + 0.1) x 450 points from the hero: 45 without a charge, 495 at a full bar.
double CastDistance(double castPower);

// The push of a steering swipe, in newtons at the bait's centre: 0.01 plus 0.001
// for every frame the touch was held, in the swipe's direction. Nothing for None.
engine::Point SteerForce(SwipeDir dir, int heldFrames);

// The fishing line. A line is either breakable, with a strength that every
// steering swipe, reel swipe and missed cue wears down (the last cost may take it
// below 0), or unbreakable: it costs nothing and never snaps.
struct FishingLine {
    static constexpr double kFresh = 100;
    double strength = kFresh;
    bool unbreakable = false;

    void lose(double amount) {
        if (!unbreakable) strength -= amount;
    }
    bool snapped() const { return !unbreakable && strength <= 0; }
    // "Line : 100 %", or "Line : Op" for an unbreakable line.
    std::string label() const;
};

// Line costs.
inline constexpr double kSteerCost = 5;
inline constexpr double kMatchCost = 5;
inline constexpr double kWrongCost = 10;

// How a catch fights, by its difficulty (1 easiest to 5).
struct ReelTuning {
    int cueFrames;      // frames a cue lasts
    double missLoss;    // line lost when a cue runs out
    double pullAcross;  // share of (hero x + bait x) a pull takes off the bait's x
    double pullUp;      // the same for y
};
// Difficulties outside 1 to 5 take the nearer end.
const ReelTuning& ReelTuningFor(int difficulty);

// The cue being shown and how long it has been up (CT, in frames).
struct CueTick {
    bool newCue = false;  // a direction was drawn this frame
    bool missed = false;  // the cue ran out this frame: its loss is due
};
class CueClock {
public:
    // One frame: with CT at 0 a direction is drawn (each of the four equally
    // likely); CT grows, and on reaching the tuning's frames the cue has run out
    // and CT goes back to 0, so the next frame draws a fresh one.
    CueTick tick(const ReelTuning& tuning, engine::Random& rng);
    // A pull starts the next cue from scratch.
    void restart() { ct_ = 0; }
    void hook() {
        ct_ = 0;
        cue_ = SwipeDir::None;
    }
    SwipeDir cue() const { return cue_; }
    int CT() const { return ct_; }

private:
    int ct_ = 0;
    SwipeDir cue_ = SwipeDir::None;
};

// What the cue shows.
struct CueLook {
    const char* image;
    const char* text;
};
CueLook cueLook(SwipeDir cue);

enum class ReelSwipe { None, Match, Wrong };
// A release while reeling: nothing without a direction.
ReelSwipe JudgeReelSwipe(SwipeDir swipe, SwipeDir cue);

// Where a matching swipe pulls the bait: the sums of the hero's and the bait's
// coordinates (from the screen's top-left) scaled by the tuning's factors come
// off the bait's own, so each pull takes it left and up toward the shore.
engine::Point PullTarget(engine::Point bait, engine::Point hero, const ReelTuning& tuning);

}  // namespace game
