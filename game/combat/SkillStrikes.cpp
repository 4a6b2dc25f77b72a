// The strike skills in the scene: their hit boxes, effects, poses and the moves
// some of them make with the hero (the thrust's lunge, the whirl, the leap, the
// smash's spin).
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/SkillCaster.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/ui/ModalBackdrop.h"
#include "game/floor/Floor.h"

namespace game {

namespace {

// The touch-eater of a Whirlwind pulse: the HUD's right half, where the action
// and skill buttons are.
constexpr float kEaterSize = 600, kEaterDx = 200;
// How far an afterimage smears along the thrust.
constexpr int kAfterimageBlur = 6;
// A ghost fades within 20 ms while it slides 5 px; the drift is given to alongFacing with a minus
// sign, so it trails behind the thrust.
constexpr double kAfterimageMs = 20, kAfterimageDrift = 5;
// 5000 degrees is 13 full turns and 320 degrees more, so the spin does not end upright;
// whirlwind() sets the rotation back to 0 itself.
constexpr double kWhirlDegrees = 5000, kWhirlMs = 2000;
// The lunge goes 10 px out in 50 ms and comes back in 150 ms, 200 ms for both legs.
constexpr double kEvisLungePx = 10, kEvisOutMs = 50, kEvisBackMs = 150;

// The thrust's weapon copy, by facing: where it starts and how it is turned.
constexpr FacingPlacements kThrustCopy{{{-3, -4, -35}, {5, 18, 130}, {-20, 0, 220}, {20, 0, 45}}};

// Only the offset is added; the placement's rotation has to be applied by the caller, as planBox
// does.
Point plus(Point a, const Placement& p) { return {a.x + p.dx, a.y + p.dy}; }

}  // namespace

// Gives back null when boxes_.make refuses the box. Strikes made from a plan go through planBox,
// which replaces that null.
std::shared_ptr<HitObject> SkillCaster::box(const HitObject& fields, Point centre, double width, double height,
                                            double rotation, bool kinematic) {
    HitBoxSpec spec;
    spec.fields = fields;
    spec.shape = HitBoxShape::box(static_cast<float>(width), static_cast<float>(height));
    spec.at = {static_cast<float>(centre.x), static_cast<float>(centre.y)};
    spec.rotation = static_cast<float>(rotation);
    spec.body = kinematic ? engine::BodyType::Kinematic : engine::BodyType::Dynamic;
    HitBoxPtr hit = boxes_.make(std::move(spec));
    if (hit) hit->object->setHitTestable(true);
    return hit;
}

// The result is never null, but its object can be, so callers test hit->object before they move or
// remove it.
std::shared_ptr<HitObject> SkillCaster::planBox(const StrikeBox& b, Point origin) {
    std::shared_ptr<HitObject> hit = box(b.box, plus(origin, b.at), b.width, b.height, b.at.rotation, b.kinematic);
    // A box refused by the physics (a record of no size) strikes nothing; the
    // skill's steps go on around an empty one.
    return hit ? hit : std::make_shared<HitObject>(b.box);
}

// The timer holds the object weakly: it keeps nothing alive, and an object that is null or already
// gone by then is skipped.
void SkillCaster::removeLater(const engine::DisplayObjectPtr& o, double ms, bool kept) {
    std::weak_ptr<engine::DisplayObject> weak = o;
    after(ms, kept, [weak] {
        if (auto x = weak.lock()) x->removeSelf();
    });
}

// Runs step once a frame until it returns false or the caller cancels the returned subscription.
// followers_ holds the subscription while the callback knows it only weakly; a strong pointer
// there would make the subscription own itself.
std::shared_ptr<engine::Subscription> SkillCaster::follow(std::function<bool()> step) {
    // Finished followers are not dropped when they stop but here, at the next call, so the list
    // does not grow with each skill used.
    std::erase_if(followers_, [](const std::shared_ptr<engine::Subscription>& s) { return !s->active(); });
    auto sub = std::make_shared<engine::Subscription>();
    std::weak_ptr<engine::Subscription> weak = sub;
    *sub = everyFrame([step = std::move(step), weak] {
        if (!step())
            if (auto s = weak.lock()) s->cancel();
    });
    followers_.push_back(sub);
    return sub;
}

// Plans the strike for the facing at the press, then hands six skills to their own routines. The
// others run the shared path below: sounds, swings, quakes, boxes and effect, where a time of 0 or
// less acts at once and a later one goes through after(). Each path also has to see to
// SkillActive, the guard.
void SkillCaster::strike(SkillName skill, const SkillButtonState& button) {
    HeroCombatState& guard = stage_.hero.state.combat;
    const Facing f = facing();
    std::optional<StrikePlan> plan = planStrike(skill, button, f);
    if (!plan) {
        // Without a plan no later step would run to clear the guard, so it is cleared before
        // leaving.
        guard.SkillActive = false;
        return;
    }
    switch (skill) {
        case SkillName::Thrust: thrust(*plan, f); return;
        case SkillName::Whirlwind: whirlwind(*plan); return;
        case SkillName::Eviscerate: eviscerate(*plan, f); return;
        case SkillName::BlastWave: blastWave(button); return;
        case SkillName::HeroicLeap: heroicLeap(*plan, f); return;
        case SkillName::BrennochSmash: brennochSmash(*plan, f); return;
        default: break;
    }
    for (const TimedSound& s : plan->sounds) {
        if (s.atMs <= 0) play(s.cue);
        else after(s.atMs, false, [this, cue = s.cue] { play(cue); });
    }
    for (double ms : plan->swingsMs) {
        if (ms <= 0) swing();
        else after(ms, false, [this] { swing(); });
    }
    for (double ms : plan->quakesMs) {
        if (ms <= 0) quakePulse();
        else after(ms, false, [this] { quakePulse(); });
    }
    const std::optional<StrikeEffect> fx = strikeEffect(skill, f);
    for (const StrikeBox& b : plan->boxes) {
        // The hero's place is read when the box is made, not at the press: a box due later appears
        // where the hero stands by then. The facing does not follow, since plan and effect were
        // both chosen with f.
        auto make = [this, b, fx] {
            const Point at = heroAt();
            std::shared_ptr<HitObject> hit = planBox(b, at);
            setHeroFrame(b.heroFrame);
            if (fx && fx->perBox)
                effect(fx->sheet, fx->worldFront ? stage_.layers.WorldFront : stage_.layers.WorldSkill, at, fx->at,
                       fx->scale, fx->lifeMs, fx->kept, fx->plays);
            std::weak_ptr<HitObject> weak = hit;
            // The pose goes back to frame 1 only for a box that set a frame above 0, and only
            // while the hero is available; the box itself is removed in either case.
            after(b.lifeMs, b.kept, [this, weak, frame = b.heroFrame] {
                if (auto h = weak.lock(); h && h->object) h->object->removeSelf();
                if (frame > 0 && heroAvailable()) setHeroFrame(1);
            });
        };
        if (b.atMs <= 0) make();
        else after(b.atMs, false, make);
    }
    // An effect that is not per box is shown once, at the press, even when the boxes come later.
    if (fx && !fx->perBox)
        effect(fx->sheet, fx->worldFront ? stage_.layers.WorldFront : stage_.layers.WorldSkill, heroAt(), fx->at,
               fx->scale, fx->lifeMs, fx->kept, fx->plays);
    // With no clear time the guard falls now, although boxes, swings or quakes put off by after()
    // may still be to come.
    if (plan->guardClearMs <= 0) {
        guard.SkillActive = false;
    } else {
        // Holy Strike: the guard falls with its box, and the weapon shows again.
        after(plan->guardClearMs, true, [this] {
            if (!heroAvailable()) return;
            stage_.hero.state.combat.SkillActive = false;
            showWornPieces(true, false);
        });
    }
}

void SkillCaster::swing() {
    // The callback is optional; with none set a swing does nothing.
    if (stage_.swing) stage_.swing();
}

// Hides the worn weapon, then sets up the box, the slash and a copy of the weapon. A timer pushes
// the hero forward, a follower carries the three along each frame, and a last timer after the
// box's lifeMs takes them away, clears the guard and shows the weapon again.
void SkillCaster::thrust(const StrikePlan& plan, Facing f) {
    hideWornPieces(true, false);
    for (const TimedSound& s : plan.sounds) play(s.cue);
    engine::Sprite* hero = heroSprite();
    if (!hero || plan.boxes.empty()) {
        // The closing timer is not set yet at this point, so what was begun above is undone by
        // hand: the guard and the hidden weapon.
        stage_.hero.state.combat.SkillActive = false;
        showWornPieces(true, false);
        return;
    }
    const StrikeBox& b = plan.boxes.front();
    std::shared_ptr<HitObject> hit = planBox(b, heroAt());
    const std::optional<StrikeEffect> fx = strikeEffect(SkillName::Thrust, f);
    std::shared_ptr<engine::Sprite> slash;
    if (fx) slash = effect(fx->sheet, stage_.layers.WorldFront, heroAt(), fx->at, fx->scale, fx->lifeMs, true, false);
    // A copy of the weapon takes the thrust's pose while the worn one hides.
    std::shared_ptr<engine::Sprite> copy;
    // Only a weapon that is a Sprite with a sheet can be copied. Otherwise copy stays null and the
    // thrust goes on without it.
    if (auto worn = std::dynamic_pointer_cast<engine::Sprite>(stage_.hero.ObjectWeapon); worn && worn->sheet()) {
        copy = engine::Sprite::create(stage_.layers.WorldFront, worn->sheet(), worn->sequences());
        copy->setSequence("Ready");
        copy->play();
        if (const Placement* p = placementFor(kThrustCopy, f)) {
            copy->setPosition(hero->x() + static_cast<float>(p->dx), hero->y() + static_cast<float>(p->dy));
            copy->setRotation(static_cast<float>(p->rotation));
        }
    }
    setHeroFrame(b.heroFrame);
    after(ThrustMotion::kLungeAtMs, true, [this, f] {
        if (!heroAvailable()) return;
        // The lunge is a push on the body rather than a tween, so the distance is up to the
        // physics; this is why the box and pictures must follow the hero's real position.
        const Impulse v = alongFacing(f, ThrustMotion::kLungeStrength);
        if (auto body = stage_.hero.Object->body()) body->applyLinearImpulse(static_cast<float>(v.x), static_cast<float>(v.y));
    });
    // The follower and the closing timer see these objects only weakly, so either may find one
    // already gone and pass over it.
    std::weak_ptr<HitObject> weakHit = hit;
    std::weak_ptr<engine::Sprite> weakSlash = slash, weakCopy = copy;
    // The offsets are copied because plan is a reference to strike()'s local variable, which no
    // longer exists when the follower runs.
    const Placement boxAt = b.at;
    const Placement fxAt = fx ? fx->at : Placement{};
    auto follower = follow([this, f, weakHit, weakSlash, weakCopy, boxAt, fxAt] {
        engine::Sprite* h = heroSprite();
        // Returning false ends the follower for good, so a hero that is missing for one frame is
        // not picked up again.
        if (sceneGoing() || !h) return false;
        const Point at{h->x(), h->y()};
        if (auto box = weakHit.lock(); box && box->object)
            box->object->setPosition(static_cast<float>(at.x + boxAt.dx), static_cast<float>(at.y + boxAt.dy));
        if (auto s = weakSlash.lock()) {
            s->setPosition(static_cast<float>(at.x + fxAt.dx), static_cast<float>(at.y + fxAt.dy));
            s->toFront();
        }
        if (auto c = weakCopy.lock()) {
            // The copy follows along the axis of the thrust only; the other coordinate keeps its
            // starting value. With the hero at x 200, facing left puts it at 197 and facing right
            // at 205. Facing up also sends it to the back of its layer each frame.
            switch (f) {
                case Facing::Left: c->setX(h->x() - 3); break;
                case Facing::Right: c->setX(h->x() + 5); break;
                case Facing::Down: c->setY(h->y() + 10); break;
                case Facing::Up:
                    c->setY(h->y());
                    c->toBack();
                    break;
                case Facing::None: break;
            }
        }
        // One ghost is left per frame for as long as the follower runs, which makes the smear.
        afterimage(f);
        return true;
    });
    // The follower is cancelled first, so that nothing moves the objects being removed. They are
    // removed before the hero is checked, so they go even when the hero is no longer available;
    // only the hero's own state is then left alone.
    after(b.lifeMs, true, [this, follower, weakHit, weakSlash, weakCopy] {
        follower->cancel();
        for (const engine::DisplayObjectPtr& o :
             {engine::DisplayObjectPtr(weakCopy.lock()), engine::DisplayObjectPtr(weakSlash.lock())})
            if (o) o->removeSelf();
        if (auto box = weakHit.lock(); box && box->object) box->object->removeSelf();
        if (!heroAvailable()) return;
        stage_.hero.state.combat.SkillActive = false;
        // Off and on again, so the contacts under way begin afresh.
        if (auto body = stage_.hero.Object->body()) {
            body->setActive(false);
            body->setActive(true);
        }
        setHeroFrame(1);
        showWornPieces(true, false);
    });
}

// Leaves a yellow, blurred copy of the hero that fades while drifting back. It needs the hero to
// be in a layer and a facing, since without one there is neither a blur direction nor a drift.
void SkillCaster::afterimage(Facing f) {
    engine::Sprite* h = heroSprite();
    if (!h || f == Facing::None) return;
    auto layer = h->parent();
    if (!layer) return;
    auto ghost = engine::Sprite::create(nullptr, h->sheet(), h->sequences());
    ghost->setSequence(h->sequence());
    ghost->setFrame(2);
    ghost->setPosition(h->x(), h->y());
    ghost->setTint({1, 1, 0, 1});
    ghost->setBlur(sideways(f) ? engine::BlurDirection::Horizontal : engine::BlurDirection::Vertical, kAfterimageBlur);
    // Taking the hero's own index puts the ghost directly beneath and moves the hero up by one.
    // The max guards against a negative index when the hero is not found.
    layer->insert(std::max(0, layer->indexOf(h)), ghost);
    if ((f == Facing::Left || f == Facing::Down) && stage_.hero.ObjectShield) {
        // The index is asked for again because inserting the ghost has just shifted it. The shield
        // is then placed right above the hero.
        const int at = layer->indexOf(h);
        if (at >= 0) layer->insert(at + 1, stage_.hero.ObjectShield);
    }
    // The negative strength turns the facing round, so the ghost moves away from the thrust.
    const Impulse drift = alongFacing(f, -kAfterimageDrift);
    engine::TransitionParams p;
    p.time = kAfterimageMs;
    p.alpha = 0.f;
    p.x = ghost->x() + static_cast<float>(drift.x);
    p.y = ghost->y() + static_cast<float>(drift.y);
    std::weak_ptr<engine::Sprite> weak = ghost;
    p.onComplete = [weak] {
        if (auto g = weak.lock()) g->removeSelf();
    };
    tween(ghost, std::move(p));
}

// Two things run side by side: one long spin of the hero's sprite, whose end shows the worn pieces
// again, and the pulses, each with its own box, follower, effect and end timer. The guard belongs
// to the pulses, not to the spin.
void SkillCaster::whirlwind(const StrikePlan& plan) {
    hideWornPieces(true, true);
    if (const HeroFocusPtr& hero = stage_.hero.Object; hero && hero->sprite) {
        engine::TransitionParams spin;
        spin.time = kWhirlMs;
        spin.rotation = static_cast<float>(kWhirlDegrees);
        std::weak_ptr<engine::Sprite> weak = hero->sprite;
        spin.onComplete = [this, weak] {
            // The tween leaves the sprite at 5000 degrees, which would look 320 degrees round; 0
            // puts it upright before the pieces show.
            if (auto s = weak.lock()) s->setRotation(0);
            showWornPieces(true, true);
        };
        tween(hero->sprite, std::move(spin));
    }
    const std::optional<StrikeEffect> fx = strikeEffect(SkillName::Whirlwind, facing());
    for (const StrikeBox& b : plan.boxes) {
        // Runs once per planned box at its atMs and reads the hero's place then, so a later pulse
        // starts where the hero has moved to.
        auto pulse = [this, b, fx] {
            std::shared_ptr<HitObject> hit = planBox(b, heroAt());
            std::weak_ptr<HitObject> weakHit = hit;
            auto follower = follow([this, weakHit] {
                engine::Sprite* h = heroSprite();
                if (sceneGoing() || stage_.state.DeathHandled || !h) return false;
                auto box = weakHit.lock();
                // This also ends the follower of a box the physics refused, which has no object to
                // carry.
                if (!box || !box->object || box->object->removed()) return false;
                box->object->setPosition(h->x(), h->y());
                return true;
            });
            makeTouchEater();
            play(SoundCue::system(&SystemSound::SpellSpeed));
            if (fx) effect(fx->sheet, stage_.layers.WorldSkill, heroAt(), fx->at, fx->scale, fx->lifeMs, false, false);
            quakePulse();
            // Each pulse ends by clearing the guard, so it falls when the first pulse ends and not
            // after the last one.
            after(b.lifeMs, false, [this, follower, weakHit] {
                removeTouchEater();
                follower->cancel();
                if (auto box = weakHit.lock(); box && box->object) box->object->removeSelf();
                stage_.hero.state.combat.SkillActive = false;
            });
        };
        if (b.atMs <= 0) pulse();
        else after(b.atMs, false, pulse);
    }
}

// The old eater is removed first, so touchEater_ never loses track of one still on screen. It lies
// in uiGroup, and its listeners are kept in scope_.
void SkillCaster::makeTouchEater() {
    removeTouchEater();
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    touchEater_ = engine::Rect::create(stage_.layers.uiGroup, w + kEaterDx, h, kEaterSize, kEaterSize);
    // The rectangle is not drawn; being hit-testable is what lets it take touches while invisible.
    touchEater_->setVisible(false);
    touchEater_->setHitTestable(true);
    touchEater_->setName("SkillProtectScreen");
    scope_ += touchEater_->addTouchListener(TouchProtection);
    scope_ += touchEater_->addTapListener(TapProtection);
}

// The guard falls at once, so the skill does not wait for its own box or lunge. With no facing the
// box and effect still appear, but the hero does not lunge.
void SkillCaster::eviscerate(const StrikePlan& plan, Facing f) {
    stage_.hero.state.combat.SkillActive = false;
    hideWornPieces(true, true);
    // Taken before the lunge and not updated: box and effect stay where the hero stood while the
    // sprite darts out and back.
    const Point at = heroAt();
    for (const StrikeBox& b : plan.boxes) {
        std::shared_ptr<HitObject> hit = planBox(b, at);
        setHeroFrame(b.heroFrame);
        removeLater(hit->object, b.lifeMs, true);
        // The end of the lunge shows the pieces too. This timer is the one that does it when there
        // is no lunge or its tween never finishes.
        after(b.lifeMs, true, [this] {
            if (!heroAvailable()) return;
            setHeroFrame(1);
            showWornPieces(true, true);
        });
    }
    if (const std::optional<StrikeEffect> fx = strikeEffect(SkillName::Eviscerate, f))
        effect(fx->sheet, stage_.layers.WorldSkill, at, fx->at, fx->scale, fx->lifeMs, fx->kept, fx->plays);
    const HeroFocusPtr& hero = stage_.hero.Object;
    if (!hero || !hero->sprite || f == Facing::None) return;
    const Impulse out = alongFacing(f, kEvisLungePx);
    engine::TransitionParams lunge;
    lunge.time = kEvisOutMs;
    lunge.x = hero->sprite->x() + static_cast<float>(out.x);
    lunge.y = hero->sprite->y() + static_cast<float>(out.y);
    std::weak_ptr<engine::Sprite> weak = hero->sprite;
    lunge.onComplete = [this, weak, out] {
        play(SoundCue::system(&SystemSound::Evis));
        auto s = weak.lock();
        if (!s) return;
        engine::TransitionParams back;
        back.time = kEvisBackMs;
        // The way back is measured from where the sprite is now, not from a stored start, so
        // movement in between is kept. With out.x 10, a hero at 200 goes to 210 and back to 200;
        // if pushed to 213 meanwhile, it ends at 203.
        back.x = s->x() - static_cast<float>(out.x);
        back.y = s->y() - static_cast<float>(out.y);
        back.onComplete = [this] { showWornPieces(true, true); };
        tween(s, std::move(back));
    };
    tween(hero->sprite, std::move(lunge));
}

// Unlike the other strikes it uses no planned box: the damage comes straight from the button, and
// a circle grows from kStartRadius frame by frame until the growth says it is done. The guard
// falls at the start, so the ring runs on by itself.
void SkillCaster::blastWave(const SkillButtonState& button) {
    stage_.hero.state.combat.SkillActive = false;
    play(SoundCue::system(&SystemSound::Splode1));
    const Point at = heroAt();
    if (const std::optional<StrikeEffect> fx = strikeEffect(SkillName::BlastWave, facing()))
        effect(fx->sheet, stage_.layers.WorldSkill, at, fx->at, fx->scale, fx->lifeMs, fx->kept, fx->plays);
    HitBoxSpec spec;
    spec.fields.Type = HitObjectType::Skill;
    spec.fields.SkillDmg = button.SkillDmg;
    spec.shape = HitBoxShape::circle(static_cast<float>(BlastWaveRing::kStartRadius));
    spec.at = {static_cast<float>(at.x), static_cast<float>(at.y)};
    HitBoxPtr ring = boxes_.make(std::move(spec));
    // Sound and effect have already begun by now; without a ring there is just nothing to grow.
    if (!ring) return;
    auto circle = std::dynamic_pointer_cast<engine::Circle>(ring->object);
    circle->setHitTestable(true);
    std::weak_ptr<HitObject> weakRing = ring;
    // Gives the circle a body of the current radius. The owner is the same HitObject each time, so
    // whoever is touched still finds the ring's Type and SkillDmg.
    auto bodyOf = [this, weakRing](const std::shared_ptr<engine::Circle>& c, double radius) {
        engine::BodyDef def;
        def.type = engine::BodyType::Dynamic;
        engine::FixtureDef f = engine::FixtureDef::circle(static_cast<float>(radius));
        f.bounce = 0;
        // A sensor reports contacts without pushing, so the ring passes through bodies instead of
        // shoving them.
        f.isSensor = true;
        def.fixtures = {f};
        def.isFixedRotation = true;
        def.owner = weakRing;
        if (!stage_.physics.addBody(c, def)) engine::Log::line("no body for the blast wave");
    };
    // Held by pointer because the step's captures are const, while the radius has to carry on from
    // one frame to the next.
    auto growth = std::make_shared<BlastWaveRing>();
    std::weak_ptr<engine::Circle> weak = circle;
    follow([this, weak, growth, bodyOf] {
        auto c = weak.lock();
        if (!c || c->removed()) return false;
        // The scene is asked first, so leaving it ends the ring without another step of growth.
        if (sceneGoing() || !growth->grow()) {
            c->removeSelf();
            return false;
        }
        // A new body each step: a monster still inside meets it as a new contact.
        c->setRadius(static_cast<float>(growth->radius));
        bodyOf(c, growth->radius);
        return true;
    });
}

// A chain in which each move starts the next: rise, drop to the landing point, strike, return to
// the start. The hero's body stays off and the worn pieces hidden throughout, and only the end of
// the return restores them and clears the guard.
void SkillCaster::heroicLeap(const StrikePlan& plan, Facing f) {
    play(SoundCue::system(&SystemSound::Jump));
    const HeroFocusPtr hero = stage_.hero.Object;
    if (!hero || !hero->sprite || plan.boxes.empty()) {
        stage_.hero.state.combat.SkillActive = false;
        return;
    }
    // Comes after the early return above on purpose: once the body is off, only comeBack turns it
    // on again.
    if (auto body = hero->body()) body->setActive(false);
    hideWornPieces(true, true);
    const Point start = heroAt();
    const Placement land = LeapMotion::landing(f);
    const Point landing = plus(start, land);
    const StrikeBox b = plan.boxes.front();
    const std::optional<StrikeEffect> fx = strikeEffect(SkillName::HeroicLeap, f);
    std::weak_ptr<engine::Sprite> weak = hero->sprite;
    // The return goes to the point stored at the press, so the leap ends where it began.
    auto comeBack = [this, weak, hero, start] {
        moveTo(weak.lock(), start, LeapMotion::kBackMs, [this, hero] {
            showWornPieces(true, true);
            if (auto body = hero->body()) body->setActive(true);
            stage_.hero.state.combat.SkillActive = false;
        });
    };
    // The effect is placed from the landing point, but the box from the start point: its own
    // offset b.at has to reach to where it should strike.
    auto landed = [this, b, fx, start, landing, comeBack] {
        if (fx) effect(fx->sheet, stage_.layers.WorldSkill, landing, fx->at, fx->scale, fx->lifeMs, fx->kept, fx->plays);
        std::shared_ptr<HitObject> hit = planBox(b, start);
        stage_.layers.uiGroup->QuakeOn = true;
        play(SoundCue::system(&SystemSound::Splode3));
        play(SoundCue::system(&SystemSound::Fire));
        std::weak_ptr<HitObject> weakHit = hit;
        std::weak_ptr<GameBoard> board = stage_.layers.uiGroup;
        // The shaking was switched on directly, not by quakePulse, so this timer must switch it
        // off. It is tied to the box's lifeMs and not to the hero's return.
        after(b.lifeMs, true, [weakHit, board] {
            if (auto h = weakHit.lock(); h && h->object) h->object->removeSelf();
            if (auto ui = board.lock()) ui->QuakeOn = false;
        });
        comeBack();
    };
    engine::TransitionParams up;
    up.time = LeapMotion::kRiseMs;
    // Only y is set, so the hero first goes straight up; the sideways part of the leap belongs to
    // the move that follows.
    up.y = static_cast<float>(start.y - LeapMotion::kRisePx);
    up.onComplete = [this, weak, landing, landed] { moveTo(weak.lock(), landing, LeapMotion::kLandMs, landed); };
    tween(hero->sprite, std::move(up));
}

// The weapon spins first and the strike comes when the spin completes. Until then both SkillActive
// and Attacking stay set, and the tween's end is what clears them.
void SkillCaster::brennochSmash(const StrikePlan& plan, Facing f) {
    play(SoundCue::system(&SystemSound::Spin));
    const HeroFocusPtr hero = stage_.hero.Object;
    auto weapon = stage_.hero.ObjectWeapon;
    // Checked before Attacking is set, so here only the guard needs clearing.
    if (!hero || !hero->sprite || !weapon || plan.boxes.empty()) {
        stage_.hero.state.combat.SkillActive = false;
        return;
    }
    setHeroFrame(2);
    hero->Attacking = true;
    const float hx = hero->sprite->x(), hy = hero->sprite->y();
    // Puts the weapon beside the hero for the spin. With the hero at (100, 200), facing right
    // gives (105, 205) and facing left (95, 195); facing up or down changes y only, to 195.
    switch (f) {
        case Facing::Left: weapon->setPosition(hx - 5, hy - 5); break;
        case Facing::Right: weapon->setPosition(hx + 5, hy + 5); break;
        case Facing::Down:
        case Facing::Up: weapon->setY(hy - 5); break;
        case Facing::None: break;
    }
    const StrikeBox b = plan.boxes.front();
    const std::optional<StrikeEffect> fx = strikeEffect(SkillName::BrennochSmash, f);
    engine::TransitionParams spin;
    spin.time = SmashMotion::kImpactMs;
    spin.rotation = static_cast<float>(SmashMotion::kSpinDegrees);
    std::weak_ptr<engine::DisplayObject> weakWeapon = weapon;
    spin.onComplete = [this, b, fx, hero, weakWeapon] {
        // Read at the impact, so box and effect land where the hero is after the spin.
        const Point at = heroAt();
        std::shared_ptr<engine::Sprite> smash;
        if (fx) smash = effect(fx->sheet, stage_.layers.WorldSkill, at, fx->at, fx->scale, fx->lifeMs, true, fx->plays);
        std::shared_ptr<HitObject> hit = planBox(b, at);
        removeLater(hit->object, b.lifeMs, true);
        after(SmashMotion::kFrameBackMs, true, [this] {
            if (heroAvailable()) setHeroFrame(1);
        });
        // The box is already down by this point, so a hero who fell during the spin still strikes.
        // But the weapon is not turned back, the sounds stay silent, and the guard and Attacking
        // remain set.
        if (PlayerData.Hp > 0) {
            if (auto w = weakWeapon.lock()) w->setRotation(0);
            stage_.hero.state.combat.SkillActive = false;
            hero->Attacking = false;
            play(SoundCue::system(&SystemSound::Smash));
            play(SoundCue::system(&SystemSound::Hammer));
        }
    };
    tween(weapon, std::move(spin));
}

}  // namespace game
