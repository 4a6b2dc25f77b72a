#pragma once
// The rules of the pond's rounds and attempts, apart from the screen: the
// attempt state (`FishState`), the touch on the pond, the cast bar, the line and
// the reel's cues. The scene feeds it touches, frames and contacts and carries
// out what each answer asks for (sounds, the bait, the hero's poses, labels):
//
//   attempt.startRound();  attempt.poolReady();        // 4 attempts, "Cast"
//   attempt.touchBegan(p);                              // every frame while held:
//   HoldFrame h = attempt.holdFrame();                  //   the bar charges after 25 frames
//   Release r = attempt.touchEnded();                   // Cast: r.distance; Steer: r.dir...
//   if (attempt.hookContact()) later(1, [&] { attempt.hooked(); });
//   ReelFrame f = attempt.reelFrame(ReelTuningFor(catchDifficulty), rng);
//   if (attempt.landingContact()) ...                   // "Win"
//   if (attempt.fail()) attempt.readyNext(); else attempt.showMenu();
#include <string_view>

#include "engine/core/Random.h"
#include "engine/display/Transform.h"
#include "game/scenes/fishing/CastAndReel.h"

namespace game {

enum class FishState {
    None,       // nothing to do: before the first round menu, from a hook contact until
                // reeling starts, from a landing or a snapped line until the next step
    Setup,      // the round menu shows
    Cast,       // ready to cast
    Searching,  // the bait is out and nothing is hooked
    Reel,       // a catch is hooked and cues run
    ReelIn,     // a matching swipe was made; the pull runs on the next frame
    Win,        // the catch has reached the hero; the landing is pending
};
std::string_view fishStateName(FishState s);

inline constexpr int kAttemptsPerRound = 4;

// What a release of a touch on the pond does.
struct Release {
    enum class Kind { Nothing, Cast, Steer, ReelSwipe };
    Kind kind = Kind::Nothing;
    SwipeDir dir = SwipeDir::None;  // the swipe that was made (Steer, ReelSwipe)
    int held = 0;                   // frames the touch lasted
    double distance = 0;            // Cast: points from the hero
    ReelSwipe judged = ReelSwipe::None;
    bool snapped = false;           // Steer: that release used up the line
};

// One frame of a touch being held.
struct HoldFrame {
    bool stopped = false;   // the touch has ended: the per-frame hold stops, the bar goes
    bool charging = false;  // the bar grew this frame
    double bar = 0;         // the value it shows
};

// One frame of reeling.
struct ReelFrame {
    bool snapped = false;  // the line had given out: the attempt ends
    CueTick cue;           // a cue drawn or run out
    bool pull = false;     // a matching swipe pulls now
};

class FishingAttempt {
public:
    // The round.
    void showMenu() { state_ = FishState::Setup; }
    void startRound() { attempts_ = kAttemptsPerRound; }
    void poolReady() { state_ = FishState::Cast; }
    // Counts the attempt that ended; answers whether the round has more.
    bool fail();
    void readyNext() { state_ = FishState::Cast; }

    // Touches on the pond.
    void touchBegan(engine::Point p);
    void touchMoved(engine::Point p) { touch_.moved(p); }
    Release touchEnded();
    HoldFrame holdFrame();

    // Contacts of the bait (the scene makes the body changes 1 ms later).
    bool hookContact();   // with a pool object while searching: "None"
    void hooked();        // the catch is on the line: "Reel"
    bool landingContact();  // with the hero while reeling: "Win"
    ReelFrame reelFrame(const ReelTuning& tuning, engine::Random& rng);

    // Ends of an attempt before its count: a landing, a snapped line.
    void landed() { settle(); }
    void snapped() { settle(); }
    // The scene is left: a touch still held lets go.
    void leave() { settle(); }

    FishState state() const { return state_; }
    int attempts() const { return attempts_; }
    bool clear() const { return touch_.clear; }
    int held() const { return touch_.held; }
    engine::Point touchStart() const { return touch_.start; }
    engine::Point touchNow() const { return touch_.now; }
    SwipeDir swipe() const { return touch_.swipe; }
    SwipeDir cue() const { return cues_.cue(); }
    int cueFrames() const { return cues_.CT(); }
    double castPower() const { return castPower_; }
    bool barShown() const { return bar_.shown(); }
    const FishingLine& line() const { return line_; }

private:
    void settle();

    FishState state_ = FishState::None;
    int attempts_ = 0;
    PondTouch touch_;
    CastCharge bar_;
    double castPower_ = 0;
    FishingLine line_;
    CueClock cues_;
};

}  // namespace game
