// The cast bar over the hero, and the fireball a full bar launches.
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/HeroActions.h"
#include "game/combat/HeroActionsGeometry.h"
#include "game/combat/SupportSkills.h"
#include "game/core/sound/SoundTables.h"

namespace game {
namespace {

constexpr double kQuakeMs = 150, kExplosionMs = 800;
constexpr float kCastBarBelow = 30, kCastAnimTurn = 2;

}  // namespace

// Keeps a copy of the button and clears the look of any earlier cast before building a new one, so
// two bars cannot be up together. With no hero the sprite is placed at 0, 0, and the next casting
// tick then drops the cast.
void HeroActions::StartCast(const SkillButtonState& button) {
    spellCast_ = button;
    removeCastLook();
    const engine::Sprite* hero = heroSprite();
    const float hx = hero ? hero->x() : 0, hy = hero ? hero->y() : 0;
    if (const SpriteSet* set = LoadAnim.find("skill_fc")) {
        castAnim_ = makeSprite(s_.WorldSkill, *set);
        castAnim_->setScale(static_cast<float>(FireballStart::kAnimScale), static_cast<float>(FireballStart::kAnimScale));
        castAnim_->setPosition(hx, hy);
        castAnim_->setSequence("Ready");
        castAnim_->play();
    } else {
        engine::Log::line("no skill_fc sprite set; the cast shows its bar alone");
    }
    const float w = static_cast<float>(FireballStart::kBarWidth);
    // The view is placed by its centre, hence the half sizes: a bar 60 wide with its left edge at
    // 100 would go at x 130. TickCast moves it under the hero once the cast is running.
    castBar_ = engine::ProgressView::create(s_.World, w, static_cast<float>(FireballStart::kBarLeft) + w / 2,
                                            static_cast<float>(FireballStart::kBarTop) + engine::ProgressView::kHeight / 2);
    castBar_->setProgress(0);
}

// Either piece may be missing, so this can be called with no cast on screen.
void HeroActions::removeCastLook() {
    if (castAnim_) castAnim_->removeSelf();
    if (castBar_) castBar_->removeSelf();
    castAnim_.reset();
    castBar_.reset();
}

// One tick animates the sprite, then checks whether the cast must be dropped, and only then adds
// progress, so a hero who moves on the last tick gets no spell. With a CastSpeed of 2 the count
// reaches 100 on the 50th tick.
void HeroActions::TickCast() {
    HeroCombatState& c = s_.rig.state.combat;
    if (!c.Casting) {
        // A hero rebuilt in the middle of a cast starts without it: its look goes too.
        if (castAnim_ || castBar_) removeCastLook();
        return;
    }
    engine::Random& rng = s_.eng.random();
    if (castAnim_) {
        castAnim_->setRotation(castAnim_->rotation() + kCastAnimTurn);
        // Width and height are drawn separately, each from 0.5 to 1.0 in steps of 0.1, which makes
        // the sprite flicker out of proportion.
        const float sx = static_cast<float>(rng.random(5, 10)) * 0.1f;
        const float sy = static_cast<float>(rng.random(5, 10)) * 0.1f;
        castAnim_->setScale(sx, sy);
    }
    engine::Sprite* hero = heroSprite();
    auto body = s_.rig.Object ? s_.rig.Object->body() : nullptr;
    // A hero without a body counts as standing still, so that alone does not drop the cast.
    const engine::Point v = body ? body->getLinearVelocity() : engine::Point{};
    const bool busy = s_.rig.Object && (s_.rig.Object->Attacking || s_.rig.Object->Blocking);
    if (!hero || v.x != 0 || v.y != 0 || busy) {
        // Any movement, a knock-back too, drops the cast.
        c.CT = 0;
        c.Casting = false;
        c.CastSpeed = 0;
        spellCast_.reset();
        removeCastLook();
        return;
    }
    if (castBar_) castBar_->setPosition(hero->x(), hero->y() + kCastBarBelow);
    c.CT += c.CastSpeed;
    // CT counts in hundredths of the bar: 50 shows it half full.
    if (castBar_) castBar_->setProgress(static_cast<float>(c.CT * 0.01));
    if (c.CT < 100) return;
    if (spellCast_) {
        // SpellCasted takes a reference and resets spellCast_ at its end, so it is given a copy
        // that outlives the reset.
        const SkillButtonState button = *spellCast_;
        SpellCasted(button);
    } else {
        // A cast nobody named: it ends without a spell.
        c.CT = 0;
        c.Casting = false;
        c.CastSpeed = 0;
    }
    // SpellCasted removes the sprite but not the bar; the bar goes here, for a named and an
    // unnamed cast alike.
    removeCastLook();
}

// The cast's fields are cleared before the spell is looked at, so the cast is over even if the
// button is not Fireball or the ball cannot be launched.
void HeroActions::SpellCasted(const SkillButtonState& button) {
    HeroCombatState& c = s_.rig.state.combat;
    // 1.
    c.CT = 0;
    c.Casting = false;
    c.CastSpeed = 0;
    if (castAnim_) castAnim_->removeSelf();
    castAnim_.reset();
    // 2.
    if (button.name == SkillName::Fireball) {
        play(systemSound.Fire);
        launchFireball(button, facing());
    }
    // 3.
    spellCast_.reset();
}

// Without a hero, a launch for this facing or the sprite set, nothing is thrown. Otherwise the
// ball gets a round body, a contact listener and a Mover, and moveAll pushes it from then on.
void HeroActions::launchFireball(const SkillButtonState& button, Facing f) {
    engine::Sprite* hero = heroSprite();
    const std::optional<FireballLaunch> launch = fireballLaunch(f);
    if (!hero || !launch) return;
    const SpriteSet* set = LoadAnim.find("skill_fball");
    if (!set) {
        engine::Log::line("no skill_fball sprite set; the fireball is not launched");
        return;
    }
    auto ball = makeSprite(s_.WorldFront, *set);
    ball->setSequence("Ready");
    ball->play();
    HitBoxSpec spec;
    spec.fields.Type = HitObjectType::Skill;
    spec.fields.SkillDmg = button.SkillDmg;
    spec.shape = HitBoxShape::circle(static_cast<float>(kFireballRadius));
    spec.look = ball;
    spec.at = {hero->x() + static_cast<float>(launch->at.dx), hero->y() + static_cast<float>(launch->at.dy)};
    spec.rotation = static_cast<float>(launch->at.rotation);
    spec.bullet = true;
    spec.density = static_cast<float>(kFireballDensity);
    hero->setFrame(1);
    HitBoxPtr fireball = s_.boxes.make(spec);
    if (!fireball) return;
    // The listener sits on the ball's own body, so it holds the box weakly and does not extend its
    // life.
    std::weak_ptr<HitObject> weak = fireball;
    if (auto body = engine::Body::of(*ball))
        s_.scope += body->addCollisionListener([this, weak](const engine::CollisionEvent& e) {
            auto fb = weak.lock();
            if (!fb || e.phase != engine::CollisionPhase::Began) return;
            const auto heroBody = s_.rig.Object ? s_.rig.Object->body() : nullptr;
            // Contacts that skillShotPasses accepts are flown through; any other first touch sets
            // the ball off.
            if (!skillShotPasses(contactPartner(e, heroBody.get()))) explode(fb);
        });
    Mover m;
    m.box = fireball;
    m.fireball = true;
    // The fireball steers by Dir; the Mover's dir and speed fields belong to shots and keep their
    // defaults.
    m.Dir = launch->Dir;
    movers_.push_back(std::move(m));
}

bool HeroActions::pushFireball(Mover& m) {
    const auto& obj = m.box->object;
    // Returning false makes moveAll remove the box and drop the mover, which also happens when the
    // scene is being left.
    if (!obj || obj->removed() || s_.changeScene) return false;
    // Pushed in every mode, paused or not, so it keeps speeding up.
    const Impulse push = fireballPush(m.Dir);
    if (auto body = engine::Body::of(*obj))
        body->applyLinearImpulse(static_cast<float>(push.x), static_cast<float>(push.y));
    return true;
}

// Stops the ball and plays its "Splode" sequence in place, with the board shaking for the first
// 150 ms. The ball is removed after 800 ms, and the next pushFireball then sees it gone and
// retires the mover.
void HeroActions::explode(const HitBoxPtr& fireball) {
    auto ball = std::dynamic_pointer_cast<engine::Sprite>(fireball->object);
    if (!ball || ball->removed()) return;
    if (auto body = engine::Body::of(*ball)) body->setLinearVelocity(0, 0);
    play(systemSound.Splode3);
    s_.board->QuakeOn = true;
    // Held weakly, so the pending timer does not keep the board alive after its scene has let it
    // go.
    std::weak_ptr<GameBoard> board = s_.board;
    after(kQuakeMs, [board] {
        if (auto b = board.lock()) b->QuakeOn = false;
    });
    ball->setSequence("Splode");
    ball->play();
    std::weak_ptr<HitObject> weak = fireball;
    after(kExplosionMs, [weak] {
        if (auto fb = weak.lock(); fb && fb->object) fb->object->removeSelf();
    });
}

}  // namespace game
