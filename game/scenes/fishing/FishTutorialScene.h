#pragma once
// The scene "fish", the fishing lesson, played once: at the pond Vero walks up
// and talks the hero through a first cast whose line snaps, then a second with
// an unbreakable line onto the one blue fish, which the hero reels in. At the end
// the hero owns the "Dud" look, "Seen Fishing Tutorial" is "true" and the world
// goes back to the camp.
//
//   create()          the pond (water half clear), the walk to the shore, Vero 2 s later
//   TutorialControl   every frame from Vero's arrival: the phases below
//
//   1 Vero's welcome -> 2 the tap screen, "Cast" -> 3 the first cast, the hints ->
//   4 the line snaps -> 5 Vero again -> 6 the fish swims up -> 7 Vero hands over
//   the unbreakable line -> 8 "Cast" -> 9 the second cast -> 10 hooked, Vero on the
//   cues -> 11 reeling -> win -> waiting (Vero's farewell) -> 9999 saved, home.
//   0 waits for the player or an event.
#include <memory>
#include <optional>

#include "engine/scene/SceneManager.h"
#include "game/scenes/fishing/CastAndReel.h"
#include "game/scenes/fishing/FishingAttempt.h"
#include "game/scenes/fishing/FishingStage.h"

namespace game {

enum class TutorialPhase {
    Idle = 0,
    Welcome = 1,
    Ready = 2,
    FirstCast = 3,
    Snapped = 4,
    AfterSnap = 5,
    FishComes = 6,
    FishArrived = 7,
    SecondReady = 8,
    SecondCast = 9,
    Hooked = 10,
    Reeling = 11,
    Win = 100,      // a text, not a step number, in the lesson's own words
    Waiting = 101,  // likewise
    Done = 9999,
};

// The lesson's reel: slow cues that cost nothing when missed, long pulls.
inline constexpr ReelTuning kTutorialReel{200, 0, 0.25, 0.1};

class FishTutorialScene : public engine::Scene {
public:
    FishTutorialScene();
    ~FishTutorialScene() override;

    void create() override;
    void destroy() override;

    TutorialPhase phase() const { return phase_; }
    FishState fishState() const { return state_; }
    const std::optional<FishingLine>& LineStrength() const { return line_; }
    const PondTouch& touch() const { return touch_; }
    SwipeDir cue() const { return cues_.cue(); }
    FishingStage& stage() { return *stage_; }
    const std::shared_ptr<engine::Sprite>& Fish() const { return fish_; }
    const std::shared_ptr<engine::Sprite>& Vero() const { return vero_; }
    bool hooked() const { return reelingIn_ != nullptr; }

private:
    void Initialize();
    void WalkToShore();
    void VeroArrives();
    void TutorialControl();
    void enterPhase();
    void snapLine();
    void makeFish();
    void ExitFishing();

    bool FishingTouchControls(engine::TouchEvent& e);
    void IsStillTouching();
    void cast();
    void CastBait(double distance);
    void steer();
    void reelSwipe();
    void Collision(const engine::CollisionEvent& e);
    void baitMeetsWater();
    void hook();
    void ReelControl();

    std::unique_ptr<FishingStage> stage_;
    TutorialPhase phase_ = TutorialPhase::Idle;
    FishState state_ = FishState::None;
    PondTouch touch_;
    CastCharge bar_;
    double castPower_ = 0;
    std::optional<FishingLine> line_;
    CueClock cues_;
    bool splashed_ = false, hookTaken_ = false, landed_ = false;
    std::shared_ptr<engine::Sprite> fish_, vero_, reelingIn_;
    std::shared_ptr<PondPiece> fishPiece_ = std::make_shared<PondPiece>(PieceType::Fish);
    engine::Subscription control_, hold_, reel_;
};

}  // namespace game
