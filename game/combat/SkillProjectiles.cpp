// The skills that throw things: the four skill shots with their mover and wall
// stop, the thrown weapon's bounce, arc and catch, and the slime rain of Dovuz's
// Offense.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/MonsterState.h"
#include "game/combat/PlayFrame.h"
#include "game/combat/SkillCaster.h"
#include "game/core/GameState.h"
#include "game/floor/MapPiece.h"

namespace game {

namespace {

// Every shot weighs the same whatever its picture, so that the mover's small push
// of every frame adds up the same way for each: a fast one covers about 300 px in
// its first second, a slow one about 100.
constexpr double kShotMassKg = 0.009;

// Density is mass over area, with the area taken from points to square metres. A picture twice as
// wide and twice as high gets a quarter of the density and so the same mass. A picture without
// area gets density 1 instead of a division by zero.
float shotDensity(float w, float h) {
    const double area = static_cast<double>(w) * h / (engine::kPointsPerMetre * engine::kPointsPerMetre);
    return area > 0 ? static_cast<float>(kShotMassKg / area) : 1.f;
}

}  // namespace

// Builds one shot in order: launch data, picture, body, then the per-frame mover and the contact
// listener that can stop it. Each stage returns early when the one before gave nothing, so a mover
// is never started for a shot without a body.
void SkillCaster::shot(SkillName skill, const SkillButtonState& button) {
    const SkillShotSpec* spec = skillShotSpec(skill);
    if (spec && spec->swingFirst) swing();
    const Facing f = facing();
    // Empty for a skill without a shot spec or for a hero with no facing. In the second case the
    // launch has already cleared SkillActive, so the press ends there without a shot.
    std::optional<SkillShot> s = launchSkillShot(skill, button, f, stage_.hero.state.combat);
    if (!s) return;
    play(s->spec->sound);
    const Point at = heroAt();
    const engine::GroupPtr& layer = s->spec->worldSkill ? stage_.layers.WorldSkill : stage_.layers.WorldFront;
    engine::DisplayObjectPtr obj;
    if (!s->spec->sheet.empty()) {
        if (const SpriteSet* set = LoadAnim.find(std::string(s->spec->sheet))) {
            auto sprite = makeSprite(layer, *set);
            sprite->setSequence("Ready");
            sprite->play();
            obj = sprite;
        }
    } else {
        obj = engine::Image::create(layer, std::string(s->spec->image));
    }
    // A spec that names a sheet does not fall back to its image, so a sheet absent from the
    // catalogue ends here, after the sound was started.
    if (!obj) {
        engine::Log::line("no picture for the shot of " + button.Skill);
        return;
    }
    obj->setPosition(static_cast<float>(at.x + s->at.dx), static_cast<float>(at.y + s->at.dy));
    obj->setRotation(static_cast<float>(s->at.rotation));
    obj->setScale(s->at.mirrored ? -1.f : 1.f, s->at.flipped ? -1.f : 1.f);
    obj->setHitTestable(true);
    obj->setName("SkillShot");
    // The box copies its place, turn and size from the object, so the object must be fully placed
    // before this point.
    HitBoxSpec box;
    box.fields = s->box;
    box.look = obj;
    box.shape = HitBoxShape::box(obj->width(), obj->height());
    box.at = {obj->x(), obj->y()};
    box.rotation = obj->rotation();
    box.bullet = s->spec->bullet;
    box.density = shotDensity(obj->width(), obj->height());
    HitBoxPtr hit = boxes_.make(std::move(box));
    auto body = hit ? engine::Body::of(*obj) : nullptr;
    if (!body) return;
    setHeroFrame(2);
    if (s->spec->heroFrameBack) setHeroFrame(1);
    if (s->spec->spins) {
        engine::TransitionParams spin;
        spin.time = SkillShotSpec::kSpinMs;
        spin.rotation = static_cast<float>(SkillShotSpec::kSpinDegrees);
        tween(obj, std::move(spin));
    }
    // Mover, listener and timers hold the shot weakly, so none of them keeps it alive once it has
    // left the scene.
    std::weak_ptr<engine::DisplayObject> weak = obj;
    const Impulse push = s->perFrame;
    auto mover = follow([this, weak, push] {
        auto o = weak.lock();
        // The removed test matters as well: something else may still own an object that is already
        // out of the scene.
        if (!o || o->removed()) return false;
        const auto& ui = *stage_.layers.uiGroup;
        switch (skillShotMoverStep(PlayFrame::of(ui.mode, ui.Return, stage_.state.ChangeScene), PlayerData.Hp)) {
            case MoverStep::Push:
                if (auto b = engine::Body::of(*o)) b->applyLinearImpulse(static_cast<float>(push.x), static_cast<float>(push.y));
                return true;
            // Hold withholds the push but keeps the step subscribed, so pushing resumes when play
            // does.
            case MoverStep::Hold: return true;
            case MoverStep::Remove: o->removeSelf(); return false;
        }
        return false;
    });
    // The thrown weapon gets its own listener and returns, so the wall stop below never applies to
    // it. Its listener shares the mover, to cancel the pushes, and the flight state, which bounce
    // completes.
    if (skill == SkillName::VorthelWeaponThrow) {
        auto thrown = std::make_shared<ThrowFlight>();
        scope_ += body->addCollisionListener([this, weak, mover, thrown](const engine::CollisionEvent& e) {
            const ShotPartner p = contactPartner(e, heroBody());
            // Caught only once it has come down: the hero it flew away from is
            // still touching it as it bounces.
            if (thrown->weapon.Bounced && !thrown->landed) return;
            // The first solid contact bounces it; contacts during the arc were turned away above;
            // after landing, the hero's touch catches it.
            switch (thrownWeaponContact(thrown->weapon, p)) {
                // The pushes stop before the arc begins, otherwise they would work against its
                // tweens.
                case ThrowContact::Bounce: mover->cancel(); bounce(weak, thrown); break;
                case ThrowContact::Catch: {
                    play(catchThrownWeapon(PlayerData));
                    // Removal waits for a timer, so the object is not taken away while its own
                    // contact is still being reported.
                    after(1, false, [weak] {
                        if (auto o = weak.lock()) o->removeSelf();
                    });
                    break;
                }
                case ThrowContact::None: break;
            }
        });
        return;
    }
    // The wall stop; monsters deal with the shot in their own contact handler.
    scope_ += body->addCollisionListener([this, weak, mover](const engine::CollisionEvent& e) {
        if (e.phase != engine::CollisionPhase::Began) return;
        if (skillShotPasses(contactPartner(e, heroBody()))) return;
        // Cancelled at once, so the shot gets no further push in the moment before it is removed.
        mover->cancel();
        after(1, false, [weak] {
            if (auto o = weak.lock()) o->removeSelf();
        });
    });
}

// Sends the weapon up and then down to a random point near the hero, by tweens instead of physics.
// The body is switched off for the arc and on again after landing, when the weapon can be caught
// until its time runs out.
void SkillCaster::bounce(const std::weak_ptr<engine::DisplayObject>& weak, const std::shared_ptr<ThrowFlight>& flight) {
    auto obj = weak.lock();
    if (!obj) return;
    // The hero's place at the bounce, not at the throw, is the centre of the landing area.
    const Point hero = heroAt();
    const ThrowArc arc = bounceThrownWeapon(hero, stage_.eng.random());
    // This runs inside the contact handler, so switching the body off and changing the layer are
    // both put off by a timer.
    after(ThrowArc::kBodyDelayMs, false, [weak] {
        if (auto o = weak.lock())
            if (auto b = engine::Body::of(*o)) b->setActive(false);
    });
    after(ThrowArc::kBodyDelayMs, false, [this, weak] {
        if (auto o = weak.lock(); o && !o->removed()) stage_.layers.WorldSkill->insert(o);
    });
    auto shadow = engine::Image::create(stage_.layers.WorldSkill, std::string(ThrowArc::kShadow));
    shadow->setPosition(static_cast<float>(arc.landing.x), static_cast<float>(arc.landing.y));
    shadow->setAlpha(static_cast<float>(ThrowArc::kShadowAlpha));
    // The body is still active until that timer fires, so its flight speed is cleared now and does
    // not pull against the tween.
    if (auto b = engine::Body::of(*obj)) b->setLinearVelocity(0, 0);
    std::weak_ptr<engine::Image> weakShadow = shadow;
    engine::TransitionParams up;
    up.time = ThrowArc::kUpMs;
    // The way up already covers the whole sideways distance, so the way down changes only y and
    // ends on the shadow.
    up.x = static_cast<float>(arc.landing.x);
    up.y = static_cast<float>(hero.y - ThrowArc::kAbovePx);
    up.xScale = up.yScale = static_cast<float>(ThrowArc::kUpScale);
    up.onComplete = [this, weak, weakShadow, arc, flight] {
        engine::TransitionParams down;
        down.time = ThrowArc::kDownMs;
        down.y = static_cast<float>(arc.landing.y);
        down.xScale = down.yScale = 1.f;
        down.onComplete = [this, weak, weakShadow, flight] {
            // Set before the body is switched on again, so the first contact it then reports can
            // already be a catch.
            flight->landed = true;
            if (auto s = weakShadow.lock()) s->removeSelf();
            after(ThrowArc::kBodyDelayMs, false, [weak] {
                if (auto o = weak.lock())
                    if (auto b = engine::Body::of(*o)) b->setActive(true);
            });
            // A weapon nobody catches goes away by itself after this time.
            removeLater(weak.lock(), ThrowArc::kLandedMs, false);
        };
        tween(weak.lock(), std::move(down));
    };
    tween(obj, std::move(up));
}

// Starts three timelines from the press: the sound, the row of balls, and the end of the casting
// pose. The combat state is changed first, even when there is no hero sprite to pose.
void SkillCaster::dovuzsOffense() {
    startDovuzOffense(stage_.hero.state.combat);
    engine::Sprite* hero = heroSprite();
    if (!hero) return;
    after(DovuzOffense::kJiggleMs, false, [this] { play(SoundCue::system(&SystemSound::Jiggle)); });
    hideWornPieces(true, true);
    // Fixed at the press and handed to every ball, so the landing area stays put while the hero
    // walks on.
    const Point usedAt = heroAt();
    const std::string pose = hero->sequence();
    hero->setSequence("SetAbility");
    hero->play();
    after(DovuzOffense::kBallsAtMs, false, [this, usedAt] {
        // The repeating timer also waits one interval before its first call, so the first ball
        // comes at kBallsAtMs plus kBallEveryMs.
        after(DovuzOffense::kBallEveryMs, false, [this, usedAt] { slimeBall(usedAt); }, DovuzOffense::kBalls);
    });
    after(DovuzOffense::kPoseMs, false, [this, pose] {
        if (engine::Sprite* h = heroSprite()) {
            // Playing and pausing at once puts the former sequence back but leaves it standing
            // still.
            h->setSequence(pose);
            h->play();
            h->pause();
        }
        showWornPieces(true, true);
    });
}

// One ball: it rises from the hero's current place, then falls to a point drawn around usedAt. It
// has no body on the way, so it can hit nothing until it lands.
void SkillCaster::slimeBall(Point usedAt) {
    engine::Sprite* hero = heroSprite();
    // Checked for each ball, since the hero may have gone since the timer was started.
    if (!hero || !hero->parent()) return;
    engine::Random& rng = stage_.eng.random();
    const Point from = slimeBallStart(rng);
    // Created in the hero's own group, so his x and y can be used directly as the base of the
    // offset.
    auto ball = engine::Image::create(hero->parent(), std::string(DovuzOffense::kBall));
    ball->setPosition(hero->x() + static_cast<float>(from.x), hero->y() + static_cast<float>(from.y));
    std::weak_ptr<engine::Image> weak = ball;
    engine::TransitionParams rise;
    rise.time = DovuzOffense::kRiseMs;
    rise.y = ball->y() - static_cast<float>(DovuzOffense::kRisePx);
    rise.rotation = static_cast<float>(DovuzOffense::kTurnDegrees);
    rise.onComplete = [this, weak, usedAt] {
        auto b = weak.lock();
        if (!b) return;
        // Drawn only at the top of the rise; the shadow then marks the spot for the length of the
        // fall.
        const Point landing = slimeBallLanding(usedAt, stage_.eng.random());
        auto shadow = engine::Image::create(stage_.layers.WorldFront, std::string(DovuzOffense::kShadow));
        shadow->setPosition(static_cast<float>(landing.x), static_cast<float>(landing.y));
        shadow->setAlpha(static_cast<float>(DovuzOffense::kShadowAlpha));
        play(SoundCue::system(&SystemSound::Fall));
        std::weak_ptr<engine::Image> weakShadow = shadow;
        engine::TransitionParams fall;
        fall.time = DovuzOffense::kFallMs;
        fall.x = static_cast<float>(landing.x);
        fall.y = static_cast<float>(landing.y);
        fall.onComplete = [this, weak, weakShadow, landing] { slimeBallLands(weak.lock(), weakShadow.lock(), landing); };
        tween(b, std::move(fall));
    };
    tween(ball, std::move(rise));
}

void SkillCaster::slimeBallLands(const std::shared_ptr<engine::Image>& ball, const std::shared_ptr<engine::Image>& shadow,
                                 Point landing) {
    // Landed after the scene began to change, or with the hero gone: harmless,
    // and removed with the scene.
    if (!ball || stage_.state.ChangeScene || !heroSprite()) return;
    HitBoxSpec spec;
    spec.fields = slimeBallShot();
    spec.look = ball;
    spec.shape = HitBoxShape::box(ball->width(), ball->height());
    spec.at = {ball->x(), ball->y()};
    spec.rotation = ball->rotation();
    boxes_.make(std::move(spec));
    // Hidden, not removed: the ball is the object that carries the hit box, which must stand until
    // the timer below ends it.
    ball->setAlpha(0);
    play(SoundCue::system(&SystemSound::Splode2));
    if (shadow) shadow->removeSelf();
    std::shared_ptr<engine::Sprite> splash;
    if (const SpriteSet* set = LoadAnim.find("fx_gsplode")) {
        splash = makeSprite(stage_.layers.WorldSkill, *set);
        splash->setPosition(static_cast<float>(landing.x), static_cast<float>(landing.y));
        splash->setSequence("Ready");
        splash->play();
    }
    // Without the splash sheet this pointer is empty and its lock gives nothing, so the timer
    // needs no special case.
    std::weak_ptr<engine::Image> weakBall = ball;
    std::weak_ptr<engine::Sprite> weakSplash = splash;
    after(DovuzOffense::kLandedMs, false, [weakBall, weakSplash] {
        if (auto b = weakBall.lock()) {
            if (auto body = engine::Body::of(*b)) body->remove();
            b->removeSelf();
        }
        if (auto s = weakSplash.lock()) s->removeSelf();
    });
}

}  // namespace game
