/*
 * Steers the hero with an on-screen pad of four arrows, either fixed in place or built around each
 * new touch. A touch left of W creates a small finger image with a sensor; when that sensor enters
 * an arrow's, the arrow's direction is stored in MovementType. While the finger exists, a frame
 * listener pushes the hero's body that way and keeps the camera on him. Lifting the finger clears
 * the direction and stops him. Initialize must supply the engine, hero and layers before touches
 * can arrive, and Reset drops them again.
 */
#include "game/editor/EditorDpad.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"

namespace game {
namespace {

using Direction = EditorDpadModule::Direction;

constexpr float kLockedAlpha = 0.25f;
constexpr float kFloatingAlpha = 0.1f;
constexpr float kEnteredAlpha = 0.75f;
constexpr float kEnteredScale = 0.85f;
constexpr float kFingerRadius = 5;
constexpr double kFingerRemovalMs = 1;

struct ArrowSpec {
    Direction type;
    const char* image;
    float dx, dy;                    // from the pad's centre
    std::vector<engine::Point> kite; // the sensor, from the arrow's centre
    float ix, iy;                    // the push each frame, in MoveSpeeds
    const char* walk;
};

const std::vector<ArrowSpec>& specs() {
    static const std::vector<ArrowSpec> s = {
        {Direction::Up, "GFX/dpadup.png", 0, -60, {{0, 45}, {-50, 10}, {0, -30}, {50, 10}}, 0, -1, "WalkUp"},
        {Direction::Down, "GFX/dpaddown.png", 0, 60, {{0, -45}, {50, -10}, {0, 30}, {-50, -10}}, 0, 1, "WalkDown"},
        {Direction::Left, "GFX/dpadleft.png", -60, 0, {{45, 0}, {0, -40}, {-30, 0}, {0, 40}}, -1, 0, "WalkLeft"},
        {Direction::Right, "GFX/dpadright.png", 60, 0, {{-45, 0}, {0, 40}, {30, 0}, {0, -40}}, 1, 0, "WalkRight"},
    };
    return s;
}

// Null for Direction::None, which has no row; Movement relies on that to push nothing.
const ArrowSpec* specOf(Direction d) {
    for (const auto& s : specs())
        if (s.type == d) return &s;
    return nullptr;
}

// The physics world is reached through the hero's body. Without a body the pad and finger are
// still drawn, but get no sensors and so set no direction.
engine::PhysicsWorld* physicsOf(const HeroFocusPtr& focus) {
    auto b = focus ? focus->body() : nullptr;
    return b ? b->world() : nullptr;
}

// Both pads share this look, so a floating arrow built at alpha 0.1 rests at 0.25 once it has been
// entered and left.
void restLook(engine::DisplayObject& arrow) {
    arrow.setAlpha(kLockedAlpha);
    arrow.setScale(1, 1);
}

// Going through EditorControl() builds the pad on first use, so nothing here depends on the order
// of static initialisation.
const GameStateReset kReset([] { EditorControl().Reset(); });

}  // namespace

EditorDpadModule& EditorControl() {
    static EditorDpadModule pad;
    return pad;
}

// The result is a reference, so the empty case needs a pointer that outlives the call.
const std::shared_ptr<engine::Image>& EditorDpadModule::finger() const {
    static const std::shared_ptr<engine::Image> none;
    return finger_ ? finger_->image : none;
}

// Read afresh at each call; any text but exactly "true" means the floating pad.
bool EditorDpadModule::locked() const { return propertyBag.getProperty("Dpad Locked") == "true"; }

void EditorDpadModule::Initialize(engine::Engine& eng, HeroFocusPtr focus, engine::GroupPtr touchLayer,
                                  WorldLayerPtr world, FlagBoardPtr ui) {
    eng_ = &eng;
    Focus = std::move(focus);
    uiGroup = std::move(ui);
    // Copied before Viewport takes the parameter by move; the other way round this would be null.
    touchLayer_ = touchLayer;
    World = std::move(world);
    Viewport = std::move(touchLayer);
    padTouches_.clear();
    if (Viewport) touch_ = Viewport->addTouchListener([this](engine::TouchEvent& e) { return Touch(e); });
    // Focus and touchLayer_ must be set by now: the arrows are drawn in that layer and take their
    // sensors from the hero's world.
    if (locked()) DpadCreateLocked();
}

bool EditorDpadModule::Touch(engine::TouchEvent& e) {
    using engine::TouchPhase;
    const bool onPad = e.x < W;
    switch (e.phase) {
        case TouchPhase::Began: {
            if (!onPad) return true;
            // The id is remembered so that a lift beyond W still counts as the pad's.
            padTouches_.insert(e.id);
            if (eng_ && touchLayer_) eng_->touch().setFocus(touchLayer_, e.id);
            // Must come before DpadCreate, since it removes every arrow in built_. It also halts
            // the hero, so a new touch starts from rest.
            if (!locked()) Destroy();
            // A finger left from a touch that never ended here.
            if (finger_) {
                removeFinger(*finger_);
                finger_.reset();
            }
            makeFinger(e.x, e.y);
            if (!locked()) DpadCreate(e.x, e.y);
            return true;
        }
        case TouchPhase::Moved:
            // Beyond W the finger image stays at its last place, so the arrow it was on stays
            // entered and the hero keeps walking.
            if (onPad && padTouches_.count(e.id) && finger_) finger_->image->setPosition(e.x, e.y);
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A pad touch lets go wherever it is lifted, so the hero never walks
            // on with no finger down; other touches are no business of the pad.
            if (!padTouches_.count(e.id)) return true;
            // There is one finger_ for the whole pad, so the first lift ends the gesture for every
            // touch on it; later lifts fail the check above.
            padTouches_.clear();
            if (eng_) eng_->touch().setFocus(nullptr, e.id);
            if (!locked()) {
                Destroy();
                return true;
            }
            // The locked pad keeps its arrows, so only the hero is stopped here rather than
            // through Destroy.
            if (auto b = Focus ? Focus->body() : nullptr) b->setLinearVelocity(0, 0);
            snapCamera();
            MovementType = Direction::None;
            // A blocking hero keeps the frame he is showing.
            if (Focus && Focus->sprite && !Focus->Blocking) {
                Focus->sprite->setFrame(1);
                Focus->sprite->pause();
            }
            if (finger_) {
                // Away from every arrow first, so the arrow it was on hears the
                // contact end and takes its resting look; gone a moment later.
                std::shared_ptr<Finger> released = std::move(finger_);
                released->image->setPosition(0, 0);
                if (eng_)
                    releases_ += eng_->timers().performWithDelay(
                        kFingerRemovalMs, [released](engine::TimerEvent&) { removeFinger(*released); });
                else
                    removeFinger(*released);
            }
            return true;
    }
    return true;
}

void EditorDpadModule::makeFinger(float x, float y) {
    auto f = std::make_shared<Finger>();
    f->image = engine::Image::create(touchLayer_, "GFX/finger_2.png");
    f->image->setPosition(x, y);
    if (auto* physics = physicsOf(Focus)) {
        engine::BodyDef def;
        def.type = engine::BodyType::Dynamic;
        def.fixtures = {engine::FixtureDef::circle(kFingerRadius).sensor()};
        // The finger is moved by hand; asleep, it could miss the arrows it is dragged across.
        def.isSleepingAllowed = false;
        if (auto body = physics->addBody(f->image, def))
            f->contacts += body->addCollisionListener([this](const engine::CollisionEvent& e) { DpadCollision(e); });
    }
    if (eng_) f->step = eng_->frames().add([this](const engine::FrameEvent&) { Movement(); });
    finger_ = std::move(f);
}

// The listeners are cancelled before the body goes, so its removal does not call back into the
// pad.
void EditorDpadModule::removeFinger(Finger& f) {
    f.step.cancel();
    f.contacts.cancelAll();
    if (!f.image) return;
    if (auto b = engine::Body::of(*f.image)) b->remove();
    f.image->removeSelf();
}

void EditorDpadModule::DpadCollision(const engine::CollisionEvent& e) {
    // The owner is the Arrow that buildPad put in the body definition; contacts with anything else
    // are ignored.
    auto arrow = e.otherOwner<Arrow>();
    if (!arrow) return;
    if (e.phase == engine::CollisionPhase::Began) {
        // Blocking ignores only the entry; the end of a contact still restores the arrow's look.
        if (Focus && Focus->Blocking) return;
        if (propertyBag.getProperty("Dpad Vibrate") == "true" && eng_) eng_->device().vibrate();
        for (const auto& a : current_)
            if (a->type == arrow->type) {
                a->image->setAlpha(kEnteredAlpha);
                a->image->setScale(kEnteredScale, kEnteredScale);
            }
        MovementType = arrow->type;
        if (Focus && Focus->sprite) {
            if (const ArrowSpec* s = specOf(arrow->type)) Focus->sprite->setSequence(s->walk);
            Focus->sprite->play();
        }
    } else if (e.other) {
        // MovementType is left as it is: in the gap between two arrows the hero keeps his last
        // direction until another is entered or the finger lifts.
        restLook(*e.other);
    }
}

void EditorDpadModule::Movement() {
    if (!Focus || !Focus->sprite) return;
    // The camera keeps the hero where he stands on the screen.
    snapCamera();
    // Checked after the camera has moved, so it follows the hero even while he may not be pushed.
    if (Focus->Attacking || Focus->Blocking || !uiGroup || uiGroup->mode != "Action") return;
    const ArrowSpec* s = specOf(MovementType);
    if (!s) return;
    const auto speed = static_cast<float>(PlayerData.MoveSpeed);
    // With a MoveSpeed of 2, Left gives an impulse of (-2, 0) on each frame.
    if (auto b = Focus->body()) b->applyLinearImpulse(s->ix * speed, s->iy * speed);
    if (!Focus->sprite->isPlaying()) Focus->sprite->play();
}

void EditorDpadModule::DpadCreate(float cx, float cy) { buildPad(cx, cy, kFloatingAlpha); }

// The Up arrow, 60 above the centre, lands at (W - 180, H), and Left at (W - 240, H + 60).
void EditorDpadModule::DpadCreateLocked() { buildPad(static_cast<float>(W - 180), static_cast<float>(H + 60), kLockedAlpha); }

// current_ holds the pad whose arrows light up on contact, while built_ holds all arrows still to
// be removed. Clearing only current_ keeps older arrows known to Destroy and Reset.
void EditorDpadModule::buildPad(float cx, float cy, float alpha) {
    current_.clear();
    auto* physics = physicsOf(Focus);
    for (const auto& spec : specs()) {
        auto a = std::make_shared<Arrow>();
        a->type = spec.type;
        a->image = engine::Image::create(touchLayer_, spec.image);
        a->image->setPosition(cx + spec.dx, cy + spec.dy);
        a->image->setAlpha(alpha);
        if (physics) {
            engine::BodyDef def;
            def.type = engine::BodyType::Kinematic;
            def.fixtures = {engine::FixtureDef::polygon(spec.kite).sensor()};
            // This is what lets DpadCollision get from a contact back to the arrow and its
            // direction.
            def.owner = a;
            if (!physics->addBody(a->image, def)) engine::Log::line("editor d-pad: an arrow has no sensor");
        }
        current_.push_back(a);
        built_.push_back(a);
    }
}

void EditorDpadModule::snapCamera() {
    if (World && Focus) World->snapTo(*Focus);
}

void EditorDpadModule::standStill() {
    MovementType = Direction::None;
    if (Focus && Focus->sprite) {
        Focus->sprite->setFrame(1);
        Focus->sprite->pause();
    }
}

// Besides removing the pad, this stops the hero, whether or not anything was built. Bodies are
// removed before their images.
void EditorDpadModule::Destroy() {
    if (finger_) {
        removeFinger(*finger_);
        finger_.reset();
    }
    for (const auto& a : built_) {
        if (auto b = engine::Body::of(*a->image)) b->remove();
        a->image->removeSelf();
    }
    built_.clear();
    current_.clear();
    if (auto b = Focus ? Focus->body() : nullptr) b->setLinearVelocity(0, 0);
    snapCamera();
    standStill();
}

// Unlike Destroy, this leaves the hero's velocity, sprite and camera alone. The touch listener and
// pending timers are cancelled first, before the state they use is dropped.
void EditorDpadModule::Reset() {
    touch_.cancel();
    releases_.cancelAll();
    if (finger_) removeFinger(*finger_);
    finger_.reset();
    for (const auto& a : built_) a->image->removeSelf();
    built_.clear();
    current_.clear();
    padTouches_.clear();
    eng_ = nullptr;
    Focus.reset();
    uiGroup.reset();
    touchLayer_.reset();
    MovementType = Direction::None;
}

}  // namespace game
