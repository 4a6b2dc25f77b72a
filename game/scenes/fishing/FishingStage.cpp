/*
 * Builds the pond's scenery, physics bodies, hero, bait and interface pieces, and offers the
 * scenes small actions to show, move and remove them. The hero must be made before any pose or
 * catch circle is asked for, since those use the pointer unchecked, while the bait and the labels
 * may be removed at any time. Delayed work runs through guarded timers and movement through tweens
 * gathered in one place, so both stop with the stage. Missing sheets are logged and replaced by
 * single-frame ones, which keeps a scene running without its art.
 */
#include "game/scenes/fishing/FishingStage.h"


#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/anim/SheetFromDescriptor.h"
#include "game/core/GameState.h"
#include "game/core/sound/GameVolume.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "game/scenes/fishing/FishCatalogue.h"
#include "game/scenes/fishing/FishingCalls.h"

namespace game {
namespace {

constexpr float kPondWidth = 600;
constexpr double kSteerMs = 400;
constexpr double kPullMs = 500;
constexpr double kSplashMs = 400;

// Hit testing is switched on by hand because the rectangle is hidden; the tap screen relies on it
// to receive touches.
std::shared_ptr<engine::Rect> invisibleRect(const engine::GroupPtr& parent, float x, float y, float w, float h) {
    auto r = engine::Rect::create(parent, x, y, w, h);
    r->setVisible(false);
    r->setHitTestable(true);
    return r;
}

}  // namespace

FishingStage::FishingStage(engine::Engine& eng, const engine::GroupPtr& rootGroup) : root(rootGroup), eng_(eng) {
    physics_ = std::make_unique<engine::PhysicsWorld>(0, kFallGravity);
    // A blue sky behind everything, bars included.
    auto sky = engine::Rect::create(root, static_cast<float>(W), static_cast<float>(H), 1200, 800);
    sky->setFillColor(engine::Color::bytes(70, 130, 205));
    worldGroup = engine::Group::create(root);
    // Later groups draw over earlier ones: pond, water, hero, then the interface. The bait goes
    // into PondLayer and so appears behind the water.
    PondLayer = engine::Group::create(worldGroup);
    WaterLayer = engine::Group::create(worldGroup);
    HeroLayer = engine::Group::create(worldGroup);
    FishingHud = FishingHudGroup::create(root);
}

// The alive flag drops first, so a delayed call that still comes due finds it false, or its weak
// pointer expired, and does not touch the stage.
FishingStage::~FishingStage() {
    *alive_ = false;
    baitContact_.cancel();
    tapTouch_.cancel();
    tweens_.cancelAll();
    scope_.cancelAll();
}

void FishingStage::startMusic() {
    // The theme (and the weather's ambience) play on past the scene, until the
    // camp's own music stops channels 1 to 3.
    StopMusic();
    PlayMusic(1, "BGM/fish.mp3");
}

void FishingStage::applyVolume() { ApplyVolumeSetting(); }

void FishingStage::buildPond(float waterAlpha, bool withFastWater) {
    using engine::Rect;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // The far bank down to the water line.
    auto band = Rect::create(PondLayer, w, h - 130, kPondWidth, 140);
    // The band is centred at H - 130 and 140 high, so it runs from H - 200 to H - 60, where the
    // water's body begins.
    band->setFillGradient({engine::Color::bytes(52, 30, 74), engine::Color::bytes(30, 18, 48)});
    engine::Image::create(PondLayer, "GFX/Fx/sand.png")->setPosition(w - 40, h + 30);

    // Three static walls box the bait in. The banks' inner faces lie at W - 190 and W + 275, and
    // both reach down to H + 300, past the floor's top, so the corners have no gap.
    engine::BodyDef wall;
    wall.type = engine::BodyType::Static;
    (void)physics_->addBody(invisibleRect(PondLayer, w, h + 160, kPondWidth, 30), wall);  // floor, top at H + 145
    (void)physics_->addBody(invisibleRect(PondLayer, w + 290, h, 30, 600), wall);         // right bank
    (void)physics_->addBody(invisibleRect(PondLayer, w - 205, h, 30, 600), wall);         // left bank

    const SheetDescriptor* d = DATA::load("fx_water");
    if (d) waterSheet_ = makeImageSheet(*d);
    if (!waterSheet_) {
        engine::Log::line("fishing: the water sheet fx_water is missing");
        waterSheet_ = engine::ImageSheet::create("GFX/Fx/fx_water.png", {engine::SheetFrameRect{}});
    }
    std::vector<engine::SequenceData> seqs(1);
    seqs[0].name = "Ready";
    seqs[0].start = 1;
    seqs[0].count = 3;
    seqs[0].time = 1000;
    if (withFastWater) {
        // The same three frames in 500 ms instead of 1000, for scenes that ask for a livelier
        // surface.
        seqs.push_back(seqs[0]);
        seqs[1].name = "Ready2";
        seqs[1].time = 500;
    }
    water = engine::Sprite::create(WaterLayer, waterSheet_, seqs);
    water->setPosition(w, h + 55);
    water->setScale(0.95f, 0.95f);
    water->setAlpha(waterAlpha);
    water->play();
    restoreWaterBody();
}

void FishingStage::restoreWaterBody() {
    // Does nothing before the water exists or while its body is in place, so it can be called
    // repeatedly without adding a second body.
    if (!water || physics_->bodyOf(*water)) return;
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    // The line's top edge is y = H - 60 from W - 220 to W + 290; the shape's fourth
    // corner, (-7, -1), lies inside the other three, so the body is their triangle.
    def.fixtures = {engine::FixtureDef::polygon({{-220, -115}, {290, -115}, {-7, 15}})};
    def.owner = waterPiece;
    if (!physics_->addBody(water, def)) engine::Log::line("fishing: the water line has no body");
}

// Only the body goes: the sprite keeps playing, and restoreWaterBody() can put the surface back.
void FishingStage::removeWaterBody() {
    if (water) physics_->removeBody(*water);
}

void FishingStage::makeTapScreen(std::function<bool(engine::TouchEvent&)> listener) {
    // An earlier screen and its listener go first, so one tap is not answered twice.
    removeTapScreen();
    TapScreen = invisibleRect(FishingHud, static_cast<float>(W), static_cast<float>(H), kPondWidth, kPondWidth);
    FishingHud->insert(0, TapScreen);  // under everything else of the interface
    tapTouch_ = TapScreen->addTouchListener(std::move(listener));
}

void FishingStage::removeTapScreen() {
    tapTouch_.cancel();
    if (TapScreen) TapScreen->removeSelf();
    TapScreen.reset();
}

void FishingStage::makeHero() {
    const SpriteSet* set = LoadAnim.find("skin_dud");
    if (set) {
        hero = makeSprite(HeroLayer, *set);
    } else {
        engine::Log::line("fishing: the fishing outfit skin_dud is not loaded");
        hero = engine::Sprite::create(HeroLayer, engine::ImageSheet::create("GFX/Npcs/skin_dud.png", {engine::SheetFrameRect{}}),
                                      {engine::SequenceData{}});
    }
    hero->setPosition(kHeroStartX, kHeroY);
    heroPlay("WalkRight");
}

// The walking sequence keeps playing after the tween ends, so the arrived callback has to choose
// the hero's next pose.
void FishingStage::walkHeroToShore(std::function<void()> arrived) {
    makeHero();
    engine::TransitionParams p;
    p.time = kWalkMs;
    p.x = kShoreX;
    p.onComplete = std::move(arrived);
    tween(hero, p);
}

// The flag belongs to the caller, so the settings are read once per flag and not once per stage.
void FishingStage::readSettingsOnce(bool& readYet) {
    if (readYet) return;
    readYet = true;
    propertyBag.GetFromFile();
}

void FishingStage::giveHeroCatchCircle(float radius) {
    engine::BodyDef def;
    // Kinematic, so gravity does not pull the hero down; the circle is a sensor, so the bait's
    // contact is reported without bouncing it away.
    def.type = engine::BodyType::Kinematic;
    def.fixtures = {engine::FixtureDef::circle(radius).sensor()};
    def.owner = heroPiece;
    if (!physics_->addBody(hero, def)) engine::Log::line("fishing: the hero's catch circle was refused");
}

void FishingStage::heroPlay(const std::string& sequence) {
    hero->setSequence(sequence);
    hero->play();
}

void FishingStage::heroShowFrameOnePaused() {
    hero->setFrame(1);
    hero->pause();
}

void FishingStage::heroShow(const std::string& sequence, int frame, bool playing) {
    // The sequence is chosen before the frame, because the frame number counts within it.
    hero->setSequence(sequence);
    hero->setFrame(frame);
    if (playing) hero->play();
    else hero->pause();
}

void FishingStage::heroFall() {
    heroShow("WalkRight", 2, false);
    hero->setY(kFallenHeroY);
    hero->setRotation(-90);
}

// Undoes the height and rotation of heroFall() but not its paused walking frame; the caller picks
// the next pose.
void FishingStage::heroStand() {
    hero->setY(kHeroY);
    hero->setRotation(0);
}

std::shared_ptr<engine::Sprite> FishingStage::makeFish(const engine::GroupPtr& parent, const std::string& fishName) {
    // This is a reference into the cache, so assigning it below stores the sheet under the fish's
    // name. Later fish of that name reuse it, even when it is the fallback.
    engine::ImageSheetPtr& sheet = fishSheets_[fishName];
    if (!sheet) {
        const std::string base = fishSheetName(fishName);
        if (const SheetDescriptor* d = DATA::load(base)) {
            sheet = makeImageSheet(*d);
        } else {
            engine::Log::line("fishing: no sheet " + base + " for the fish " + fishName);
            sheet = engine::ImageSheet::create("GFX/Fish/" + base + ".png", {engine::SheetFrameRect{}});
        }
    }
    engine::SequenceData ready;
    ready.name = "Ready";
    ready.start = 1;
    ready.count = 3;
    ready.time = 500;
    auto fish = engine::Sprite::create(parent, sheet, {ready});
    fish->play();
    return fish;
}

void FishingStage::makeBait(float x, float y, std::function<void(const engine::CollisionEvent&)> onContact) {
    removeBait();
    Bait = engine::Image::create(PondLayer, "GFX/Fish/bait.png");
    Bait->setPosition(x, y);
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.isFixedRotation = true;
    def.isSleepingAllowed = false;  // it must sink even once it has lain still
    engine::BodyPtr body = physics_->addBody(Bait, def);
    // The picture stays on screen without a body; baitBody() then answers null and pushes have no
    // effect.
    if (!body) {
        engine::Log::line("fishing: the bait's body was refused");
        return;
    }
    baitContact_ = body->addCollisionListener(std::move(onContact));
}

void FishingStage::removeBait() {
    // The listener is cancelled before the bait goes, so no contact is reported for a bait being
    // removed.
    baitContact_.cancel();
    if (Bait) Bait->removeSelf();
    Bait.reset();
}

engine::BodyPtr FishingStage::baitBody() const { return Bait ? physics_->bodyOf(*Bait) : nullptr; }

void FishingStage::keepBaitOnLine() {
    // Values of y grow downward, so a smaller y is above the water line. Only a bait above it is
    // moved; one that has sunk keeps its depth.
    if (Bait && Bait->y() < kWaterLine) Bait->setY(kWaterLine);
}

void FishingStage::pushBait(engine::Point force, float keepVy, std::function<void()> afterPush) {
    // The force is applied once a frame for 400 ms, rounded down to whole frames. The body is
    // looked up at each push, so a bait removed midway just ends the effect.
    const int frames = static_cast<int>(kSteerMs / engine::kFrameMs);
    TimerHandlePtr push = DelayCall(
        engine::kFrameMs,
        [alive = std::weak_ptr<bool>(alive_), this, force] {
            if (auto a = alive.lock(); a && *a)
                if (engine::BodyPtr b = baitBody()) b->applyForce(force.x, force.y);
        },
        frames);
    later(kSteerMs, [this, push, keepVy, afterPush = std::move(afterPush)] {
        // Due in the same frame as the last push: that one must not come after.
        CancelTimers(push);
        // Sideways speed is dropped so the bait does not drift on after the push, and its vertical
        // speed becomes keepVy. The callback runs even if the bait has gone meanwhile.
        if (engine::BodyPtr b = baitBody()) b->setLinearVelocity(0, keepVy);
        if (afterPush) afterPush();
    });
}

// Moves the bait by tween and not by force, so it reaches the point in 500 ms whatever its speed.
// Call it only while a bait exists.
void FishingStage::pullBait(engine::Point to) {
    engine::TransitionParams p;
    p.time = kPullMs;
    p.x = to.x;
    p.y = to.y;
    tween(Bait, p);
}

void FishingStage::splash() {
    const SpriteSet* set = LoadAnim.find("fx_splash");
    if (!set || !Bait) return;
    // Its parent is the root, so it draws over the water and the interface. It is placed once and
    // does not follow the bait.
    auto s = makeSprite(root, *set);
    s->setPosition(Bait->x(), Bait->y() - 10);
    s->setTint(engine::Color::bytes(120, 170, 255));
    s->setSequence("Ready");
    s->play();
    // The callback holds its own pointer to the sprite, so a new splash or a removed bait does not
    // disturb this one.
    later(kSplashMs, [s] { s->removeSelf(); });
}

void FishingStage::showLine(const std::string& label) {
    // The label is created on first use and only has its text changed after that, until
    // removeLine().
    if (!StrengthDisplay) StrengthDisplay = text(FishingHud, label, 16, static_cast<float>(W), static_cast<float>(H - 100));
    else StrengthDisplay->setText(label);
}

void FishingStage::removeLine() {
    if (StrengthDisplay) StrengthDisplay->removeSelf();
    StrengthDisplay.reset();
}

void FishingStage::showCastBar(double value) {
    // The bar takes the same spot as the line's label, (W, H - 100), so the two overlap if shown
    // together.
    if (!CastBar) CastBar = engine::ProgressView::create(FishingHud, 150, static_cast<float>(W), static_cast<float>(H - 100));
    CastBar->setProgress(static_cast<float>(value));
}

void FishingStage::removeCastBar() {
    if (CastBar) CastBar->removeSelf();
    CastBar.reset();
}

void FishingStage::showCue(SwipeDir cue) {
    // The old picture and text must go first: once the pointers are overwritten, nothing here
    // could remove them.
    removeCue();
    const CueLook look = cueLook(cue);
    Indicator = engine::Image::create(FishingHud, look.image);
    Indicator->setPosition(static_cast<float>(W), static_cast<float>(H + 60));
    Note = text(FishingHud, look.text, 16, static_cast<float>(W), static_cast<float>(H - 10));
}

void FishingStage::removeCue() {
    if (Indicator) Indicator->removeSelf();
    if (Note) Note->removeSelf();
    Indicator.reset();
    Note.reset();
}

void FishingStage::showInfo(const std::string& s, float size, float alpha, float wrapWidth) {
    // One info text at a time; a new one replaces the last, whatever its size or wrap width.
    removeInfo();
    Info = text(FishingHud, s, size, static_cast<float>(W), static_cast<float>(H), wrapWidth);
    Info->setAlpha(alpha);
}

void FishingStage::removeInfo() {
    if (Info) Info->removeSelf();
    Info.reset();
}

std::shared_ptr<engine::Text> FishingStage::text(const engine::GroupPtr& parent, const std::string& s, float size,
                                                 float x, float y, float wrapWidth) {
    engine::TextOptions o;
    o.text = s;
    o.font = kFont;
    o.size = size;
    o.width = wrapWidth;
    o.align = engine::TextAlign::Center;
    return engine::Text::create(parent, o, x, y);
}

void FishingStage::playSound(const engine::SoundPtr& sound) {
    // A null sound is skipped, so callers can pass one that failed to load.
    if (sound) engine::Audio::get().play(sound);
}

void FishingStage::later(double ms, std::function<void()> fn) {
    // The timer can outlive the stage, so it holds only a weak pointer to the flag and checks it
    // before running a callback that may use the stage.
    DelayCall(ms, [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
        if (auto a = alive.lock(); a && *a) fn();
    });
}

void FishingStage::laterAlways(double ms, std::function<void()> fn) {
    DelayCall(
        ms,
        [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
            // Same guard as in later(): even a call made this way does nothing once the stage is
            // gone.
            if (auto a = alive.lock(); a && *a) fn();
        },
        true);
}

void FishingStage::cancelDelayed() { CancelTimers(); }

void FishingStage::tween(const engine::DisplayObjectPtr& target, engine::TransitionParams p) {
    // Keeping the handle in the group is what lets the destructor stop a tween halfway, before its
    // completion callback can reach a stage that is gone.
    tweens_ += eng_.transitions().to(target, std::move(p));
}

}  // namespace game
