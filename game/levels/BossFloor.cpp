/*
 * Carries a boss floor from its setup to the way back, leaving stages, attacks and props to
 * virtual hooks. Initialize must come before Update, which moves the boss made there into the
 * hero's layer. One per-frame listener then steps through the intro until fightStart replaces it
 * with BossAI; a beaten boss leads through Cleared to ClearFloor and the tap that returns. Steps
 * wait on timers and tweens instead of blocking, and reach the rest of the game mainly through
 * flags on GameBoard.
 */
#include "game/levels/BossFloor.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/anim/LoadAnim.h"
#include "game/core/Compendium.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "game/core/ui/KeepOnScreen.h"
#include "game/floor/GameBoard.h"
#include "game/floor/SceneText.h"

namespace game {
namespace {

constexpr double kIntroAfterMs = 100;
// The title card.
constexpr float kTitleSize = 26;
constexpr double kTitleFadeMs = 500;
constexpr double kTitleHoldMs = 1500;
// The death, counted from Cleared.
constexpr double kBlastAtMs = 100;
constexpr int kExplosions = 75;
// Counted from the blast, not from Cleared: with its 100 ms the explosions start 300 to 2100 ms
// after the boss is beaten, and the flash is fully white at 1850.
constexpr int kExplosionEarliestMs = 200, kExplosionLatestMs = 2000;
constexpr int kExplosionSpread = 50;
constexpr double kExplosionMs = 700;
constexpr double kFlashAtMs = 1600;
constexpr double kFlashMs = 250;
// The boss goes 200 ms later, at 2800, and the flash fades for 250 more, so the banner starts at
// about 3050 ms.
constexpr double kLootAtMs = 2600;
constexpr double kBossGoneAfterLootMs = 200;
// The banner.
constexpr float kBannerSize = 20;
constexpr double kBannerFadeMs = 500;
constexpr double kBannerHoldMs = 2000;

}  // namespace

BossFloor::BossFloor(BossFloorValues values) : values_(std::move(values)) {}

BossFloor::~BossFloor() = default;

// Step 1 -------------------------------------------------------------------------

void BossFloor::Initialize(const LevelArgs& args) {
    args_ = args;
    waits_.start(args.engine);
    StopMusic();
    PlayMusic(1, values_.music);
    WorldState.WorldMusic = values_.musicTag;
    makeBoss();
    makeProps();
    if (board()) board()->NoShadow = true;
    later(kIntroAfterMs, [this] {
        if (eng()) intro_ = eng()->frames().add([this](const engine::FrameEvent&) { IntroStages(); });
    });
}

void BossFloor::makeBoss() {
    Boss.reset();
    const auto& db = Compendium.MonsterDB;
    const SpriteSet* set = LoadAnim.find(values_.spriteSet);
    // Entries count from 1, so entry 1 reads db[0]. The test for less than 1 comes first because a
    // negative number cast to size_t would turn huge. On failure Boss stays empty, and BossAI then
    // does nothing.
    if (values_.monsterEntry < 1 || static_cast<std::size_t>(values_.monsterEntry) > db.size() || !set ||
        !args_.World) {
        engine::Log::line("boss floor: no boss " + std::to_string(values_.monsterEntry) + " in " + values_.spriteSet +
                          "; the floor has nobody to fight");
        return;
    }
    // In the world for now: Update moves it into the hero's layer.
    auto view = makeSprite(args_.World, *set);
    view->setName(db[static_cast<std::size_t>(values_.monsterEntry - 1)].Name);
    view->setPosition(static_cast<float>(args_.PstartX), static_cast<float>(args_.PstartY - values_.bossAbove));
    view->setSequence(values_.startSequence);
    view->play();
    Boss = BossObject::make(db[static_cast<std::size_t>(values_.monsterEntry - 1)], view);
    // A copy, so the density and bounce forced on its fixtures leave values_ as the subclass gave
    // them.
    engine::BodyDef def = values_.body;
    for (auto& f : def.fixtures) {
        f.density = 1;
        f.bounce = 0;
    }
    def.isFixedRotation = true;
    def.isSleepingAllowed = true;
    def.owner = Boss;
    if (!args_.physics || !args_.physics->addBody(view, def)) engine::Log::line("boss floor: no body for the boss");
}

// Step 2 -------------------------------------------------------------------------

void BossFloor::Update(const HeroFocusPtr& hero) {
    // Stored before anything else because heroLayer finds the layer through Focus.
    Focus = hero;
    if (!hero || !standing(hero->sprite)) return;
    hero->sprite->setSequence("WalkUp");
    hero->sprite->pause();
    const engine::GroupPtr layer = heroLayer();
    if (!layer) return;
    if (Boss && standing(Boss->sprite)) layer->insert(Boss->sprite);
    propsToHeroLayer(layer);
}

engine::GroupPtr BossFloor::heroLayer() const {
    // The layer is whichever group holds the hero's sprite right now, so it is null until Update
    // has supplied a hero.
    return Focus && Focus->sprite ? Focus->sprite->parent() : nullptr;
}

// Step 3 -------------------------------------------------------------------------

void BossFloor::IntroStages() {
    if (Busy) return;
    // Set before the call, since a stage may finish inside runStage and clear it again. Set
    // afterwards, it would block the next stage for good.
    Busy = true;
    if (!runStage(Stage)) Busy = false;
}

void BossFloor::nextStage() {
    Stage += 1;
    Busy = false;
}

void BossFloor::dialogueStage(std::vector<BossLine> lines, const char* hide) {
    // Cleared before the new text starts, or a true left from an earlier dialogue would end this
    // stage on its first frame.
    TypeText().Finished = false;
    Busy = true;
    if (hide) setHide(hide);
    TypeText().Replace(linesOn(lines));
    waiter_ = everyFrame([this] { TextFinished(); });
}

void BossFloor::TextFinished() {
    // An unset Finished counts as not finished.
    if (!TypeText().Finished.value_or(false)) return;
    TypeText().Finished = false;
    waiter_.cancel();
    nextStage();
}

void BossFloor::walkUpStage() {
    Busy = true;
    if (Focus && standing(Focus->sprite)) Focus->sprite->play();
    walker_ = everyFrame([this] { MoveChar(); });
}

void BossFloor::MoveChar() {
    // With no hero standing the walk just waits; the listener stays and tries again next frame.
    if (!Focus || !standing(Focus->sprite)) return;
    // The d-pad's own push upward, so the walk looks like the player's.
    if (auto body = Focus->body()) {
        const float speed = static_cast<float>(PlayerData.MoveSpeed);
        body->applyLinearImpulse(0, -speed, Focus->sprite->x(), Focus->sprite->y());
    }
    // y falls as the hero climbs. With PstartY at 1000 and walkUpTo at 780 he walks on while y is
    // above 220.
    if (Focus->sprite->y() > args_.PstartY - values_.walkUpTo) return;
    Focus->sprite->setFrame(1);
    Focus->sprite->pause();
    walker_.cancel();
    nextStage();
}

void BossFloor::titleCard(std::function<void()> afterRemoved) {
    // The callback runs even with nowhere to draw the title, because the caller's stage depends on
    // it. Otherwise it comes after 500 + 1500 + 500 = 2500 ms.
    if (!args_.uiGroup) {
        if (afterRemoved) afterRemoved();
        return;
    }
    BossTitle = SceneText(args_.uiGroup, values_.title, kTitleSize, static_cast<float>(W), static_cast<float>(H - 60));
    BossTitle->setName("BossTitle");
    BossTitle->setAlpha(0);
    engine::TransitionParams in;
    in.time = kTitleFadeMs;
    in.alpha = 1.f;
    tween(BossTitle, in, [this, afterRemoved = std::move(afterRemoved)]() mutable {
        later(kTitleHoldMs, [this, afterRemoved = std::move(afterRemoved)]() mutable {
            engine::TransitionParams out;
            out.time = kTitleFadeMs;
            out.alpha = 0.f;
            tween(BossTitle, out, [this, afterRemoved = std::move(afterRemoved)] {
                if (BossTitle) BossTitle->removeSelf();
                BossTitle.reset();
                if (afterRemoved) afterRemoved();
            });
        });
    });
}

void BossFloor::fightStart() {
    if (GameBoard* b = board()) {
        b->hide = "show";
        b->reset = true;
        if (Boss) {
            b->SummonBoss = Boss->sprite;
            b->Summon = true;
        }
    }
    // Called from within the intro's own listener, which ends here so that IntroStages and BossAI
    // do not run side by side.
    intro_.cancel();
    ai_ = everyFrame([this] { BossAI(); });
}

// Step 4 -------------------------------------------------------------------------

void BossFloor::BossAI() {
    GameBoard* b = board();
    if (!b || b->mode != "Action" || !Focus) return;
    // The hero's death is looked at first, so a frame in which both have fallen never counts as a
    // win.
    if (heroDown()) {
        CancelTimers();
        ai_.cancel();
        return;
    }
    if (!Boss) return;
    if (Boss->Data.Hp <= 0) {
        // Repeats on each frame for as long as ai_ runs, so an override has to end that listener;
        // deathHandling does it through floorReset.
        bossDown();
        return;
    }
    b->DebuffCheck = Boss->sprite;
    phaseMachine();
}

bool BossFloor::heroDown() const { return PlayerData.Hp <= 0; }

engine::Point BossFloor::heroAt() const {
    if (Focus && Focus->sprite) return {Focus->sprite->x(), Focus->sprite->y()};
    // Before a hero is known, his starting point stands in for him.
    return {static_cast<float>(args_.PstartX), static_cast<float>(args_.PstartY)};
}

void BossFloor::bossPlays(const char* sequence) {
    if (!Boss || !standing(Boss->sprite)) return;
    Boss->sprite->setSequence(sequence);
    Boss->sprite->play();
}

void BossFloor::appear(std::function<void()> arrived) {
    if (!Boss || !standing(Boss->sprite)) return;
    playSound(systemSound.TeleportIn);
    bossPlays("Cast");
    engine::TransitionParams in;
    in.time = 500;
    in.alpha = 1.f;
    tween(Boss->sprite, in, [this, arrived = std::move(arrived)] {
        // Runs as soon as the fade ends, 300 ms before the pose changes, and does not depend on
        // the boss being alive.
        if (arrived) arrived();
        later(300, [this] {
            if (bossAlive()) bossPlays("Ready");
        });
    });
}

// Step 5 -------------------------------------------------------------------------

void BossFloor::deathHandling() {
    // Comes first because it cancels the listeners and raises ClearMobs, which Cleared lowers
    // again at the flash.
    floorReset();
    StopMusic();
    Cleared();
}

// Step 6 -------------------------------------------------------------------------

void BossFloor::Cleared() {
    // Has to precede the timers scheduled below, which make up the whole death scene.
    CancelTimers();
    // The floor's own tweens only: every move of the boss and of its attacks is one
    // of them. The game's own (the hero's blink as a hit lands, his swing, the coins'
    // scatter, the damage numbers) run to their ends, or the hero could stand on the
    // cleared floor half faded, mid-swing.
    waits_.cancelTweens();
    if (Focus)
        if (auto body = Focus->body()) body->setActive(true);
    later(kBlastAtMs, [this] {
        // Read once and captured by value, so all 75 explosions share one centre, whatever happens
        // to the sprite meanwhile.
        const float px = Boss && Boss->sprite ? Boss->sprite->x() : static_cast<float>(args_.PstartX);
        const float py = Boss && Boss->sprite ? Boss->sprite->y() : static_cast<float>(args_.PstartY);
        if (GameBoard* b = board()) {
            b->hide = "hide";
            b->QuakeOn = true;
        }
        if (!eng()) return;
        for (int i = 0; i < kExplosions; ++i) {
            const double at = static_cast<double>(eng()->random().random(kExplosionEarliestMs, kExplosionLatestMs));
            later(at, [this, px, py] { explode(px, py); });
        }
    });
    later(kFlashAtMs, [this] {
        if (GameBoard* b = board()) b->ClearMobs = false;
        flash = whiteFlash();
        if (!flash) return;
        engine::TransitionParams in;
        in.time = kFlashMs;
        in.alpha = 1.f;
        tween(flash, in, [this] {
            if (GameBoard* b = board()) b->QuakeOn = false;
        });
    });
    later(kLootAtMs, [this] {
        // The board receives the sprite itself, which therefore stays in the scene for another 200
        // ms.
        if (GameBoard* b = board(); b && Boss) b->LootDropped = Boss->sprite;
        later(kBossGoneAfterLootMs, [this] {
            if (Boss && Boss->sprite) Boss->sprite->removeSelf();
            // Shared by both endings: at once when no flash is standing, or after it has faded
            // out.
            auto done = [this] {
                playSound(systemSound.Clear);
                if (flash) flash->removeSelf();
                flash.reset();
                setHide("show");
                ClearFloor();
            };
            if (!standing(flash)) {
                done();
                return;
            }
            engine::TransitionParams out;
            out.time = kFlashMs;
            out.alpha = 0.f;
            tween(flash, out, done);
        });
    });
}

void BossFloor::explode(float x, float y) {
    playSound(systemSound.Splode3);
    const SpriteSet* set = LoadAnim.find("splode");
    const engine::GroupPtr layer = explosionLayer();
    if (!set || !layer || !eng()) return;
    auto blast = makeSprite(layer, *set);
    auto& r = eng()->random();
    // Each axis is drawn separately, so the blasts fill a square of 100 by 100 points around the
    // centre.
    blast->setPosition(x + static_cast<float>(r.random(-kExplosionSpread, kExplosionSpread)),
                       y + static_cast<float>(r.random(-kExplosionSpread, kExplosionSpread)));
    blast->setScale(0.75f, 0.75f);
    blast->setSequence("Orange");
    blast->play();
    engine::TransitionParams p;
    p.time = kExplosionMs;
    p.alpha = 0.f;
    p.xScale = 1.f;
    p.yScale = 1.f;
    tween(blast, p, [blast] { blast->removeSelf(); });
}

engine::GroupPtr BossFloor::explosionLayer() const { return effectsLayer(); }

std::shared_ptr<engine::Rect> BossFloor::whiteFlash() const {
    if (!args_.uiGroup) return nullptr;
    auto r = engine::Rect::create(args_.uiGroup, static_cast<float>(W), static_cast<float>(H), 600, 600);
    r->setName("BossFlash");
    r->setFillColor({1, 1, 1, 1});
    r->setAlpha(0);
    return r;
}

engine::GroupPtr BossFloor::effectsLayer() const {
    // The board's own layer is preferred; the one passed to Initialize serves when there is no
    // board or it has none.
    if (board() && board()->WorldSkill) return board()->WorldSkill;
    return args_.WorldSkill;
}

std::shared_ptr<EnemyShot> BossFloor::makeShot(const engine::DisplayObjectPtr& look, engine::FixtureDef shape,
                                               const MonsterRecord* data, ShotList list) {
    if (!standing(look) || !args_.physics) return nullptr;
    // Entries whose picture is gone are dropped with each new shot, which keeps the list from
    // growing through a long fight.
    std::erase_if(shots_, [](const std::shared_ptr<EnemyShot>& s) { return !standing(s->object); });
    auto shot = std::make_shared<EnemyShot>();
    shot->object = look;
    // A given record wins over the boss's current one. Either is copied, so later changes to the
    // boss do not alter a shot in flight.
    if (data) shot->Data = *data;
    else if (Boss) shot->Data = Boss->Data;
    shot->alive = 0;
    look->setName("Enemy Ranged");
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    // A sensor reports touches without pushing anything.
    def.fixtures = {shape.sensor()};
    def.owner = shot;
    // A shot without a body enters no list, and its picture stays with the caller, who gets null
    // and decides what becomes of it.
    if (!args_.physics->addBody(look, def)) {
        engine::Log::line("boss floor: no body for a shot");
        return nullptr;
    }
    shots_.push_back(shot);
    GameBoard* b = board();
    if (b && list == ShotList::WithMover) b->ProjectileFire.push_back(look);
    else if (b && list == ShotList::Plain) b->Projectile.push_back(look);
    return shot;
}

// Step 7 -------------------------------------------------------------------------

void BossFloor::ClearFloor() {
    if (!args_.uiGroup) return;
    const float x = static_cast<float>(W + 190), y = static_cast<float>(H - 100);
    banner_ = SceneText(args_.uiGroup, "Floor Clear!", kBannerSize, x, y);
    banner_->setName("FloorClear");
    KeepOnScreen(*banner_);
    banner_->setAlpha(0);
    // Applied before the save so that the file holds the new progress. A failed save is only
    // logged; the banner still appears.
    if (values_.progress) values_.progress(PlayerData);
    if (!saveTable(PlayerData, "PlayerData.json"))
        engine::Log::line("boss floor: the tower's progress could not be saved");
    engine::TransitionParams in;
    in.time = kBannerFadeMs;
    in.alpha = 1.f;
    tween(banner_, in, [this, x, y] {
        later(kBannerHoldMs, [this, x, y] {
            // The closing lines start as the banner begins to fade, and the tap text follows 500
            // ms later without waiting for them to end.
            TypeText().Replace(linesOn(values_.closingLines));
            engine::TransitionParams out;
            out.time = kBannerFadeMs;
            out.alpha = 0.f;
            tween(banner_, out, [this, x, y] {
                banner_->removeSelf();
                banner_.reset();
                tapToReturn_ = SceneText(args_.uiGroup, "Tap to return", kBannerSize, x, y);
                tapToReturn_->setName("TapToReturn");
                KeepOnScreen(*tapToReturn_);
                tapToReturn_->setAlpha(0);
                tap_ = tapToReturn_->addTouchListener([this](engine::TouchEvent& e) { return Returned(e); });
                engine::TransitionParams show;
                show.time = kBannerFadeMs;
                show.alpha = 1.f;
                tween(tapToReturn_, show);
            });
        });
    });
}

// Step 8 -------------------------------------------------------------------------

bool BossFloor::Returned(const engine::TouchEvent& e) {
    // One touch brings several phases; acting on the first alone plays the sound once per tap.
    if (e.phase == engine::TouchPhase::Began) {
        playSound(systemSound.Return);
        if (GameBoard* b = board()) b->Return = true;
    }
    return true;
}

// Step 9 -------------------------------------------------------------------------

void BossFloor::floorReset() {
    const engine::GroupPtr effects = effectsLayer();
    // Runs from the last child to the first because each removal shortens the list: with three
    // children it takes indexes 2, 1 and 0.
    if (effects)
        for (int n = effects->numChildren(); n > 0; --n) effects->child(n - 1)->removeSelf();
    GameBoard* b = board();
    if (b) b->CheckScreen = true;
    if (Focus) {
        Focus->Blocking = false;
        Focus->Attacking = false;
    }
    // Puts the stage counter back at the start; for the first form's fall, a subclass may use the
    // same counter for a scene of its own.
    Stage = 1;
    Busy = false;
    shots_.clear();
    resetFloor();
    WorldState.WorldMusic.reset();
    if (b) {
        b->ClearMobs = true;
        b->mode = "Action";
    }
    intro_.cancel();
    waiter_.cancel();
    walker_.cancel();
    ai_.cancel();
}

void BossFloor::Unload() {
    floorReset();
    // Nothing of this visit may act on the next one.
    waits_.stop();
    tap_.cancel();
    // Released last, since floorReset still needs the hero to clear his Blocking and Attacking
    // flags.
    Focus.reset();
}

// Helpers -------------------------------------------------------------------------

void BossFloor::setHide(const char* how) {
    if (GameBoard* b = board()) b->hide = how;
}

std::vector<DialogueLine> BossFloor::linesOn(const std::vector<BossLine>& lines) const {
    std::vector<DialogueLine> out;
    for (const BossLine& l : lines) out.push_back({args_.uiGroup, l.Name, l.Text});
    return out;
}

}  // namespace game
