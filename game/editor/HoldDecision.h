#pragma once
// The canvas's one gesture: a finger that stays still for a quarter of a second
// pans (or, on a placed tile, picks it up); one that moves first paints.
//
//   HoldDecision hold;
//   hold.start({e.x, e.y});                  // touch down
//   if (hold.fingerAt({e.x, e.y}) == HoldDecision::Verdict::Moved)   // every move event
//       paint = true;
//   if (hold.frame() == HoldDecision::Verdict::Held)                  // every frame
//       pan = true;
//
// The finger is measured against the point where it went down, in screen
// points, so the canvas's zoom and pan do not change what counts as a move. A
// move is seen the moment it is made, so the cell it reaches is painted too.
#include <cmath>

#include "engine/display/Transform.h"

namespace game {

class HoldDecision {
public:
    static constexpr int kHoldFrames = 15;     // ppTime
    static constexpr float kMoveLimit = 10;    // more than this on x or y is a move

    enum class Verdict { Waiting, Moved, Held };

    void start(engine::Point fingerDown) {
        down_ = finger_ = fingerDown;
        ppStart = 0;
        ppPanTime = 0;
        running_ = true;
    }
    // Moved when this move is the first to go past the limit.
    Verdict fingerAt(engine::Point p) {
        finger_ = p;
        if (!running_ || !movedPast()) return Verdict::Waiting;
        running_ = false;
        return Verdict::Moved;
    }
    void stop() { running_ = false; }
    bool running() const { return running_; }

    // One frame of the hold: Held on the frame it is complete.
    Verdict frame() {
        if (!running_) return Verdict::Waiting;
        ++ppStart;
        if (ppStart < kHoldFrames) return Verdict::Waiting;
        ppStart = 0;
        if (++ppPanTime != 1) return Verdict::Waiting;
        running_ = false;
        return Verdict::Held;
    }

    int ppStart = 0;    // frames counted toward the hold
    int ppPanTime = 0;  // holds completed in this touch

private:
    bool movedPast() const {
        return std::fabs(finger_.x - down_.x) > kMoveLimit || std::fabs(finger_.y - down_.y) > kMoveLimit;
    }
    engine::Point down_{}, finger_{};
    bool running_ = false;
};

}  // namespace game
