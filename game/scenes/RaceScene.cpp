#include "game/scenes/RaceScene.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/sprite/Sprite.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/GameVolume.h"
#include "game/core/sound/SoundTables.h"
#include "game/levels/LevelScripts.h"
#include "game/combat/WorldEntry.h"
#include "game/map/MapFile.h"
#include "game/scenes/CampCalls.h"
#include "game/scenes/RaceRules.h"
#include "game/scenes/SceneModule.h"
#include "game/floor/SceneText.h"
#include "game/scenes/SideSceneTiles.h"

namespace game {
namespace {

// Gravity in the race, metres per second squared, down (or up once turned).
constexpr float kGravity = 60;
constexpr double kTitleInAfterMs = 500, kTitleFadeMs = 700, kTitleHoldMs = 1500;

std::string withoutJson(const std::string& fileName) {
    const std::string ext = ".json";
    if (fileName.size() >= ext.size() && fileName.compare(fileName.size() - ext.size(), ext.size(), ext) == 0)
        return fileName.substr(0, fileName.size() - ext.size());
    return fileName;
}

}  // namespace

RaceScene::RaceScene() = default;
RaceScene::~RaceScene() = default;

void RaceScene::create() {
    ReadSettingsOnFirstEntry(SideScene::Race);
    if (leaveWhenUnplayable()) return;
    challenge_ = RaceChallengeOf(WorldState.WorldMapName);
    // 1.
    physics_ = std::make_unique<engine::PhysicsWorld>(0.f, kGravity);
    buildLayers();
    state_ = RaceSceneState{};
    ui_->mode = "Action";
    Initialize();
}

bool RaceScene::leaveWhenUnplayable() {
    if (IsPlayableMap(WorldState.WorldMap)) return false;
    engine::Log::line("race map " + WorldState.WorldMapName +
                      (WorldState.WorldMap.is_object() ? " holds nothing to run on" : " could not be read") +
                      "; back to the camp");
    GoHome();
    engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
    return true;
}

void RaceScene::buildLayers() {
    const RaceBackdrop look = RaceBackdropOf(challenge_.value_or(1));
    // Wide and tall enough to fill the bars of any phone's screen too.
    backdrop_ = engine::Rect::create(view, static_cast<float>(W), static_cast<float>(H), 800, 480);
    backdrop_->setFillGradient({look.top, look.bottom});
    backdrop_->setName("Backdrop");
    // The course's own scenery stands on that sky.
    auto scenery = engine::Image::create(view, "GFX/Race/backdrop" + std::to_string(challenge_.value_or(1)) + ".png");
    scenery->setPosition(static_cast<float>(W), static_cast<float>(H));
    scenery->setName("Scenery");
    world_ = SideWorld::build(view);
    ui_ = FlagBoard::create(view);
    ui_->setName("uiGroup");
}

void RaceScene::destroy() {
    delays_.cancelAll();
    runtime_.cancel();
    touch_.cancel();
    hold_.cancel();
    // Left without a button (the game shutting down): the script is let go all the same.
    if (state_.Level && !unloaded_) state_.Level->Unload();
    state_.Level.reset();
}

void RaceScene::Initialize() {
    ApplyVolumeSetting();
    state_.Press = 0;
    CreateLevel();
    PlayerData.Hp = PlayerData.MaxHp;
    runtime_ = engine().frames().add([this](const engine::FrameEvent&) { RuntimeControl(); });
    delays_.after(kRunStartsAfterMs, [this] { state_.RunStarted = true; });
    // From the first frame: a touch in the first second jumps on the spot.
    touch_ = engine().touch().addRuntimeTouchListener([this](engine::TouchEvent& e) { return TouchControl(e); });
}

void RaceScene::LoadMapData() {
    const std::string name = withoutJson(WorldState.WorldMapName);
    state_.Level = LevelScripts().make(name);
    if (!state_.Level) {
        engine::Log::line("race map " + name + " has no level script; it runs without title, chests or music");
        return;
    }
    showTitle();
}

void RaceScene::showTitle() {
    title_ = SceneText(ui_, state_.Level->MapName, 18, static_cast<float>(W), static_cast<float>(H - 115));
    title_->setName("Title");
    title_->setAlpha(0);
    if (propertyBag.getProperty("Tutorial") != "true") return;
    delays_.after(kTitleInAfterMs, [this] {
        engine::TransitionParams in;
        in.time = kTitleFadeMs;
        in.alpha = 1.f;
        in.onComplete = [this] {
            // Marked exclude: the end of the race does not leave the title standing.
            delays_.after(kTitleHoldMs, [this] {
                engine::TransitionParams out;
                out.time = kTitleFadeMs;
                out.alpha = 0.f;
                out.onComplete = [title = title_] { title->removeSelf(); };
                scope() += engine().transitions().to(title_, out);
            }, Exclude::Yes);
        };
        scope() += engine().transitions().to(title_, in);
    });
}

void RaceScene::CreateLevel() {
    // 1.
    LoadMapData();
    // 2. Only the first tile list is drawn in the race.
    RepairNotes notes;
    const MapFile map = mapFromJson(WorldState.WorldMap, notes);
    logRepairs(WorldState.WorldMapName, notes);
    StartPoint start;
    PlaceTiles(map.Layer1, {world_.WorldTiles, world_.WorldMiddle, world_.WorldFront}, TileWalk::LastToFirst, start, HidePlayerStart::Yes);
    ChestLists lists;
    if (state_.Level) lists = {state_.Level->ItemList, state_.Level->RareItemList};
    RaceCourse course(world_.WorldTiles, *physics_, engine().random(), std::move(lists), Compendium);
    course.build(map.PhysicsLayer);
    blocks_ = course.blocks();
    state_.FinishX = course.finishX();
    if (start.point) {
        state_.PstartX = start.point->x;
        state_.PstartY = start.point->y;
    }
    // 3.
    if (!state_.PstartX) {
        if (auto top = world_.WorldTiles->child(world_.WorldTiles->numChildren() - 1)) {
            state_.PstartX = top->x();
            state_.PstartY = top->y();
        } else {
            engine::Log::line("race map " + WorldState.WorldMapName + " has no start; the hero starts at 0, 0");
            state_.PstartX = state_.PstartY = 0;
        }
    }
    // 4.
    if (state_.Level) state_.Level->Initialize(world_.levelArgs(*state_.PstartX, *state_.PstartY, ui_, physics_.get()));
    // 5.
    EquipCheck();
    // 6.
    if (state_.Level && hero_) state_.Level->Update(hero_);
    // 7.
    centreCamera();
}

void RaceScene::EquipCheck() {
    auto sprite = MakeHeroSprite(world_.WorldFront, static_cast<float>(*state_.PstartX),
                                 static_cast<float>(*state_.PstartY) - kHeroAboveStart);
    if (!sprite) return;
    hero_ = std::make_shared<HeroFocus>();
    hero_->sprite = sprite;
    progressX_ = sprite->x();
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.fixtures = {engine::FixtureDef::box(30, 30).withDensity(1).withFriction(0).withBounce(0)};
    def.isFixedRotation = true;
    def.linearDamping = 0;
    auto body = physics_->addBody(hero_->sprite, def);
    if (!body) {
        engine::Log::line("no body for the runner");
        return;
    }
    scope() += body->addCollisionListener([this](const engine::CollisionEvent& e) { HeroCollision(e); });
    centreCamera();
}

void RaceScene::centreCamera() {
    if (!hero_ || !hero_->sprite) return;
    const float hx = hero_->sprite->x(), hy = hero_->sprite->y();
    world_.World->setPosition(static_cast<float>(W) - hx, static_cast<float>(H) - hy);
    world_.World->lx = hx;
    world_.World->ly = hy;
}

void RaceScene::RuntimeControl() {
    if (!hero_ || !hero_->sprite) return;
    engine::Sprite& s = *hero_->sprite;
    // What the next touch compares with: the speed after the step before its own.
    float vy = 0;
    if (auto body = hero_->body()) vy = body->getLinearVelocity().y;
    vyAFrameAgo_ = vy;
    // 1.
    if (state_.RunStarted) {
        if (s.x() > progressX_ + 1) {
            progressX_ = s.x();
            framesWithoutProgress_ = 0;
        } else {
            ++framesWithoutProgress_;
        }
        // Moved, not pushed: the pace stays the same on the ground and in the air.
        if (runStep(s.x(), std::fabs(vy) < kRestingSpeed)) {
            stepFrom_ = s.x();
            s.setX(s.x() + kRunStep);
        } else {
            stepFrom_.reset();
        }
        if (FellOut(s.y(), static_cast<float>(*state_.PstartY)) || framesWithoutProgress_ >= kStuckFrames) {
            PlayerData.Hp = 0;
            stopTouches();
        }
        if (s.sequence() != "WalkRight") {
            s.setSequence("WalkRight");
            s.play();
        }
        if (PlayerData.Hp <= 0 && !state_.RaceOver) {
            state_.RaceOver = true;
            runtime_.cancel();
            CleanUpExit();
        }
    }
    // 2.
    world_.World->snapTo(*hero_);
}

bool RaceScene::runStep(float x, bool resting) {
    const bool jumping = jumpStarted_;
    jumpStarted_ = false;
    // A runner resting against a wall is not shoved into it again: pressed in each
    // frame, his top corner wedges under a wall's second block, whose contact then
    // takes the push of every jump. Standing at its foot he jumps as from any rest
    // and runs on into the wall as he rises; now and then he tries the way again,
    // which a crumbled block may have opened.
    const bool pushedBack = stepFrom_ && x <= *stepFrom_ + 1;
    if (!resting) waitAtWall_ = 0;
    else if (pushedBack) waitAtWall_ = kWallRetryFrames;
    if (jumping && (pushedBack || waitAtWall_ > 0)) return false;
    if (waitAtWall_ == 0) return true;
    --waitAtWall_;
    return false;
}

bool RaceScene::TouchControl(const engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began:
            state_.Press = 0;
            startJump();
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            // Letting go early gives a lower jump.
            endHold();
            state_.Press = 0;
            break;
        case engine::TouchPhase::Moved: break;
    }
    return true;
}

void RaceScene::startJump() {
    auto body = hero_ ? hero_->body() : nullptr;
    if (!body || !body->isValid()) return;
    if (!JumpAccepted(body->getLinearVelocity().y, vyAFrameAgo_, state_.GravityDown)) return;
    if (!hold_.active()) hold_ = engine().frames().add([this](const engine::FrameEvent&) { JumpDistance(); });
    body->applyForce(0, JumpForceY(state_.GravityDown));
    jumpStarted_ = true;
    PlayEffect(systemSound.Jump);
}

void RaceScene::JumpDistance() {
    if (PlayerData.Hp <= 0) {
        endHold();
        return;
    }
    ++state_.Press;
    auto body = hero_ ? hero_->body() : nullptr;
    if (!body) return;
    if (auto f = HoldForceY(state_.Press, state_.GravityDown)) body->applyForce(0, *f);
}

void RaceScene::endHold() { hold_.cancel(); }

void RaceScene::stopTouches() {
    touch_.cancel();
    endHold();
}

void RaceScene::HeroCollision(const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began) return;
    RaceBlockPtr block = e.otherOwner<RaceBlock>();
    if (!block) return;
    // Bodies and gravity change in delayed calls, never inside the contact.
    switch (block->kind) {
        case RaceBlockKind::Blinker: delays_.after(1, [this, block] { blink(*block); }); break;
        case RaceBlockKind::Gravity: flipGravity(); break;
        case RaceBlockKind::Fall: crumble(block); break;
        case RaceBlockKind::Win:
            if (state_.RaceOver) break;
            state_.RaceOver = true;
            stopTouches();
            delays_.after(1, [this] { Win(); });
            break;
        case RaceBlockKind::Wall: break;
    }
}

void RaceScene::flipGravity() {
    // Until the flag turns, 300 ms on, a second block repeats the same turn (so two
    // blocks in a row turn gravity once) and jumps still go the old way.
    const bool up = state_.GravityDown;
    delays_.after(1, [this, up] {
        if (hero_ && hero_->sprite) hero_->sprite->setYScale(up ? -1.f : 1.f);
        physics_->setGravity(0, up ? -kGravity : kGravity);
    });
    delays_.after(300, [this, up] { state_.GravityDown = !up; });
}

void RaceScene::blink(const RaceBlock& block) {
    auto marker = block.object.lock();
    if (!marker) return;
    for (const auto& obj : world_.WorldTiles->children())
        if (obj->x() == marker->x() && obj->y() == marker->y()) obj->setAlpha(0.1f);
}

void RaceScene::crumble(const RaceBlockPtr& block) {
    auto marker = block->object.lock();
    if (!marker || block->crumbling) return;
    block->crumbling = true;
    delays_.after(1, [this, block] {
        auto marker = block->object.lock();
        if (!marker) return;
        // Copied: the walk must not see the list change under it.
        const std::vector<engine::DisplayObjectPtr> objects = world_.WorldTiles->children();
        for (const auto& obj : objects) {
            if (obj == marker || obj->x() != marker->x() || obj->y() != marker->y()) continue;
            engine::TransitionParams p;
            p.time = 400;
            p.y = obj->y() + 40;
            p.rotation = obj->rotation() + 100;
            p.alpha = 0.f;
            scope() += engine().transitions().to(obj, p);
        }
    });
    PlayEffect(systemSound.Damaged);
    delays_.after(2, [block] {
        if (auto marker = block->object.lock()) marker->removeSelf();
    });
}

}  // namespace game
