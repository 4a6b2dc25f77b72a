/*
 * Runs the pond scene from the walk to the shore through rounds of casting, reeling and rewards.
 * Touches and frames are fed to attempt_, which answers what happened, and the scene carries that
 * out on stage_. The bait's contacts lead from splash to hook to landing, and a snapped line or a
 * finished reward both go through Failure, which starts the next attempt or brings back the round
 * menu. The object on the hook is held in reelingIn_ and stays in pool_ until it is landed. Steps
 * that cancel delayed calls must do so before they queue their own.
 */
#include "game/scenes/fishing/ReelFishScene.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"
#include "game/scenes/fishing/FishingCalls.h"

namespace game {
namespace {

constexpr double kWaterFadeMs = 500;
constexpr double kPoolShowsAfterMs = 500;
constexpr double kNextAttemptMs = 1000;
constexpr double kRewardLineMs = 500;
constexpr double kWindAfterMs = 400;
constexpr float kHookOffset = 10;   // the catch hangs this far right of the bait when hooked...
constexpr float kReelOffset = 12;   // ...and this far while it is reeled in
constexpr float kHeroCatchRadius = 55;

bool settingsRead = false;
// Once a process: a test is a process of its own.
const GameStateReset kSettingsReset([] { settingsRead = false; });

}  // namespace

ReelFishScene::ReelFishScene() = default;
ReelFishScene::~ReelFishScene() = default;

// The stage comes first because the music, the pond and the hero are all reached through it.
void ReelFishScene::create() {
    FishingStage::readSettingsOnce(settingsRead);
    // 1, 2. Physics (gravity (0, 60) at 60 points to the metre) and the display tree.
    stage_ = std::make_unique<FishingStage>(engine(), view);
    // 3. Music.
    stage_->startMusic();
    // 4, 5: the sheets are built as the pond and the pool need them; the attempt starts empty.
    attempt_ = FishingAttempt{};
    pool_.clear();
    Initialize();
}

// The frame listeners and menu touches capture this scene, so they are stopped here. The flag is
// raised first, so that a reward wait sees the scene is going.
void ReelFishScene::destroy() {
    leaving_ = true;
    swim_.cancel();
    hold_.cancel();
    reel_.cancel();
    rewardWait_.cancel();
    weatherShow_.stop();
    menuScope_.cancelAll();
    if (prompt_) prompt_->remove();
}

void ReelFishScene::Initialize() {
    leaving_ = false;
    stage_->applyVolume();
    stage_->buildPond(1.f, true);
    stage_->makeTapScreen([this](engine::TouchEvent& e) { return FishingTouchControls(e); });
    // Rolled before the walk, since the menu and the resting pose shown on arrival both read
    // weather_.
    RollWeather();
    WalkToShore();
    // Runs from the start of the scene to its end, over an empty pool until the first round. A
    // hooked object is still in pool_ and is moved here too; ReelControl puts it back beside the
    // bait on each of its frames.
    swim_ = engine().frames().add([this](const engine::FrameEvent&) {
        // SwimControl: every object is held in the band, and a fish swims.
        for (const PoolObjectPtr& o : pool_) {
            const float x = o->view->x();
            if (const float held = holdInSwimBand(x); held != x) o->view->setX(held);
            if (o->Type != PieceType::Fish) continue;
            // The frame that picks a new swim only turns the fish; it moves from the next one on.
            // A step may end just outside the band, and the hold above corrects it a frame later.
            if (!o->swim.action) {
                o->swim = PickSwim(engine().random());
                o->view->setXScale(o->swim.facing());
            } else {
                o->view->setX(SwimStep(o->swim, o->view->x()));
            }
        }
    });
}

void ReelFishScene::RollWeather() {
    engine::Audio::get().stop(2);
    // The namespace is needed: inside this method the bare name finds the member, which takes no
    // generator.
    weather_ = game::RollWeather(engine().random());
    weatherShow_.start(*stage_, weather_, leaving_, engine().random());
}

void ReelFishScene::WalkToShore() {
    stage_->walkHeroToShore([this] {
        GameSetup();
        restingPose();
    });
    // The walk call makes the hero, so the circle can only be given after it. It is there during
    // the walk already, not just on arrival.
    stage_->giveHeroCatchCircle(kHeroCatchRadius);
}

void ReelFishScene::restingPose() {
    if (traitsOf(weather_).pose == RestingPose::ReadyWindPlaying) stage_->heroShow("Ready Wind", 1, true);
    else stage_->heroShow("Jump", 1, false);
}

// Reached on arrival and again when a round has no attempts left, so any menu still standing is
// removed first.
void ReelFishScene::GameSetup() {
    attempt_.showMenu();
    removeRoundMenu();
    const float x = static_cast<float>(W - 170), h = static_cast<float>(H);
    const engine::GroupPtr& hud = stage_->FishingHud;
    startLabel_ = stage_->text(hud, "Start Fishing", 16, x, h - 20);
    weatherLabel_ = stage_->text(hud, "Weather: " + std::string(weatherName(weather_)), 16, x, h + 10);
    exitLabel_ = stage_->text(hud, "Exit Fishing", 16, x, h + 100);
    auto area = [&](float y) {
        auto r = engine::Rect::create(hud, x, y, 100, 30);
        // The rectangle only catches touches and the label shows the words. Being invisible, it
        // has to be marked hit-testable.
        r->setVisible(false);
        r->setHitTestable(true);
        return r;
    };
    startButton_ = area(h - 20);
    exitButton_ = area(h + 100);
    menuScope_ += startButton_->addTouchListener([this](engine::TouchEvent& e) {
        // Only the start of a touch counts, so one tap cannot start two rounds as its later phases
        // come in.
        if (e.phase != engine::TouchPhase::Began) return true;
        stage_->playSound(systemSound.Beep);
        removeRoundMenu();
        StartRound();
        return true;
    });
    menuScope_ += exitButton_->addTouchListener([this](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        stage_->playSound(systemSound.Beep);
        ExitFishing();
        return true;
    });
}

// Works with no menu or half of one: empty pointers are skipped, and each is reset so that a
// second call finds nothing to remove.
void ReelFishScene::removeRoundMenu() {
    menuScope_.cancelAll();
    for (auto* t : {&startLabel_, &weatherLabel_, &exitLabel_}) {
        if (*t) (*t)->removeSelf();
        t->reset();
    }
    for (auto* r : {&startButton_, &exitButton_}) {
        if (*r) (*r)->removeSelf();
        r->reset();
    }
}

// The pool is swapped behind opaque water. The fade to alpha 1 ends at 500 ms and the objects are
// made then; at 1000 ms the labels appear and the water starts clearing, reaching 0.5 on a sunny
// day at 1500 ms.
void ReelFishScene::StartRound() {
    attempt_.startRound();
    const float clearTo = traitsOf(weather_).waterOpacity;
    engine::TransitionParams hide;
    hide.time = kWaterFadeMs;
    hide.alpha = 1.f;
    hide.onComplete = [this, clearTo] {
        SpawnPool();
        stage_->later(kPoolShowsAfterMs, [this, clearTo] {
            engine::TransitionParams show;
            show.time = kWaterFadeMs;
            show.alpha = clearTo;
            stage_->tween(stage_->water, show);
            Interface();
        });
    };
    stage_->tween(stage_->water, hide);
}

void ReelFishScene::SpawnPool() {
    // What was not caught in the last round is still on display, so the views go before the list
    // that holds them.
    for (const PoolObjectPtr& o : pool_) o->view->removeSelf();
    pool_.clear();
    reelingIn_.reset();
    for (const PoolEntry& e : game::RollPool(engine().random(), weather_, stage_->hero->x())) {
        auto obj = std::make_shared<PoolObject>(e);
        if (e.Type == PoolKind::Fish) {
            obj->view = stage_->makeFish(stage_->PondLayer, e.ItemName);
        } else {
            obj->view = engine::Image::create(stage_->PondLayer, e.image);
        }
        obj->view->setPosition(e.x, e.y);
        pool_.push_back(obj);
        giveBodyBack(obj);
    }
    // The bait, when there is one, stays in front of the pool.
    if (stage_->Bait) stage_->Bait->toFront();
    attempt_.poolReady();
}

// Can be called twice without harm: an object that has a body, or whose view is gone, is left
// alone. hasBody is set from the result, so a refused body can be tried again.
void ReelFishScene::giveBodyBack(const PoolObjectPtr& obj) {
    if (obj->hasBody || obj->view->removed()) return;
    engine::BodyDef def;
    // A fish swims where it is put; an item sinks to the floor while gravity pulls.
    def.type = obj->Type == PieceType::Fish ? engine::BodyType::Kinematic : engine::BodyType::Dynamic;
    def.owner = obj;
    obj->hasBody = stage_->physics().addBody(obj->view, def) != nullptr;
}

// The old labels are removed first, so this also serves to refresh the attempt count.
void ReelFishScene::Interface() {
    removeAttemptLabels();
    ShowAttempts = stage_->text(stage_->FishingHud, "Attempts: " + std::to_string(attempt_.attempts()), 16,
                                static_cast<float>(W + 170), static_cast<float>(H - 120));
    stage_->showInfo("Touch and hold screen to cast", 12, 0.25f);
}

void ReelFishScene::removeAttemptLabels() {
    if (ShowAttempts) ShowAttempts->removeSelf();
    ShowAttempts.reset();
    stage_->removeInfo();
}

// --- Touches and the cast ---

bool ReelFishScene::FishingTouchControls(engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began:
            attempt_.touchBegan({e.x, e.y});
            // One hold at a time: a touch that begins in the frame another ended takes it over.
            if (!hold_.active()) hold_ = engine().frames().add([this](const engine::FrameEvent&) { IsStillTouching(); });
            break;
        case engine::TouchPhase::Moved: attempt_.touchMoved({e.x, e.y}); break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            // A cancelled touch counts as a release. attempt_ decides what the release means from
            // the state of the attempt, so the same gesture may cast, steer or answer a reel cue.
            const Release r = attempt_.touchEnded();
            switch (r.kind) {
                case Release::Kind::Cast: cast(r); break;
                case Release::Kind::Steer: steer(r); break;
                case Release::Kind::ReelSwipe: reelSwipe(r); break;
                case Release::Kind::Nothing: break;
            }
            break;
        }
    }
    return true;
}

void ReelFishScene::IsStillTouching() {
    // The hold ends here, not in the touch handler: the listener runs holdFrame one last time,
    // clears the labels and bar, and cancels itself. Until then hold_ stays active, which is why a
    // new touch checks it.
    if (attempt_.clear()) {
        attempt_.holdFrame();
        removeAttemptLabels();
        stage_->removeCastBar();
        hold_.cancel();
        return;
    }
    stage_->keepBaitOnLine();
    const HoldFrame f = attempt_.holdFrame();
    if (f.charging) {
        removeAttemptLabels();
        stage_->heroShow("Cast", 1, false);
        stage_->showCastBar(f.bar);
    }
}

void ReelFishScene::cast(const Release& r) {
    removeAttemptLabels();
    stage_->playSound(systemSound.CastRod);
    stage_->heroPlay("Cast");
    // In wind the cast animation gives way to "Fish Wind" after 400 ms; in other weather it is
    // left alone.
    if (traitsOf(weather_).fishWind) stage_->later(kWindAfterMs, [this] { stage_->heroPlay("Fish Wind"); });
    CastBait(r.distance);
}

// The bait starts 100 points above the hero and `distance` to his right, then falls. With the hero
// at H - 100 that is H - 200, 140 points above the water line. Clearing splashed_ lets this cast
// make its own splash.
void ReelFishScene::CastBait(double distance) {
    splashed_ = false;
    stage_->makeBait(stage_->hero->x() + static_cast<float>(distance), stage_->hero->y() - kCastHeight,
                     [this](const engine::CollisionEvent& e) { Collision(e); });
    stage_->showLine(attempt_.line().label());
}

void ReelFishScene::steer(const Release& r) {
    stage_->heroPlay("Pull");
    stage_->playSound(systemSound.Pull);
    engine::BodyPtr bait = stage_->baitBody();
    // Read before the push, because the force changes it; pushBait gives this vertical speed back
    // to the bait when the push ends.
    const float vy = bait ? bait->getLinearVelocity().y : 0;
    if (r.dir != SwipeDir::None && bait) {
        stage_->pushBait(SteerForce(r.dir, r.held), vy, [this] {
            if (traitsOf(weather_).fishWind) stage_->heroPlay("Fish Wind");
            else stage_->heroShowFrameOnePaused();
        });
    }
    stage_->showLine(attempt_.line().label());
    // Comes last because snapLine removes the bait and the label that the lines above still use.
    if (r.snapped) snapLine(false);
}

void ReelFishScene::reelSwipe(const Release& r) {
    // A release with no direction is no answer to the cue, so it costs neither a pull nor an error
    // sound.
    if (r.dir == SwipeDir::None) return;
    stage_->heroPlay("Pull");
    stage_->later(kWindAfterMs, [this] { stage_->heroShowFrameOnePaused(); });
    stage_->playSound(r.judged == ReelSwipe::Match ? systemSound.Pull : systemSound.Error);
}

// --- Contacts ---

void ReelFishScene::Collision(const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began) return;
    auto piece = e.otherOwner<PondPiece>();
    if (!piece) return;
    switch (piece->Type) {
        case PieceType::Water:
            if (splashed_) return;
            splashed_ = true;
            stage_->later(1, [this] { baitMeetsWater(); });
            break;
        case PieceType::Fish:
        case PieceType::Item:
            if (!attempt_.hookContact()) return;
            // The cancelling must come before hook is queued, or it would drop that call as well.
            // The cast below is valid because Fish and Item are the types a PoolObject gives
            // itself.
            stage_->cancelDelayed();
            stage_->cancelTweens();
            stage_->later(1, [this, obj = std::static_pointer_cast<PoolObject>(piece)] { hook(obj); });
            break;
        case PieceType::Win:
            if (!attempt_.landingContact()) return;
            stage_->playSound(systemSound.Caught);
            stage_->later(1, [this] { land(); });
            break;
    }
}

void ReelFishScene::baitMeetsWater() {
    stage_->playSound(systemSound.Plop);
    stage_->splash();
    // The pool's bodies are taken out of the world for a frame, so nothing keeps
    // a contact from the fall.
    for (const PoolObjectPtr& o : pool_) {
        if (auto b = stage_->physics().bodyOf(*o->view)) {
            b->setActive(false);
            // Not `later`: a hook in the same moment cancels the delayed calls, and the pool would
            // stay without active bodies.
            stage_->laterAlways(1, [b] { b->setActive(true); });
        }
    }
    // With the line's body gone the bait can sink past it, slowly under 0.06 instead of 60.
    // Failure puts both back.
    stage_->removeWaterBody();
    stage_->physics().setGravity(0, kSinkGravity);
    // The water takes the fall: the bait sinks from the line instead of bouncing off it.
    if (engine::BodyPtr b = stage_->baitBody()) b->setLinearVelocity(0, 0);
}

void ReelFishScene::hook(const PoolObjectPtr& obj) {
    // A millisecond has passed since the contact, so the bait or the object may be gone by now.
    if (!stage_->Bait || obj->view->removed()) return;
    obj->view->setPosition(stage_->Bait->x() + kHookOffset, stage_->Bait->y());
    obj->view->setXScale(1);
    stage_->physics().setGravity(0, 0);
    if (engine::BodyPtr b = stage_->baitBody()) {
        b->setLinearVelocity(0, 0);
        // A sensor from now on: it passes through the pool on its way to the hero.
        b->setSensor(true);
        // Out of the world for a frame. laterAlways brings it back even if a snap cancels the
        // delayed calls meanwhile.
        b->setActive(false);
        stage_->laterAlways(1, [b] { b->setActive(true); });
    }
    reelingIn_ = obj;
    // From here ReelControl places the catch beside the bait by hand, so it needs no body.
    // Clearing hasBody lets giveBodyBack add one again if the line snaps.
    stage_->physics().removeBody(*obj->view);
    obj->hasBody = false;
    attempt_.hooked();
    reel_ = engine().frames().add([this](const engine::FrameEvent&) { ReelControl(); });
}

void ReelFishScene::ReelControl() {
    if (!reelingIn_ || !stage_->Bait) return;
    const ReelTuning& tuning = ReelTuningFor(reelingIn_->Difficulty);
    const ReelFrame f = attempt_.reelFrame(tuning, engine().random());
    // Checked before anything else is touched, since snapLine removes the bait that the rest of
    // the frame relies on.
    if (f.snapped) {
        snapLine(true);
        return;
    }
    // The bait is corrected first, so that the catch is placed beside where it really ends up.
    stage_->keepBaitOnLine();
    reelingIn_->view->setPosition(stage_->Bait->x() + kReelOffset, stage_->Bait->y());
    stage_->showLine(attempt_.line().label());
    stage_->removeCastBar();
    if (f.cue.newCue) stage_->showCue(attempt_.cue());
    // A pull uses up the cue on show. Its target is worked out from the bait, the hero and the
    // difficulty's tuning.
    if (f.pull) {
        stage_->removeCue();
        const engine::Point hero{stage_->hero->x(), stage_->hero->y()};
        stage_->pullBait(PullTarget({stage_->Bait->x(), stage_->Bait->y()}, hero, tuning));
    }
}

void ReelFishScene::land() {
    // A copy of the pointer keeps the object alive after it leaves pool_ and reelingIn_. Leaving
    // pool_ also stops the swim loop from moving a view that is removed below.
    PoolObjectPtr caught = reelingIn_;
    if (!caught) return;
    std::erase(pool_, caught);
    stage_->removeBait();
    Won(caught->ItemName);
    caught->view->removeSelf();
    stage_->removeCue();
    stage_->removeLine();
    reelingIn_.reset();
}

void ReelFishScene::snapLine(bool whileReeling) {
    if (whileReeling) {
        reel_.cancel();
        // A chest or a treasure drops back to the floor at once; a fish swims off
        // without a body until the next attempt.
        if (reelingIn_ && reelingIn_->Type == PieceType::Item) {
            giveBodyBack(reelingIn_);
            reelingIn_.reset();
        }
    }
    // Must stay ahead of Failure, whose delayed call starts the next attempt and would otherwise
    // be cancelled here.
    stage_->cancelDelayed();
    stage_->cancelTweens();
    attempt_.snapped();
    stage_->removeBait();
    stage_->removeLine();
    if (whileReeling) stage_->removeCue();
    stage_->heroFall();
    stage_->playSound(systemSound.Floor);
    Failure();
}

// Ends a won attempt as well as a lost one: RewardListener calls it once the reward text is done.
// The attempt is counted at once, while the pond is put back 1000 ms later.
void ReelFishScene::Failure() {
    const bool more = attempt_.fail();
    stage_->later(kNextAttemptMs, [this, more] {
        stage_->physics().setGravity(0, kFallGravity);
        stage_->restoreWaterBody();
        stage_->heroStand();
        restingPose();
        if (more) {
            // Set here only for a fish that broke free, as items got their body back in snapLine
            // and a landed catch has been let go.
            if (reelingIn_) giveBodyBack(reelingIn_);
            reelingIn_.reset();
            attempt_.readyNext();
            Interface();
        } else {
            // No body is needed: the next round's SpawnPool removes the whole pool.
            reelingIn_.reset();
            GameSetup();
        }
    });
}

// --- Catches and rewards ---

void ReelFishScene::Won(const std::string& name) {
    stage_->heroPlay("Jump");
    attempt_.landed();
    reel_.cancel();
    // Done before the reward line is queued below, which would be lost otherwise.
    stage_->cancelDelayed();
    stage_->cancelTweens();
    stage_->removeBait();
    stage_->removeLine();
    stage_->removeCue();
    // The wait below ends on the box's finished flag: no earlier dialogue may leave it set.
    ResetDialogue();
    // Granted and saved before any text is shown, so leaving during the dialogue does not lose the
    // catch.
    const CatchGrant g = GrantCatch(PlayerData, Compendium, name, engine().random());
    savePlayer();
    rewardWait_ = engine().frames().add([this](const engine::FrameEvent&) { RewardListener(); });
    // A locked chest waits for the player's choice; other catches show their line after 500 ms.
    // Either way the listener above waits for the text to finish.
    if (g.kind == CatchKind::LockedChest) showChestPrompt();
    else stage_->later(kRewardLineMs, [this, g] { showCatchLine(g); });
}

void ReelFishScene::showCatchLine(const CatchGrant& g) {
    if (g.granted) RewardedItem(stage_->FishingHud, g.name);
    else SayNarration(stage_->FishingHud, CatchNotGrantedLine(g));
}

void ReelFishScene::showChestPrompt() {
    prompt_ = std::make_unique<ChestPrompt>(
        *stage_, PlayerData.Gems, [this] { openLockedChest(); }, [this] { refuseLockedChest(); });
}

void ReelFishScene::openLockedChest() {
    // Without a gem the prompt stays up, so the player can still refuse the chest.
    if (PlayerData.Gems <= 0) {
        stage_->playSound(systemSound.Error);
        return;
    }
    stage_->playSound(systemSound.Beep);
    prompt_->remove();
    // The result is captured by value, as the line is shown 500 ms after this method has returned.
    const CatchGrant g = OpenLockedChest(PlayerData, Compendium, engine().random());
    stage_->later(kRewardLineMs, [this, g] { showCatchLine(g); });
    savePlayer();
}

// The refusal is narrated too, and the end of that text is what lets RewardListener move on.
void ReelFishScene::refuseLockedChest() {
    prompt_->remove();
    FailedItem(stage_->FishingHud);
    stage_->playSound(systemSound.Beep);
    RefuseLockedChest(PlayerData);
    savePlayer();
}

void ReelFishScene::RewardListener() {
    if (leaving_) {
        rewardWait_.cancel();
        return;
    }
    // An unset flag counts as not finished. It is cleared once seen, so that the next catch does
    // not end its wait at once.
    if (TypeText().Finished.value_or(false)) {
        ResetDialogue();
        rewardWait_.cancel();
        Failure();
    }
}

void ReelFishScene::savePlayer() { saveTable(PlayerData, "PlayerData.json"); }

// --- The way out ---

void ReelFishScene::ExitFishing() {
    stage_->cancelDelayed();
    stage_->cancelTweens();
    swim_.cancel();
    leaving_ = true;
    attempt_.leave();
    GoHome();
    engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
}

}  // namespace game
