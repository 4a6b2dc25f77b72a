// The three buttons: Attack (the scanner first), Block with its Shield Slam, Dash.
#include "game/combat/HeroActions.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "game/combat/HeroActionsGeometry.h"
#include "game/core/sound/SoundTables.h"
#include "game/core/ui/ScreenCover.h"

namespace game {
namespace {

constexpr double kBlockTapMs = 300;               // the second press of a slam comes within this
// Rise, drop and hold follow one another, 200 ms in all; the slam's box exists from the top of the
// rise, so for about the last 100 ms.
constexpr double kSlamRiseMs = 100, kSlamDropMs = 50, kSlamHoldMs = 50;
constexpr float kSlamRisePx = 10;
constexpr double kDashMs = 50, kDashTurnMs = 100;

bool isPress(const engine::TouchEvent& e) { return e.phase == engine::TouchPhase::Began; }
// A cancelled touch counts as a release, so an interrupted finger still ends the block.
bool isRelease(const engine::TouchEvent& e) {
    return e.phase == engine::TouchPhase::Ended || e.phase == engine::TouchPhase::Cancelled;
}

}  // namespace

HeroActions::HeroActions(HeroActionsScene scene) : s_(std::move(scene)) {
    // Both callbacks capture this and live on the scene's scope, so this object must not be
    // destroyed while that scope can still call them.
    s_.scope += s_.eng.frames().add([this](const engine::FrameEvent&) { moveAll(); });
    s_.scope += OnScreenCovered([this] { LetGo(); });
}

void HeroActions::after(double ms, Step fn) {
    s_.scope += s_.eng.timers().performWithDelay(ms, [fn = std::move(fn)](engine::TimerEvent&) { fn(); });
}

void HeroActions::afterForHero(double ms, Step fn) {
    std::weak_ptr<HeroFocus> was = s_.rig.Object;
    after(ms, [this, was, fn = std::move(fn)] {
        if (auto h = was.lock(); h && h == s_.rig.Object && h->sprite) fn();
    });
}

void HeroActions::tween(const engine::DisplayObjectPtr& o, engine::TransitionParams p) {
    s_.scope += s_.eng.transitions().to(o, std::move(p));
}

// The raw pointer is borrowed from the rig and is null for a missing or removed sprite. Fetch it
// again inside a delayed step instead of capturing it.
engine::Sprite* HeroActions::heroSprite() const {
    return s_.rig.Object && s_.rig.Object->sprite && !s_.rig.Object->sprite->removed() ? s_.rig.Object->sprite.get()
                                                                                        : nullptr;
}

// The facing is read from the name of the sprite's current sequence. A sequence that names no
// facing gives None, and so does a missing hero.
Facing HeroActions::facing() const {
    const engine::Sprite* hero = heroSprite();
    return hero ? parseText<Facing>(hero->sequence()).value_or(Facing::None) : Facing::None;
}

// Bare hands come in two forms: no weapon record, or a record named "None".
bool HeroActions::armed() const { return s_.player.Weapon && s_.player.Weapon->Name != "None"; }

void HeroActions::play(const engine::SoundPtr& sound) const {
    if (sound) engine::Audio::get().play(sound);
}

void HeroActions::showFrame(int frame) const {
    if (auto* hero = heroSprite()) hero->setFrame(frame);
}

// Taking the focus also records the touch in held_, so that LetGo can find it later; giving it up
// erases the record first. Only e.id and e.target are read, which lets the slam pass an event it
// built itself.
void HeroActions::focus(engine::TouchEvent& e, bool on) {
    auto button = e.target.lock();
    auto& touch = s_.eng.touch();
    if (on) {
        // Touches whose end came (the dispatcher took their focus) are not held any more.
        std::erase_if(held_, [&](const auto& h) {
            auto b = h.second.lock();
            return !b || touch.focus(h.first) != b;
        });
        touch.setFocus(button, e.id);
        held_[e.id] = button;
        return;
    }
    held_.erase(e.id);
    // Only a focus that is still this button's: the touch may have ended, and its
    // id been taken by a new touch, since the press.
    if (button && touch.focus(e.id) == button) touch.setFocus(nullptr, e.id);
}

// A touch whose focus has passed to something else is left alone; it is just forgotten here.
// endBlock gets a null event because the focuses are already released by then.
void HeroActions::LetGo() {
    auto& touch = s_.eng.touch();
    for (const auto& [id, button] : held_)
        if (auto b = button.lock(); b && touch.focus(id) == b) touch.setFocus(nullptr, id);
    held_.clear();
    // A slam runs its own course to the end; a plain block ends as its release would.
    if (blockPhysics_ && !s_.rig.state.SlamActive) endBlock(nullptr);
}

// The flag is kept twice, on the hero and in the combat state. Change it through here so the two
// agree; the state's copy is written even when there is no hero.
void HeroActions::setBlocking(bool on) {
    if (s_.rig.Object) s_.rig.Object->Blocking = on;
    s_.rig.state.combat.Blocking = on;
}

// ---- Attack ----------------------------------------------------------------

bool HeroActions::Attack(engine::TouchEvent& e) {
    if (!isPress(e)) return true;
    // 1. An earlier press still waiting decides nothing any more.
    if (scanner_) {
        if (scanner_->object) scanner_->object->removeSelf();
        scanner_.reset();
    }
    // 2.
    focus(e, true);
    // 3.
    const Facing f = facing();
    if (f != Facing::None) makeScanner(f);
    return true;
}

// Puts an invisible sensor box in front of the hero and lets its contacts decide what the press
// meant: a prop that was touched gets its service, otherwise the hero swings. If no body can be
// made the rectangle is removed again and the press does nothing more.
void HeroActions::makeScanner(Facing f) {
    const engine::Sprite* hero = heroSprite();
    if (!hero) return;
    const Impulse at = alongFacing(f, kScannerAhead);
    auto obj = engine::Rect::create(s_.WorldFront, hero->x() + static_cast<float>(at.x),
                                    hero->y() + static_cast<float>(at.y), kScannerSize, kScannerSize);
    obj->setVisible(false);
    obj->setName("scanner");
    auto scanner = std::make_shared<InteractionScanner>();
    scanner->object = obj;
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.fixtures = {engine::FixtureDef::box(kScannerSize, kScannerSize).withDensity(100).sensor()};
    def.owner = scanner;
    auto body = s_.physics.addBody(obj, def);
    if (!body) {
        obj->removeSelf();
        return;
    }
    // The listener and the timer hold the scanner weakly, so neither keeps one alive that a newer
    // press has replaced.
    std::weak_ptr<InteractionScanner> weak = scanner;
    s_.scope += body->addCollisionListener([this, weak](const engine::CollisionEvent& e) {
        if (auto sc = weak.lock()) ScannerCollision(sc, e);
    });
    scanner_ = scanner;
    // 4. After the physics has told the scanner's first contacts, and the 1 ms records.
    after(kScanDecisionMs, [this, weak] {
        if (auto sc = weak.lock()) decideScan(sc);
    });
}

// Props without a scan rule are ignored. Those with a delayed rule are recorded kScanRecordMs
// later, so kScanDecisionMs must be the longer of the two; otherwise the decision would miss them
// and the hero would swing at a prop he touched.
void HeroActions::ScannerCollision(const std::shared_ptr<InteractionScanner>& scanner,
                                   const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began) return;
    auto prop = e.otherOwner<CampObject>();
    if (!prop || prop->gone()) return;
    const std::optional<ScanRule> rule = scanRule(prop->Type);
    if (!rule) return;
    if (!rule->delayed) {
        recordScan(scanner, prop);
        return;
    }
    std::weak_ptr<InteractionScanner> weakScanner = scanner;
    std::weak_ptr<CampObject> weakProp = prop;
    after(kScanRecordMs, [this, weakScanner, weakProp] {
        auto sc = weakScanner.lock();
        auto p = weakProp.lock();
        // The prop may have gone during the delay, so it is tested a second time.
        if (sc && p && !p->gone()) recordScan(sc, p);
    });
}

// With several props in reach the last one recorded is the one opened, because ObjectHit is
// overwritten. The groups and the turn towards the hero are still applied to every prop recorded.
void HeroActions::recordScan(const std::shared_ptr<InteractionScanner>& scanner, const CampObjectPtr& prop) {
    scanner->Hit = true;
    scanner->ObjectHit = prop;
    if (scanRule(prop->Type).value_or(ScanRule{}).onTiles) {
        prop->ObjectGroup = s_.WorldTiles;
        prop->uiGroup = s_.board;
    } else {
        prop->ObjectGroup = s_.board;
    }
    const engine::Sprite* hero = heroSprite();
    if (!hero) return;
    // No value means the prop does not turn for this hero position, and its picture stays as it
    // is.
    const auto turn = scanTurn(prop->Type, hero->x(), hero->y(), prop->view->x(), prop->view->y());
    if (!turn) return;
    if (auto sprite = prop->sprite()) {
        sprite->setSequence(std::string(*turn));
        sprite->setFrame(1);
        sprite->pause();
    }
    if (prop->Type == CampObjectType::Shop) prop->view->setY(prop->view->y() + static_cast<float>(kMerchantTurnDrop));
}

// Scanners are compared by identity: the timer of an earlier press finds another scanner, or none,
// in scanner_ and stops here. The field and the sensor are cleared before anything is opened, so
// onScanned may lead to a new press without meeting the old scanner.
void HeroActions::decideScan(const std::shared_ptr<InteractionScanner>& scanner) {
    if (scanner != scanner_) return;
    scanner_.reset();
    if (scanner->object) scanner->object->removeSelf();
    // A scene on its way out opens nothing and swings nothing.
    if (s_.changeScene) return;
    if (scanner->Hit) {
        if (scanner->ObjectHit && onScanned) onScanned(scanner->ObjectHit);
        return;
    }
    if (s_.rig.Object && !s_.rig.Object->Attacking && !s_.rig.state.reload) swing(facing(), {});
}

// ---- Block -----------------------------------------------------------------

bool HeroActions::Block(engine::TouchEvent& e) {
    // While the slam runs and cools down the button blocks nothing at all.
    if (s_.rig.state.SlamActive) return true;
    if (isPress(e)) {
        // BlockTap is 1 for 300 ms after a plain press. A second press at 250 ms therefore slams,
        // while one at 350 ms finds 0 again and starts another plain block.
        if (s_.rig.state.BlockTap == 0) plainBlock(e);
        else shieldSlam(e);
    } else if (isRelease(e)) {
        endBlock(&e);
    }
    return true;
}

void HeroActions::plainBlock(engine::TouchEvent& e) {
    HeroState& st = s_.rig.state;
    // 1. The window for a slam opens even when no box can be made now.
    st.BlockTap = 1;
    afterForHero(kBlockTapMs, [this] { s_.rig.state.BlockTap = 0; });
    // Focus is taken before the checks that may return, so the button is recorded as holding this
    // touch even when no box goes up.
    focus(e, true);
    // An attack in progress or a block already standing refuses a new box, so blockPhysics_ is not
    // overwritten while its box is in use.
    if (!s_.rig.Object || s_.rig.Object->Attacking || s_.rig.Object->Blocking) return;
    const Facing f = facing();
    const std::optional<BoxGeometry> g = blockBox(f, s_.player.Shield.get());
    engine::Sprite* hero = heroSprite();
    if (!g || !hero) return;
    HitBoxSpec spec;
    spec.fields.Type = HitObjectType::ShieldBlock;
    spec.shape = HitBoxShape::box(static_cast<float>(g->width), static_cast<float>(g->height));
    spec.at = {hero->x() + static_cast<float>(g->dx), hero->y() + static_cast<float>(g->dy)};
    spec.body = engine::BodyType::Kinematic;
    standBlock(s_.boxes.make(spec));
}

// Shared by the plain block and the slam. With no box nothing changes, so the hero is not marked
// as blocking unless a box stands for it. The sprite is paused after the frame is chosen, to hold
// the pose.
void HeroActions::standBlock(const HitBoxPtr& box) {
    engine::Sprite* hero = heroSprite();
    if (!box || !hero) return;
    setBlocking(true);
    hero->setFrame(facing() == Facing::Right ? 2 : 4);
    blockPhysics_ = box;
    hero->pause();
}

// Runs as a chain: rise, box at the top, drop, short hold, clean-up. A hero at y 200 goes to 190
// in 100 ms, is back at 200 after 50 more, and loses the box 50 ms later. The last step clears
// SkillActive but leaves SlamActive set, so Block keeps ignoring the button after the movement is
// over.
void HeroActions::shieldSlam(engine::TouchEvent& e) {
    engine::Sprite* hero = heroSprite();
    if (!hero) return;
    HeroState& st = s_.rig.state;
    // 1.
    st.BlockTap = 0;
    st.combat.SkillActive = true;
    st.SlamActive = true;
    play(systemSound.Dash);
    // The focus is taken now, while the touch is surely held: taken at the top of
    // the rise, after a quick release, it would catch the next touch of that id.
    focus(e, true);
    // The event belongs to the caller and may be gone when the tween completes, so its target and
    // id are copied for the release at the end.
    std::weak_ptr<engine::DisplayObject> button = e.target;
    const int touchId = e.id;
    std::weak_ptr<HeroFocus> was = s_.rig.Object;
    engine::TransitionParams up;
    up.time = kSlamRiseMs;
    up.y = hero->y() - kSlamRisePx;
    up.onComplete = [this, was, button, touchId] {
        auto h = was.lock();
        engine::Sprite* raised = heroSprite();
        if (!h || h != s_.rig.Object || !raised) return;
        // 2.
        play(systemSound.ShieldSlam);
        HitBoxPtr slam;
        // A hero who is attacking or already blocking gets no slam box, but the drop and the
        // clean-up run all the same, with slam left null.
        if (!h->Attacking && !h->Blocking) {
            const bool shielded = s_.player.Shield && s_.player.Shield->Name != "None";
            if (const auto g = slamBox(facing(), shielded)) {
                HitBoxSpec spec;
                spec.fields.Type = HitObjectType::ShieldSlam;
                spec.shape = HitBoxShape::box(static_cast<float>(g->width), static_cast<float>(g->height));
                spec.at = {raised->x() + static_cast<float>(g->dx), raised->y() + static_cast<float>(g->dy)};
                spec.body = engine::BodyType::Kinematic;
                slam = s_.boxes.make(spec);
                standBlock(slam);
            }
        }
        // 3.
        engine::TransitionParams down;
        down.time = kSlamDropMs;
        // The drop is measured from where the rise ended, so equal distances bring him back to his
        // starting height.
        down.y = raised->y() + kSlamRisePx;
        down.onComplete = [this, slam, button, touchId] {
            afterForHero(kSlamHoldMs, [this, slam, button, touchId] {
                if (slam) s_.boxes.remove(slam);
                // The field is cleared only while it still holds this slam's box, or is empty
                // along with it, so a different box stored there would be kept.
                if (blockPhysics_ == slam) blockPhysics_.reset();
                setBlocking(false);
                showFrame(1);
                s_.rig.state.combat.SkillActive = false;
                engine::TouchEvent released;
                released.id = touchId;
                released.target = button;
                focus(released, false);
            });
        };
        tween(s_.rig.Object->sprite, std::move(down));
    };
    tween(s_.rig.Object->sprite, std::move(up));
}

// Ends a block whether or not a box was made, so it can run twice without harm. The event is null
// when no finger's release caused it, and the focus is then left as it is.
void HeroActions::endBlock(engine::TouchEvent* e) {
    if (blockPhysics_) s_.boxes.remove(blockPhysics_);
    blockPhysics_.reset();
    setBlocking(false);
    showFrame(1);
    if (e) focus(*e, false);
}

// The finger may still be down and keeps its focus; its later release comes back through Block and
// finds no box to remove.
void HeroActions::BreakBlock() { endBlock(nullptr); }

// ---- Dash ------------------------------------------------------------------

bool HeroActions::Dash(engine::TouchEvent& e) {
    if (!isPress(e)) return true;
    HeroState& st = s_.rig.state;
    engine::Sprite* hero = heroSprite();
    // DashActive is set further down and not cleared at the end of the movement, so a press in the
    // meantime gives the error sound and nothing else.
    if (st.DashActive) {
        play(systemSound.Error);
        return true;
    }
    if (!hero) return true;
    focus(e, true);
    // 2.
    st.combat.SkillActive = true;
    // Looks the weapon and shield up in the rig at the time of the call, so the delayed step shows
    // the pieces that are worn then.
    auto pieces = [this](bool shown) {
        for (const auto& piece : {s_.rig.ObjectWeapon, s_.rig.ObjectShield})
            if (piece) piece->setVisible(shown);
    };
    pieces(false);
    engine::TransitionParams turn;
    turn.time = kDashTurnMs;
    turn.rotation = -360.f;
    std::weak_ptr<engine::Sprite> turning = s_.rig.Object->sprite;
    // A full turn looks the same as none, but the value stays at -360. Without the reset the next
    // dash would tween from -360 to -360 and not spin.
    turn.onComplete = [turning] {
        if (auto h = turning.lock()) h->setRotation(0);
    };
    tween(s_.rig.Object->sprite, std::move(turn));
    play(systemSound.Dash);
    st.DashActive = true;
    const Impulse push = alongFacing(facing(), kDashImpulse);
    if (auto body = s_.rig.Object->body())
        body->applyLinearImpulse(static_cast<float>(push.x), static_cast<float>(push.y));
    hero->setFrame(2);
    // 3.
    afterForHero(kDashMs, [this, pieces] {
        if (auto body = s_.rig.Object->body()) body->setLinearVelocity(0, 0);
        showFrame(1);
        s_.rig.state.combat.SkillActive = false;
        pieces(true);
    });
    return true;
}

// ---- Sprite listeners --------------------------------------------------------

void HeroActions::HeroAnimationControl(const engine::SpriteEvent& e) {
    if (!e.sprite) return;
    const int frame = e.sprite->frame();
    const std::string& seq = e.sprite->sequence();
    if ((frame == 2 || frame == 4) && seq != "GetUp" && seq != "Rub" && systemSound.Walk)
        engine::Audio::get().play(systemSound.Walk);
}

void HeroActions::AnimationControl(const engine::SpriteEvent& e) {
    // The sequence that ended is not examined, so whichever one finishes on this sprite leads to
    // "Ready".
    if (!e.sprite || e.phase != engine::SpritePhase::Ended) return;
    e.sprite->setSequence("Ready");
    e.sprite->play();
}

}  // namespace game
