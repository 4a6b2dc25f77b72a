/*
 * Runs the fishing lesson as a chain of phases. Once Vero has walked up, TutorialControl runs each
 * frame and moves phase_ on when the typed lines finish, the line snaps or the fish is landed;
 * enterPhase then does the work of the new phase. phase_ tells how far the lesson has come, while
 * state_ decides what releasing a touch does: cast, steer, reel or nothing. The first cast uses a
 * breakable line that must snap before the fish swims in. The second is unbreakable, and landing
 * the fish ends the lesson.
 */
#include "game/scenes/fishing/FishTutorialScene.h"

#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"
#include "game/scenes/fishing/FishingCalls.h"

namespace game {
namespace {

constexpr double kVeroComesAfterMs = 2000;
constexpr float kVeroFrom = 100, kVeroTo = 40;  // points left of the hero
constexpr float kFishStartX = static_cast<float>(W + 400), kFishX = static_cast<float>(W);
constexpr double kFishSwimMs = 5000;
constexpr double kHintMs = 10000;
constexpr double kStandUpMs = 2000;
constexpr double kPullPoseMs = 400;
constexpr float kTutorialSinkGravity = 0.03f;
constexpr float kHookOffset = 15;
constexpr float kHeroCatchRadius = 50;
constexpr float kHintSize = 12, kHintWidth = 420;

const char* const kCastHint = "Touch and hold your screen to alter the strength of your cast.";
const char* const kGuideHint =
    "You can help guide your bait to your target's mouth by swiping on the screen: left, right, up, and down. The "
    "bigger the swipe the farther the distance.";
const char* const kLineHint =
    "Everytime you force a move you lose line strength, when it reaches 0 the line snaps and you lose a turn. Go "
    "ahead and wiggle around until the line snaps";

// Compares the enum's number, so the order of TutorialPhase's values matters: adding or moving one
// can change in which phases the line may snap.
bool numberBelowNine(TutorialPhase p) { return static_cast<int>(p) < 9; }

// Lives outside the scene, so a scene created later in the same process finds the flag as the last
// one left it.
bool settingsRead = false;
// Once a process: a test is a process of its own.
const GameStateReset kSettingsReset([] { settingsRead = false; });

}  // namespace

FishTutorialScene::FishTutorialScene() = default;
FishTutorialScene::~FishTutorialScene() = default;

void FishTutorialScene::create() {
    FishingStage::readSettingsOnce(settingsRead);
    stage_ = std::make_unique<FishingStage>(engine(), view);
    stage_->startMusic();
    Initialize();
}

void FishTutorialScene::destroy() {
    // The three frame callbacks capture this, so none may run once the scene is gone.
    control_.cancel();
    hold_.cancel();
    reel_.cancel();
}

void FishTutorialScene::Initialize() {
    stage_->applyVolume();
    stage_->buildPond(0.5f, false);
    WalkToShore();
    // The lesson starts only when the property reads "false"; with another value the hero walks to
    // the shore and no touch listener is set up.
    if (propertyBag.getProperty("Seen Fishing Tutorial") == "false")
        stage_->later(kVeroComesAfterMs, [this] { VeroArrives(); });
}

void FishTutorialScene::WalkToShore() {
    stage_->walkHeroToShore([this] { stage_->heroShow("Jump", 1, false); });
}

void FishTutorialScene::VeroArrives() {
    // Without this look the lesson does not begin, because TutorialControl is added when the walk
    // ends.
    const SpriteSet* set = LoadAnim.find("skin_tiny");
    if (!set) {
        engine::Log::line("fishing: Vero's look skin_tiny is not loaded");
        return;
    }
    vero_ = makeSprite(stage_->HeroLayer, *set);
    vero_->setPosition(stage_->hero->x() - kVeroFrom, stage_->hero->y());
    vero_->setSequence("WalkRight");
    vero_->play();
    engine::TransitionParams p;
    p.time = kWalkMs;
    p.x = stage_->hero->x() - kVeroTo;
    p.onComplete = [this] {
        vero_->setSequence("WalkDown");
        vero_->setFrame(1);
        vero_->pause();
        phase_ = TutorialPhase::Welcome;
        FishTutorial(stage_->FishingHud, TutorialStep::Welcome);
        control_ = engine().frames().add([this](const engine::FrameEvent&) { TutorialControl(); });
    };
    stage_->tween(vero_, p);
}

void FishTutorialScene::TutorialControl() {
    // No value counts as unfinished. The answer is read once, so lines queued further down do not
    // change it within this frame.
    const bool finished = TypeText().Finished.value_or(false);
    // 1.
    if (phase_ == TutorialPhase::Win) {
        reel_.cancel();
        stage_->cancelDelayed();
        touch_.held = 0;
        stage_->playSound(systemSound.Caught);
        stage_->removeTapScreen();
        // With the tap screen gone, the finger's release may not arrive here; the flag makes
        // IsStillTouching cancel itself on its next run.
        touch_.clear = true;
        stage_->heroShow("Jump", 1, true);
        phase_ = TutorialPhase::Waiting;
        FishTutorial(stage_->FishingHud, TutorialStep::Farewell);
        // Going on with finished still true from earlier lines would pass step 2 in this same
        // frame and end the lesson before the farewell is read.
        return;  // the farewell's lines have only just been queued
    }
    // 2.
    if (phase_ == TutorialPhase::Waiting && finished) {
        // The phase moves on and the callback stops before the reward, so the skin is added once.
        phase_ = TutorialPhase::Done;
        control_.cancel();
        propertyBag.setProperty("Seen Fishing Tutorial", "true");
        propertyBag.SaveToFile();
        PlayerData.ArmorSkins.push_back(SkinRecord{"Dud"});
        saveTable(PlayerData, "PlayerData.json");
        ExitFishing();
        return;
    }
    // 3, 4.
    if (stage_->StrengthDisplay && line_) stage_->showLine(line_->label());
    // The fish lost its body when it was hooked, so it has to be carried along with the bait by
    // hand.
    if (reelingIn_ && stage_->Bait) reelingIn_->setPosition(stage_->Bait->x(), stage_->Bait->y());
    // 5. The first line gives out: only an unbreakable one never does.
    if (line_ && numberBelowNine(phase_) && line_->snapped()) phase_ = TutorialPhase::Snapped;
    // 6.
    if (finished) {
        // The phases listed here lead to phases that are not listed, so a finished flag that stays
        // true for many frames moves the lesson one step, not several.
        switch (phase_) {
            case TutorialPhase::Welcome: phase_ = TutorialPhase::Ready; break;
            case TutorialPhase::AfterSnap: phase_ = TutorialPhase::FishComes; break;
            case TutorialPhase::FishArrived: phase_ = TutorialPhase::SecondReady; break;
            case TutorialPhase::Hooked:
                phase_ = TutorialPhase::Reeling;
                state_ = FishState::Reel;
                reel_ = engine().frames().add([this](const engine::FrameEvent&) { ReelControl(); });
                break;
            default: break;
        }
    }
    // 7.
    enterPhase();
}

// Called every frame. The phases handled here leave phase_ at a value without a case, so their
// work runs once. When the welcome's lines finish, phase_ goes from Welcome through Ready to Idle
// within one frame.
void FishTutorialScene::enterPhase() {
    switch (phase_) {
        case TutorialPhase::Ready:
            // This tap screen serves both casts and stays until the fish is landed; in between,
            // touches are turned off through state_ alone.
            stage_->makeTapScreen([this](engine::TouchEvent& e) { return FishingTouchControls(e); });
            state_ = FishState::Cast;
            stage_->showInfo(kCastHint, kHintSize, 1, kHintWidth);
            phase_ = TutorialPhase::Idle;
            break;
        case TutorialPhase::FirstCast:
            stage_->showInfo(kGuideHint, kHintSize, 1, kHintWidth);
            // The second hint replaces the first after 10 seconds and goes after 10 more. If the
            // line snaps earlier, the cancelDelayed in snapLine ends the chain.
            stage_->later(kHintMs, [this] {
                stage_->showInfo(kLineHint, kHintSize, 1, kHintWidth);
                stage_->later(kHintMs, [this] { stage_->removeInfo(); });
            });
            phase_ = TutorialPhase::Idle;
            break;
        case TutorialPhase::Snapped: snapLine(); break;
        case TutorialPhase::FishComes:
            state_ = FishState::None;  // touches do nothing until the fish is there
            makeFish();
            phase_ = TutorialPhase::Idle;
            break;
        case TutorialPhase::SecondReady:
            state_ = FishState::Cast;
            phase_ = TutorialPhase::SecondCast;
            break;
        default: break;
    }
}

void FishTutorialScene::snapLine() {
    stage_->removeBait();
    stage_->removeLine();
    // Without a line, TutorialControl skips its label and snap checks until the next cast makes a
    // new one.
    line_.reset();
    // Has to come before the stand-up timer below is queued, or it would cancel that one too.
    stage_->cancelDelayed();
    stage_->removeInfo();
    state_ = FishState::None;
    stage_->heroFall();
    stage_->playSound(systemSound.Floor);
    phase_ = TutorialPhase::AfterSnap;
    FishTutorial(stage_->FishingHud, TutorialStep::AfterSnap);
    stage_->later(kStandUpMs, [this] {
        stage_->heroStand();
        stage_->heroShow("Jump", 1, false);
    });
}

void FishTutorialScene::makeFish() {
    fish_ = stage_->makeFish(stage_->PondLayer, "Blue Fish");
    fish_->setPosition(kFishStartX, static_cast<float>(H));
    engine::BodyDef def;
    // A kinematic body is not moved by gravity, so the fish keeps to the path of its tween.
    def.type = engine::BodyType::Kinematic;
    // The mouth, on the side the fish faces (the sheet faces left).
    def.fixtures = {engine::FixtureDef::polygon({{-15, -5}, {-5, -5}, {-5, 5}, {-15, 5}}).sensor()};
    // Collision learns what the bait touched from this owner; a contact without a PondPiece is
    // ignored there.
    def.owner = fishPiece_;
    if (!stage_->physics().addBody(fish_, def)) engine::Log::line("fishing: the lesson's fish has no mouth");
    engine::TransitionParams p;
    p.time = kFishSwimMs;
    p.x = kFishX;
    p.onComplete = [this] {
        phase_ = TutorialPhase::FishArrived;
        FishTutorial(stage_->FishingHud, TutorialStep::FishArrived);
    };
    stage_->tween(fish_, p);
}

void FishTutorialScene::ExitFishing() {
    touch_.clear = true;
    control_.cancel();
    GoHome();
    engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
}

// --- Touches and the casts ---

bool FishTutorialScene::FishingTouchControls(engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began:
            touch_.began({e.x, e.y});
            // A new touch can begin before IsStillTouching has noticed the end of the last one. A
            // second callback would then count held twice a frame.
            if (!hold_.active()) hold_ = engine().frames().add([this](const engine::FrameEvent&) { IsStillTouching(); });
            break;
        case engine::TouchPhase::Moved: touch_.moved({e.x, e.y}); break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            // A cancelled touch counts as a release, so it casts, steers or reels as well.
            touch_.clear = true;
            switch (state_) {
                case FishState::Cast: cast(); break;
                case FishState::Searching: steer(); break;
                case FishState::Reel: reelSwipe(); break;
                default: break;
            }
            // began leaves the swipe alone and MeasureSwipe keeps the previous direction inside
            // the slack, so without this a still touch would repeat the last swipe.
            touch_.swipe = SwipeDir::None;
            break;
    }
    return true;
}

void FishTutorialScene::IsStillTouching() {
    // The bar stays up until the bait meets the water.
    if (touch_.clear) {
        hold_.cancel();
        return;
    }
    stage_->keepBaitOnLine();
    ++touch_.held;
    if (touch_.held > kChargeAfterFrames && state_ == FishState::Cast) {
        stage_->heroShow("Cast", 1, false);
        // The splash removes the bar from the stage, so the next cast starts charging from empty
        // instead of from where the last one stopped.
        if (!stage_->CastBar) bar_.clear();
        castPower_ = bar_.charge();
        stage_->showCastBar(bar_.value());
    } else {
        touch_.measure();
    }
}

void FishTutorialScene::cast() {
    state_ = FishState::Searching;
    // A touch held for 50 frames charges on frames 26 to 50, which makes 0.25, and the bait flies
    // (0.25 + 0.1) x 450 = 157.5 points.
    const double distance = CastDistance(castPower_);
    stage_->playSound(systemSound.CastRod);
    stage_->heroPlay("Cast");
    CastBait(distance);
}

void FishTutorialScene::CastBait(double distance) {
    const bool second = phase_ == TutorialPhase::SecondCast;
    // The splash also left the weak sinking gravity in force, which would otherwise act on the new
    // bait in flight.
    if (second) {
        // The first splash took the water's line away.
        stage_->physics().setGravity(0, kFallGravity);
        stage_->restoreWaterBody();
    }
    // Lets the new bait make a splash of its own; the flag keeps it to one per cast.
    splashed_ = false;
    stage_->makeBait(stage_->hero->x() + static_cast<float>(distance), stage_->hero->y() - kCastHeight,
                     [this](const engine::CollisionEvent& e) { Collision(e); });
    // A following cast too short to charge then flies the minimum of 45 points.
    castPower_ = 0;
    line_ = FishingLine{FishingLine::kFresh, second};
    stage_->showLine(line_->label());
    // The second cast keeps its phase, so the steering hints are not shown again.
    if (!second) phase_ = TutorialPhase::FirstCast;
}

void FishTutorialScene::steer() {
    if (touch_.swipe == SwipeDir::None) return;
    stage_->heroPlay("Pull");
    engine::BodyPtr bait = stage_->baitBody();
    if (bait) {
        stage_->pushBait(SteerForce(touch_.swipe, touch_.held), bait->getLinearVelocity().y,
                         [this] { stage_->heroShowFrameOnePaused(); });
    }
    // At 5 a swipe, the twentieth brings a fresh line from 100 to 0, and TutorialControl finds it
    // snapped on its next run.
    if (line_) line_->lose(kSteerCost);  // an unbreakable line loses nothing
}

void FishTutorialScene::reelSwipe() {
    if (touch_.swipe == SwipeDir::None) return;
    stage_->heroPlay("Pull");
    stage_->later(kPullPoseMs, [this] { stage_->heroShowFrameOnePaused(); });
    // A match only sets the state; ReelControl pulls on its next run and returns to Reel. Releases
    // during ReelIn do nothing, so a match gives one pull. A wrong swipe costs the line nothing in
    // the lesson.
    if (JudgeReelSwipe(touch_.swipe, cues_.cue()) == ReelSwipe::Match) {
        state_ = FishState::ReelIn;
        stage_->playSound(systemSound.Equip);
    } else {
        stage_->playSound(systemSound.Error);
    }
}

// --- Contacts ---

void FishTutorialScene::Collision(const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began) return;
    auto piece = e.otherOwner<PondPiece>();
    if (!piece) return;
    switch (piece->Type) {
        case PieceType::Water:
            if (splashed_) return;
            // Set at once, while the work waits 1 ms: further contacts in the gap queue nothing,
            // and bodies are changed outside the contact callback.
            splashed_ = true;
            stage_->later(1, [this] { baitMeetsWater(); });
            break;
        case PieceType::Fish:
            if (hookTaken_) return;
            hookTaken_ = true;
            state_ = FishState::None;
            // Comes before hook is queued, or hook would be cancelled with the rest.
            stage_->cancelDelayed();
            stage_->later(1, [this] { hook(); });
            break;
        case PieceType::Win:
            if (landed_) return;
            landed_ = true;
            // Stops both the releases and ReelControl's cues and pulls until TutorialControl
            // handles the win.
            state_ = FishState::Win;
            stage_->later(1, [this] {
                stage_->removeBait();
                if (fish_) fish_->removeSelf();
                // Keeps TutorialControl from moving a fish that has been removed.
                reelingIn_.reset();
                stage_->removeCue();
                stage_->removeLine();
                phase_ = TutorialPhase::Win;
            });
            break;
        case PieceType::Item: break;
    }
}

void FishTutorialScene::baitMeetsWater() {
    stage_->playSound(systemSound.Plop);
    stage_->splash();
    stage_->removeCastBar();
    stage_->removeWaterBody();
    stage_->physics().setGravity(0, kTutorialSinkGravity);
    // Gravity changes only the acceleration, so without this the bait would carry its falling
    // speed into the water.
    if (engine::BodyPtr b = stage_->baitBody()) b->setLinearVelocity(0, 0);
}

void FishTutorialScene::hook() {
    // This runs after a delay, so the bait or the fish may be gone by now.
    if (!stage_->Bait || !fish_) return;
    // The mouth spans 5 to 15 points left of the fish's centre, so an offset of 15 puts its outer
    // edge on the bait.
    fish_->setPosition(stage_->Bait->x() + kHookOffset, stage_->Bait->y());
    // Both go into the same layer, so the bait's x and y can be copied straight onto the fish.
    stage_->HeroLayer->insert(stage_->Bait);
    stage_->HeroLayer->insert(fish_);
    stage_->physics().setGravity(0, 0);
    if (engine::BodyPtr b = stage_->baitBody()) b->setLinearVelocity(0, 0);
    stage_->giveHeroCatchCircle(kHeroCatchRadius);
    reelingIn_ = fish_;
    stage_->physics().removeBody(*fish_);
    // state_ is still None, so swipes do nothing until the text has finished and TutorialControl
    // starts the reeling.
    phase_ = TutorialPhase::Hooked;
    FishTutorial(stage_->FishingHud, TutorialStep::Hooked);
}

void FishTutorialScene::ReelControl() {
    stage_->removeCastBar();
    if (!stage_->Bait) return;
    if (state_ == FishState::Reel) {
        // The tick's missed flag is not used, so a cue that runs out costs nothing in the lesson
        // and the next frame draws another.
        if (cues_.tick(kTutorialReel, engine().random()).newCue) stage_->showCue(cues_.cue());
    } else if (state_ == FishState::ReelIn) {
        // Puts the count back to 0, so the first frame back in Reel draws a new cue instead of
        // continuing the answered one.
        cues_.restart();
        stage_->removeCue();
        const engine::Point hero{stage_->hero->x(), stage_->hero->y()};
        stage_->pullBait(PullTarget({stage_->Bait->x(), stage_->Bait->y()}, hero, kTutorialReel));
        state_ = FishState::Reel;
    }
}

}  // namespace game
