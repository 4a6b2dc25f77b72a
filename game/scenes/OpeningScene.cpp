/*
 * Plays the opening as a chain of timed steps over the camp map. Initialize() builds the map and
 * starts the timers, fall() drops the hero, land() starts the shaking, fadeOut() covers the world
 * in black, and end() saves the seen flag and changes the scene. Beside the chain two frame
 * listeners run: RuntimeControl makes the jolts, shadow, drops and flashes, and RainControl moves
 * the drops. CreateLevel must fill PstartX and PstartY before EquipCheck and the listeners run,
 * because they dereference both.
 */
#include "game/scenes/OpeningScene.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "game/levels/LevelScripts.h"
#include "game/map/MapFile.h"
#include "game/scenes/OpeningCamp.h"
#include "game/scenes/SceneModule.h"
#include "game/floor/SceneText.h"
#include "game/scenes/SideSceneTiles.h"

namespace game {
namespace {

constexpr float kDropFrom = 200;      // px above the landing point
constexpr float kRainHalfWidth = 180;
// Side of the square used for a lightning flash and also for the black that ends the scene.
constexpr float kFlashSize = 600;
constexpr double kFlashMs = 50;
constexpr int kJolts = 20;
constexpr double kFadeAfterLandingMs = 2000, kFadeMs = 2000;
// Both count from the start of the fade, not from the landing. The stop comes 1 ms after the 2000
// ms fade is over, and the end comes 2000 + 6000 = 8000 ms after the landing.
constexpr double kStopAfterFadeMs = 2001, kEndAfterFadeMs = 6000;

}  // namespace

// Each entry holds a function and not a sound, so systemSound is read when the effect is played.
// The table itself is built once, on the first call. Times count from Initialize().
const std::vector<OpeningScene::BattleSound>& OpeningScene::battleSounds() {
    static const std::vector<BattleSound> table = {
        {500, [] { return systemSound.Crit1; }},     {550, [] { return systemSound.Damaged; }},
        {700, [] { return systemSound.Fire; }},      {750, [] { return systemSound.Splode1; }},
        {900, [] { return systemSound.Crit1; }},     {1000, [] { return systemSound.Splode2; }},
        {1100, [] { return systemSound.Damaged2; }}, {2100, [] { return systemSound.Damaged2; }},
        {2300, [] { return systemSound.Damaged2; }}, {3100, [] { return systemSound.Damaged2; }},
        {3600, [] { return systemSound.Crit1; }},    {4000, [] { return systemSound.Fire; }},
        {4500, [] { return systemSound.Fire; }},     {5000, [] { return systemSound.Fire; }},
        {6000, [] { return systemSound.Crit1; }},    {6050, [] { return systemSound.Damaged; }},
        {6500, [] { return systemSound.Fire; }},     {6900, [] { return systemSound.Splode1; }},
        {8000, [] { return systemSound.Crit1; }},    {8500, [] { return systemSound.Splode2; }},
        {9000, [] { return systemSound.Damaged2; }}, {10000, [] { return systemSound.Hit; }},
    };
    return table;
}

OpeningScene::OpeningScene() = default;
OpeningScene::~OpeningScene() = default;

void OpeningScene::create() {
    ReadSettingsOnFirstEntry(SideScene::Opening);
    // 1. No gravity: the camp is seen from above.
    physics_ = std::make_unique<engine::PhysicsWorld>(0.f, 0.f);
    // 2., 3.
    buildLayers();
    // 4.
    state_ = OpeningState{};
    // 5.
    Initialize();
}

void OpeningScene::buildLayers() {
    // The order of creation is the order of drawing: black at the bottom, then the world,
    // Viewport, uiGroup and top_.
    engine::Rect::create(view, static_cast<float>(W), static_cast<float>(H), 800, 480)
        ->setFillColor(engine::Color::rgb(0, 0, 0));
    world_ = SideWorld::build(view);
    Viewport_ = engine::Group::create(view);
    Viewport_->setName("Viewport");
    uiGroup_ = FlagBoard::create(view);
    uiGroup_->setName("uiGroup");
    top_ = engine::Group::create(view);
}

void OpeningScene::destroy() {
    // The delayed steps and both listeners capture this scene, so they must be stopped before it
    // goes away.
    delays_.cancelAll();
    runtime_.cancel();
    rainStep_.cancel();
    // The intro camp's script is only ever initialized: it holds nothing to unload.
    state_.Level.reset();
}

void OpeningScene::Initialize() {
    // 1. In memory only: the cutscene saves no player record.
    if (PlayerData.Hp <= 0) PlayerData.Hp = 10;
    // 2.
    CreateLevel();
    // 3. Placed by the per-frame step.
    state_.Shadow = engine::Image::create(world_.World, "GFX/shadow.png");
    state_.Shadow->setName("Shadow");
    // 4.
    delays_.after(20, [this] {
        // The 20 ms wait lets EquipCheck, due after 1 ms, set oldx and oldy before the shadow and
        // the rain read them. RuntimeControl is added first and makes the drops; the frame number
        // kept in each drop tells RainControl which ones are new.
        runtime_ = engine().frames().add([this](const engine::FrameEvent& e) { RuntimeControl(e); });
        rainStep_ = engine().frames().add([this](const engine::FrameEvent& e) { RainControl(e); });
    });
    for (const BattleSound& b : battleSounds()) delays_.after(b.ms, [b] { PlayEffect(b.sound()); });
    delays_.after(kFallAtMs, [this] { fall(); });
}

void OpeningScene::CreateLevel() {
    // 1.
    RepairNotes notes;
    // A world map that is not a JSON object gives an empty MapFile: nothing is built, and the
    // landing point comes from the fallback below.
    const MapFile map = WorldState.WorldMap.is_object() ? mapFromJson(WorldState.WorldMap, notes) : MapFile{};
    logRepairs(WorldState.WorldMapName, notes);
    // The builder lives only for this call. Its pieces stay in pieces_, and the landing point is
    // copied out of it.
    OpeningCamp camp({world_.WorldTiles, world_.WorldMiddle, world_.WorldFront}, pieces_, *physics_);
    camp.build(map);
    if (camp.start().point) {
        state_.PstartX = camp.start().point->x;
        state_.PstartY = camp.start().point->y;
    }
    // 2.
    if (!state_.PstartX) {
        // Without a start in the map, the last object of the tile layer gives the landing point;
        // this can be a hidden marker, as those are added after the tiles.
        if (auto last = world_.WorldTiles->child(world_.WorldTiles->numChildren() - 1)) {
            state_.PstartX = last->x();
            state_.PstartY = last->y();
        } else {
            engine::Log::line("the camp map " + WorldState.WorldMapName + " has no landing point; the hero lands at 0, 0");
            state_.PstartX = state_.PstartY = 0;
        }
    }
    // 3.
    LoadMap();
    // 4.
    delays_.after(1, [this] { EquipCheck(); });
}

void OpeningScene::LoadMap() {
    // Any other map is shown without a level script, and Level stays null.
    if (WorldState.WorldMapName != "map_camp.json") return;
    state_.Level = LevelScripts().make("intro");
    if (!state_.Level) {
        engine::Log::line("no level script intro; the opening shows the camp without its fire and arch");
        return;
    }
    state_.Level->Initialize(world_.levelArgs(*state_.PstartX, *state_.PstartY, uiGroup_, physics_.get()));
}

void OpeningScene::EquipCheck() {
    // 1.
    hero_.oldx = static_cast<float>(*state_.PstartX);
    // oldx and oldy are the spot where the hero comes to rest, kHeroAboveStart above the landing
    // point. The shadow, the rain, the fall and the final black all use this spot, not the
    // sprite's position, which starts far above it.
    hero_.oldy = static_cast<float>(*state_.PstartY) - kHeroAboveStart;
    // 2. Whenever this runs the record is a first run's: no weapon, no shield.
    hero_.sprite = MakeHeroSprite(world_.World, hero_.oldx, hero_.oldy);
    if (!hero_.sprite) return;
    engine::Sprite& s = *hero_.sprite;
    // 3.
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.fixtures = {engine::FixtureDef::box(30, 30).withDensity(1).withBounce(2)};
    // Keeps the physics from turning the body; the spin of the fall comes from the transition
    // alone.
    def.isFixedRotation = true;
    def.linearDamping = 100;
    if (auto body = physics_->addBody(hero_.sprite, def))
        scope() += body->addCollisionListener([this](const engine::CollisionEvent& e) { HeroCollision(e); });
    else engine::Log::line("no body for the falling hero");
    hero_.contact = 0;
    // 5. The view stays on the landing point.
    world_.World->setPosition(static_cast<float>(W - *state_.PstartX), static_cast<float>(H - *state_.PstartY));
    // 6. Out of view above the screen.
    s.setY(s.y() - 400);
}

// Runs until just after the fade to black is complete. From then on no new drops are made, while
// RainControl still moves those in the air.
void OpeningScene::RuntimeControl(const engine::FrameEvent& e) {
    // 1. Drawn above the shadow, the flashes and the black square while it is World's.
    if (hero_.sprite) hero_.sprite->toFront();
    // 2.
    jolt();
    // 3.
    pulseShadow();
    // 4.
    rain(e);
    // 5.
    lightning();
}

void OpeningScene::jolt() {
    // One jolt at a time: a second transition on the world before the first ends would pull it to
    // two targets.
    if (state_.Shake == 0 || state_.jolting) return;
    state_.jolting = true;
    engine::Random& rng = engine().random();
    engine::TransitionParams p;
    p.time = 10;
    // The target is measured from where the last jolt left the world, and nothing moves it back in
    // between. The 20 jolts can therefore carry it at most 20 * 5 = 100 px along each axis.
    p.x = world_.World->x() + static_cast<float>(rng.random(-5, 5));
    p.y = world_.World->y() + static_cast<float>(rng.random(-5, 5));
    p.onComplete = [this] {
        // Counted when a jolt is complete, so Shake is the number still to finish, the running one
        // included.
        --state_.Shake;
        state_.jolting = false;
    };
    scope() += engine().transitions().to(world_.World, p);
}

void OpeningScene::pulseShadow() {
    engine::Image& shadow = *state_.Shadow;
    shadow.setPosition(hero_.oldx - 5, hero_.oldy + 5);
    // The step keeps its sign between the two limits, which makes the shadow swell and shrink. It
    // is added per frame, so a sweep of 0.25 at 0.002 takes about 125 frames whatever the frame
    // rate.
    shadow.setXScale(shadow.xScale() + state_.shadowStep);
    if (shadow.xScale() >= 1.5f) state_.shadowStep = -0.002f;
    else if (shadow.xScale() <= 1.25f) state_.shadowStep = 0.002f;
}

void OpeningScene::rain(const engine::FrameEvent& e) {
    engine::Random& rng = engine().random();
    for (int i = 0; i < kDrops; ++i) {
        RainDrop d;
        // Drops start at a random x within 180 px of the hero's resting spot and 200 px above it,
        // so the rain is centred on where he lands even while he is still out of view.
        const auto x = static_cast<float>(rng.random(static_cast<long long>(hero_.oldx - kRainHalfWidth),
                                                     static_cast<long long>(hero_.oldx + kRainHalfWidth)));
        d.object = engine::Rect::create(world_.WorldFront, x, hero_.oldy - kDropFrom, 3, 3);
        d.object->setFillColor(engine::Color::bytes(190, 215, 255));
        d.speed = static_cast<int>(rng.random(5, 20));
        d.bornInFrame = e.frame;
        rain_.push_back(std::move(d));
    }
}

void OpeningScene::RainControl(const engine::FrameEvent& e) {
    // Each drop falls from the frame after the one it was made in.
    std::erase_if(rain_, [&](RainDrop& d) {
        if (d.bornInFrame == e.frame) return false;
        // end() sets ChangeScene, and the next frame then clears the drops that are left.
        if (state_.ChangeScene) {
            d.object->removeSelf();
            return true;
        }
        d.object->setY(d.object->y() + static_cast<float>(d.speed));
        // Life is counted in frames, not time: a drop falls speed px in each of maxlife steps. Its
        // rectangle must be removed from the layer here, as erasing the record alone would not
        // take it off the screen.
        if (++d.life >= d.maxlife) {
            d.object->removeSelf();
            return true;
        }
        return false;
    });
}

void OpeningScene::lightning() {
    // Four chances in 1000 per frame, so one flash in 250 frames on average.
    if (engine().random().random(1, 1000) > 4) return;
    auto flash = engine::Rect::create(world_.World, static_cast<float>(*state_.PstartX), static_cast<float>(*state_.PstartY),
                                      kFlashSize, kFlashSize);
    flash->setName("Lightning");
    flash->setAlpha(0);
    engine::TransitionParams on;
    on.time = kFlashMs;
    on.alpha = 1.f;
    // The fade out starts only when the fade in is complete, and the flash is removed after that.
    // Both callbacks hold the pointer, which keeps the rectangle alive until then.
    on.onComplete = [this, flash] {
        engine::TransitionParams off;
        off.time = kFlashMs;
        off.alpha = 0.f;
        off.onComplete = [flash] { flash->removeSelf(); };
        scope() += engine().transitions().to(flash, off);
    };
    scope() += engine().transitions().to(flash, on);
}

void OpeningScene::HeroCollision(const engine::CollisionEvent& e) {
    auto piece = e.otherOwner<MapPiece>();
    const bool back = piece && piece->Ploc == "Back";
    // A contact counts when it is with a "Back" piece or with the fixture of index 1 of the other
    // body.
    const bool secondShape = e.otherFixtureIndex == 1;
    if (e.phase == engine::CollisionPhase::Began) {
        if (!back && !secondShape) return;
        // Counts overlaps, so he comes to the front again only after leaving the last one:
        // entering two sensors gives 2, leaving one gives 1 and keeps him behind, leaving both
        // gives 0.
        ++hero_.contact;
        // Behind the middle and front tiles.
        world_.WorldTiles->insert(hero_.sprite);
        return;
    }
    if ((secondShape && hero_.contact > 0) || back) --hero_.contact;
    // Also reached when a contact that was never counted ends; with the count at 0 he is simply
    // put in the front layer once more.
    if (hero_.contact == 0) world_.WorldFront->insert(hero_.sprite);
}

void OpeningScene::fall() {
    // 1.
    PlayEffect(systemSound.Fall);
    // Without a hero the storm still ends on time.
    if (!hero_.sprite) {
        land();
        return;
    }
    // 2.
    hero_.sprite->setRotation(0);
    engine::TransitionParams p;
    p.time = kFallMs;
    // Back down the 400 px that EquipCheck lifted the sprite.
    p.y = hero_.oldy;
    // Degrees: five full turns are 1800, so he arrives 200 past the fifth. land() then sets the
    // angle it wants.
    p.rotation = 2000.f;
    p.onComplete = [this] { land(); };
    scope() += engine().transitions().to(hero_.sprite, p);
}

void OpeningScene::land() {
    // 3.
    state_.Shake = kJolts;
    PlayEffect(systemSound.Floor);
    PlayEffect(systemSound.Floor);
    if (hero_.sprite) {
        engine::Sprite& s = *hero_.sprite;
        // The sequence comes first, because the frame number is counted within it.
        s.setSequence("WalkUp");
        s.setFrame(1);
        s.pause();
        s.setRotation(90);  // on his side
    }
    // 4.
    delays_.after(kFadeAfterLandingMs, [this] { fadeOut(); });
}

void OpeningScene::fadeOut() {
    // Lies in the world and is centred on the hero, so it moves along with any jolt.
    // RuntimeControl goes on bringing him to the front, which keeps him visible on the black.
    auto black = engine::Rect::create(world_.World, hero_.oldx, hero_.oldy, kFlashSize, kFlashSize);
    black->setName("FadeToBlack");
    black->setFillColor(engine::Color::rgb(0, 0, 0));
    black->setAlpha(0);
    engine::TransitionParams p;
    p.time = kFadeMs;
    p.alpha = 1.f;
    scope() += engine().transitions().to(black, p);
    engine::Audio& audio = engine::Audio::get();
    // The fades last 3 and 4 seconds, so all three channels are silent before end() stops the
    // music at 6.
    audio.fadeOut(1, 3000);
    audio.fadeOut(2, 4000);
    audio.fadeOut(3, 4000);
    // Stopping earlier would freeze the storm while it can still be seen through the black.
    delays_.after(kStopAfterFadeMs, [this] { runtime_.cancel(); });
    delays_.after(kEndAfterFadeMs, [this] { end(); });
}

void OpeningScene::end() {
    StopMusic();
    if (hero_.sprite) hero_.sprite->removeSelf();
    // Tells RainControl to remove the drops while the scene fades over to the next.
    state_.ChangeScene = true;
    // Only now: a start left before this point shows the whole opening again.
    propertyBag.setProperty("Intro Seen", "true");
    // Written to disk before the scene change is asked for, so the flag is already stored when the
    // game scene comes up.
    propertyBag.SaveToFile();
    engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
}

}  // namespace game
