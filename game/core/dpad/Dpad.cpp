/*
 * Turns one held finger into walking. Touch moves a small sensor image with the finger, its
 * contact with an arrow's sensor sets MovementType in Collision, and Movement pushes the hero that
 * way every frame. A touch's start makes the finger and, unless the pad is locked, the arrows;
 * LetGo undoes that. Initialize must come first, since it stores the engine, hero and groups the
 * other steps use. The physics world is reached through the hero's body, so without one the pad is
 * drawn but cannot be pressed.
 */
#include "game/core/dpad/Dpad.h"

#include "engine/app/Engine.h"
#include "game/core/Constants.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameState.h"
#include "game/core/ui/ScreenCover.h"

namespace game {
namespace {

// Also the look of a released arrow in either layout: once left, a floating arrow shows 0.25 and
// no longer its first 0.1.
constexpr float kLockedAlpha = 0.25f;
constexpr float kFloatingAlpha = 0.1f;
constexpr float kPressedAlpha = 0.75f;
constexpr float kPressedScale = 0.85f;

// One direction of the pad: dx and dy place the arrow from the pad's centre, kite is its sensor
// outline around its own position, and walk is the hero's sprite sequence.
struct ArrowSpec {
    const char* type;
    const char* image;
    float dx, dy;
    std::vector<engine::Point> kite;
    const char* walk;
};

const std::vector<ArrowSpec>& arrowSpecs() {
    // Each kite's long point faces the centre but stops short of it. The up arrow lies at -60 and
    // its kite reaches +45, so it ends at -15; a finger sensor of radius 5 starting in the centre
    // touches no arrow.
    static const std::vector<ArrowSpec> specs = {
        {"up", "GFX/dpadup.png", 0, -60, {{0, 45}, {-50, 10}, {0, -30}, {50, 10}}, "WalkUp"},
        {"down", "GFX/dpaddown.png", 0, 60, {{0, -45}, {50, -10}, {0, 30}, {-50, -10}}, "WalkDown"},
        {"left", "GFX/dpadleft.png", -60, 0, {{45, 0}, {0, -40}, {-30, 0}, {0, 40}}, "WalkLeft"},
        {"right", "GFX/dpadright.png", 60, 0, {{-45, 0}, {0, 40}, {30, 0}, {0, -40}}, "WalkRight"},
    };
    return specs;
}

const ArrowSpec* specOf(const std::string& type) {
    for (const auto& s : arrowSpecs())
        if (type == s.type) return &s;
    return nullptr;
}

engine::PhysicsWorld* worldOf(const HeroFocusPtr& hero) {
    auto b = hero ? hero->body() : nullptr;
    return b ? b->world() : nullptr;
}

}  // namespace

DpadModule& Dpad() {
    static DpadModule pad;
    return pad;
}

// Read anew at each call, while a locked pad is built only in Initialize, so a changed setting
// needs a Rebuild.
bool DpadModule::padLocked() const { return propertyBag.getProperty("Dpad Locked") == "true"; }

// Swaps the pointers only: arrows, sensors and the touch listener made earlier stay with the old
// viewport and world.
void DpadModule::FocusUpdate(HeroFocusPtr hero, engine::GroupPtr viewport, WorldLayerPtr world, FlagBoardPtr ui) {
    Focus = std::move(hero);
    Viewport = std::move(viewport);
    World = std::move(world);
    uiGroup = std::move(ui);
}

void DpadModule::Initialize(engine::Engine& eng, HeroFocusPtr hero, engine::GroupPtr viewport, WorldLayerPtr world,
                            FlagBoardPtr ui) {
    eng_ = &eng;
    FocusUpdate(std::move(hero), std::move(viewport), std::move(world), std::move(ui));
    if (Viewport) touch_ = Viewport->addTouchListener([this](engine::TouchEvent& e) { return Touch(e); });
    covered_ = OnScreenCovered([this] { LetGo(); });
    if (padLocked()) buildPad(LockedCentre().x, LockedCentre().y, kLockedAlpha);
}

engine::Point DpadModule::LockedCentre() { return {static_cast<float>(W - 180), static_cast<float>(H + 60)}; }

void DpadModule::Rebuild(engine::Engine& eng, HeroFocusPtr hero, engine::GroupPtr viewport, WorldLayerPtr world,
                         FlagBoardPtr ui) {
    RemoveTouch();
    // Has to run before Initialize: it stops the old hero, and run later it would clear the arrows
    // a locked pad had just been given.
    Destroy();
    Initialize(eng, std::move(hero), std::move(viewport), std::move(world), std::move(ui));
}

void DpadModule::RemoveTouch() {
    touch_.cancel();
    covered_.cancel();
}

void DpadModule::setTouchFocus(const engine::GroupPtr& layer, int touchId) {
    // A negative id means no finger is held, so Destroy can call this with or without a touch.
    if (eng_ && touchId >= 0) eng_->touch().setFocus(layer, touchId);
}

void DpadModule::Create(float cx, float cy) { buildPad(cx, cy, kFloatingAlpha); }

void DpadModule::buildPad(float cx, float cy, float alpha) {
    auto* physics = worldOf(Focus);
    for (const auto& spec : arrowSpecs()) {
        auto arrow = std::make_shared<Arrow>();
        arrow->type = spec.type;
        arrow->image = engine::Image::create(Viewport, spec.image);
        arrow->image->setPosition(cx + spec.dx, cy + spec.dy);
        arrow->image->setAlpha(alpha);
        if (physics) {
            engine::BodyDef def;
            def.type = engine::BodyType::Kinematic;
            def.fixtures = {engine::FixtureDef::polygon(spec.kite).sensor()};
            // Lets Collision get from the touched body back to this arrow.
            def.owner = arrow;
            // The pad still shows; only this direction cannot be pressed.
            if (!physics->addBody(arrow->image, def))
                engine::Log::line(std::string("d-pad: the ") + spec.type + " arrow has no sensor");
        }
        arrows_.push_back(std::move(arrow));
    }
}

void DpadModule::makeFinger(float x, float y) {
    finger_ = engine::Image::create(Viewport, "GFX/finger_2.png");
    finger_->setPosition(x, y);
    if (auto* physics = worldOf(Focus)) {
        engine::BodyDef def;
        def.type = engine::BodyType::Dynamic;
        def.fixtures = {engine::FixtureDef::circle(5).sensor()};
        // The sensor moves only when the touch does, so a finger held still must not put its body
        // to sleep.
        def.isSleepingAllowed = false;
        if (auto body = physics->addBody(finger_, def))
            fingerScope_ += body->addCollisionListener([this](const engine::CollisionEvent& e) { Collision(e); });
        else
            engine::Log::line("d-pad: the finger has no sensor; the arrows cannot be pressed");
    }
    if (eng_) fingerStep_ = eng_->frames().add([this](const engine::FrameEvent&) { Movement(); });
}

void DpadModule::removeFinger() {
    fingerStep_.cancel();
    fingerScope_.cancelAll();
    if (finger_) {
        finger_->setPosition(0, 0);
        if (auto b = engine::Body::of(*finger_)) b->remove();
        finger_->removeSelf();
        finger_.reset();
    }
}

void DpadModule::stopWalking(bool keepBlockPose) {
    if (Focus)
        if (auto b = Focus->body()) b->setLinearVelocity(0, 0);
    snapCamera();
    MovementType = "none";
    // LetGo keeps the frame of a blocking hero, as lifting the finger does not end his block;
    // Destroy puts him on frame 1 regardless.
    if (Focus && Focus->sprite && !(keepBlockPose && Focus->Blocking)) {
        Focus->sprite->setFrame(1);
        Focus->sprite->pause();
    }
}

void DpadModule::snapCamera() {
    if (World && Focus) World->snapTo(*Focus);
}

bool DpadModule::Touch(engine::TouchEvent& e) {
    using engine::TouchPhase;
    if (e.phase == TouchPhase::Began) {
        // One finger drives the pad; a second touch while it is held is taken
        // and ignored, so no finger is left behind without its touch.
        if (e.x >= W || touchId_ >= 0) return true;
        touchId_ = e.id;
        stop_ = false;
        if (Viewport) setTouchFocus(Viewport, e.id);
        makeFinger(e.x, e.y);
        if (!padLocked()) Create(e.x, e.y);
        return true;
    }
    if (e.id != touchId_) return true;
    if (e.phase == TouchPhase::Moved) {
        // Past W the sensor stays at its last place, so the arrow under it remains pressed and the
        // hero walks on until the finger lifts.
        if (finger_ && e.x < W) finger_->setPosition(e.x, e.y);
        return true;
    }
    // Ended or cancelled, wherever on the screen the finger was lifted.
    LetGo();
    return true;
}

void DpadModule::LetGo() {
    // With no finger held there is nothing to undo, so a covering screen may call this at any
    // time.
    if (touchId_ < 0) return;
    // The focus is given back while the id is still known; Destroy below then finds -1 and skips
    // its own call.
    setTouchFocus(nullptr, touchId_);
    touchId_ = -1;
    stop_ = true;
    if (!padLocked()) {
        Destroy();
        return;
    }
    stopWalking(/*keepBlockPose=*/true);
    // The looks are reset by hand because removeFinger cancels the contact listener before
    // removing the body, so no end of contact would restore a pressed arrow.
    for (auto& a : arrows_) {
        a->image->setAlpha(kLockedAlpha);
        a->image->setScale(1, 1);
    }
    removeFinger();
}

void DpadModule::setArrowLook(Arrow& a, bool pressed) {
    a.image->setAlpha(pressed ? kPressedAlpha : kLockedAlpha);
    float s = pressed ? kPressedScale : 1.f;
    a.image->setScale(s, s);
}

void DpadModule::Collision(const engine::CollisionEvent& e) {
    auto arrow = e.otherOwner<Arrow>();
    // Contacts with bodies that are not arrows have no Arrow owner and are ignored.
    if (!arrow) return;
    if (e.phase == engine::CollisionPhase::Began) {
        // A blocking hero takes no new direction and the arrow stays unlit; the end of a contact
        // is still handled below.
        if (Focus && Focus->Blocking) return;
        if (propertyBag.getProperty("Dpad Vibrate") == "true" && eng_) eng_->device().vibrate();
        setArrowLook(*arrow, true);
        MovementType = arrow->type;
        if (Focus && Focus->sprite) {
            if (const ArrowSpec* spec = specOf(arrow->type)) Focus->sprite->setSequence(spec->walk);
            Focus->sprite->play();
        }
    } else {
        // Leaving an arrow only dims it. MovementType stays, so a finger slid from "up" back to
        // the centre keeps the hero walking up until another arrow is touched or the finger lifts.
        setArrowLook(*arrow, false);
    }
}

void DpadModule::Movement() {
    if (stop_) fingerStep_.cancel();
    // Attacks, blocks and pauses skip the push but keep MovementType, so walking resumes by itself
    // if the finger is still down.
    if (!Focus || Focus->Attacking || Focus->Blocking) return;
    if (!uiGroup || uiGroup->mode != "Action") return;
    const auto speed = static_cast<float>(PlayerData.MoveSpeed);
    float ix = 0, iy = 0;
    // Screen y grows downwards, so up is negative: a speed of 5 gives the impulse (0, -5).
    if (MovementType == "up") iy = -speed;
    else if (MovementType == "down") iy = speed;
    else if (MovementType == "left") ix = -speed;
    else if (MovementType == "right") ix = speed;
    else return;
    if (auto b = Focus->body()) {
        auto p = b->position();
        b->applyLinearImpulse(ix, iy, p.x, p.y);
    }
    // Collision starts the sprite once per contact; one that stopped while the direction was held
    // is started again here.
    if (Focus->sprite && !Focus->sprite->isPlaying()) Focus->sprite->play();
}

// Leaves touch_ and covered_ alone, so the pad goes on listening unless RemoveTouch has run.
void DpadModule::Destroy() {
    stop_ = true;
    removeFinger();
    for (auto& a : arrows_) {
        if (auto b = engine::Body::of(*a->image)) b->remove();
        a->image->removeSelf();
    }
    arrows_.clear();
    stopWalking(/*keepBlockPose=*/false);
    setTouchFocus(nullptr, touchId_);
    touchId_ = -1;
}

// Unlike Destroy, this neither stops the hero nor gives back the touch focus, and MovementType
// returns to empty, not "none".
void DpadModule::Reset() {
    RemoveTouch();
    removeFinger();
    for (auto& a : arrows_) a->image->removeSelf();
    arrows_.clear();
    eng_ = nullptr;
    Focus.reset();
    uiGroup.reset();
    World.reset();
    Viewport.reset();
    MovementType.clear();
    stop_ = false;
    touchId_ = -1;
}

}  // namespace game
