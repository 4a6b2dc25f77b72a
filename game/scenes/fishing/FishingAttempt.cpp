/*
 * Runs an attempt as a state machine fed by touches, frames and contacts, answering with small
 * records the caller acts on. A release turns Cast into Searching, a hook contact parks the state
 * at None until hooked() starts the cues, and a matching swipe passes through ReelIn for one
 * reelFrame() before cues resume. The touch is shared: a method that raises its clear flag makes
 * the next holdFrame() drop the bar and stop.
 */
#include "game/scenes/fishing/FishingAttempt.h"

namespace game {

std::string_view fishStateName(FishState s) {
    switch (s) {
        case FishState::None: return "None";
        case FishState::Setup: return "Setup";
        case FishState::Cast: return "Cast";
        case FishState::Searching: return "Searching";
        case FishState::Reel: return "Reel";
        case FishState::ReelIn: return "ReelIn";
        case FishState::Win: return "Win";
    }
    return "None";
}

// Starting from 4, three calls answer true and the fourth, reaching 0, answers false. The state
// stays as it was for the caller to set.
bool FishingAttempt::fail() {
    --attempts_;
    touch_.clear = true;
    return attempts_ > 0;
}

void FishingAttempt::touchBegan(engine::Point p) { touch_.began(p); }

Release FishingAttempt::touchEnded() {
    touch_.clear = true;
    Release r;
    // Copied first, because settle() and the end of this function both wipe the swipe.
    r.dir = touch_.swipe;
    r.held = touch_.held;
    switch (state_) {
        case FishState::Cast:
            r.kind = Release::Kind::Cast;
            state_ = FishState::Searching;
            r.distance = CastDistance(castPower_);
            // Zeroed after use, or a later touch too short to charge the bar would cast with this
            // power again.
            castPower_ = 0;
            line_ = FishingLine{};
            break;
        case FishState::Searching:
            // Every release while searching wears the line, a swipe or not.
            r.kind = Release::Kind::Steer;
            line_.lose(kSteerCost);
            if (line_.snapped()) {
                r.snapped = true;
                settle();
            }
            break;
        case FishState::Reel:
            r.kind = Release::Kind::ReelSwipe;
            r.judged = JudgeReelSwipe(touch_.swipe, cues_.cue());
            if (r.judged == ReelSwipe::Match) {
                // If this cost uses up the line, reelFrame() finds the snap before it looks at
                // ReelIn, so the swipe pulls nothing.
                line_.lose(kMatchCost);
                state_ = FishState::ReelIn;
            } else if (r.judged == ReelSwipe::Wrong) {
                line_.lose(kWrongCost);  // the cue keeps running
            }
            break;
        default: break;
    }
    touch_.swipe = SwipeDir::None;
    return r;
}

HoldFrame FishingAttempt::holdFrame() {
    HoldFrame f;
    if (touch_.clear) {
        bar_.clear();
        f.stopped = true;
        return f;
    }
    ++touch_.held;
    if (touch_.held > kChargeAfterFrames && state_ == FishState::Cast) {
        castPower_ = bar_.charge();
        f.charging = true;
        f.bar = bar_.value();
    } else if (state_ == FishState::Searching || state_ == FishState::Reel) {
        touch_.measure();
    }
    return f;
}

bool FishingAttempt::hookContact() {
    if (state_ != FishState::Searching) return false;
    state_ = FishState::None;  // a second contact in the same step hooks nothing
    return true;
}

void FishingAttempt::hooked() {
    state_ = FishState::Reel;
    cues_.hook();
}

bool FishingAttempt::landingContact() {
    if (state_ != FishState::Reel && state_ != FishState::ReelIn) return false;
    state_ = FishState::Win;
    return true;
}

ReelFrame FishingAttempt::reelFrame(const ReelTuning& tuning, engine::Random& rng) {
    ReelFrame f;
    if (line_.snapped()) {
        f.snapped = true;
        settle();
        return f;
    }
    if (state_ == FishState::Reel) {
        f.cue = cues_.tick(tuning, rng);
        if (f.cue.missed) line_.lose(tuning.missLoss);
    } else if (state_ == FishState::ReelIn) {
        // The cue clock starts over before Reel returns, so the next frame ticks a fresh wait.
        cues_.restart();
        f.pull = true;
        state_ = FishState::Reel;
    }
    return f;
}

void FishingAttempt::settle() {
    state_ = FishState::None;
    touch_.swipe = SwipeDir::None;
    touch_.clear = true;
}

}  // namespace game
