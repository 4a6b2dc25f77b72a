// An awake monster's contacts: the hero's touch, the hero's hit boxes and shield
// boxes, a monster knocked into it, a wall. Nothing changes a body inside the
// contact report; each reaction runs 1 ms later on weak handles, so a monster or
// box that went in between is skipped.
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/HitMotions.h"
#include "game/combat/KnockBack.h"
#include "game/combat/MonsterContacts.h"
#include "game/combat/MonsterRoster.h"
#include "game/combat/PendingHit.h"
#include "game/combat/SkillSummons.h"
#include "game/core/GameState.h"
#include "game/floor/Floor.h"
#include "game/floor/MapPiece.h"

namespace game {
namespace {

// White and None both end in plain white, the same colour that overrideSpeed uses to clear a
// frozen monster's tint.
engine::Color tintColor(MonsterTint t) {
    switch (t) {
        case MonsterTint::Blue: return {0, 0, 1, 1};
        case MonsterTint::Magenta: return {1, 0, 1, 1};
        case MonsterTint::Red: return {1, 0, 0, 1};
        case MonsterTint::White:
        case MonsterTint::None: break;
    }
    return {1, 1, 1, 1};
}

void stop(const std::shared_ptr<engine::Body>& b) {
    if (b) b->setLinearVelocity(0, 0);
}

// Used to turn the holy and blast effects by 90 degrees when the hero faces left or right.
bool facesSideways(Facing f) { return f == Facing::Left || f == Facing::Right; }

}  // namespace

// Sorts a contact by what the other body belongs to. The first match returns, so one contact
// starts at most one kind of reaction.
void MonsterRoster::MonsterCollision(const MonsterPtr& m, const engine::CollisionEvent& e) {
    // When two bodies part, the monster is halted, so speed picked up in the contact does not
    // carry it on.
    if (e.phase == engine::CollisionPhase::Ended) {
        stop(bodyOf(*m));
        return;
    }
    std::weak_ptr<MonsterState> weak = m;
    const HeroFocusPtr& hero = floor_.hero().Object;
    // 1. The hero.
    if (hero && hero->sprite && e.other == hero->sprite) {
        // During an active skill the touch has no effect, but it still returns here and is not
        // tried as another kind of contact.
        if (!floor_.hero().state.combat.SkillActive) later(kContactReactionMs, [this, weak] { heroTouched(weak); });
        return;
    }
    // 2. The summoned skeleton hurts what it touches as a plain hit.
    if (e.otherOwner<SummonedSkeleton>()) {
        later(kContactReactionMs, [this, weak] {
            if (auto mm = weak.lock(); mm && mm->lives()) damage(mm, 1.0);
        });
        return;
    }
    // 3. to 5. The hero's boxes.
    if (auto box = e.otherOwner<HitObject>()) {
        switch (box->Type) {
            case HitObjectType::Melee:
            case HitObjectType::Ranged:
            case HitObjectType::Skill: {
                // The place is noted at contact time, so the effect's label appears where the hit
                // landed even if the monster has moved by the reaction.
                const Point at{m->sprite->x(), m->sprite->y()};
                // The box is held from now: its own time may end before the reaction.
                later(kContactReactionMs, [this, weak, box, at] { hitBoxTouched(weak, box, at); });
                return;
            }
            case HitObjectType::ShieldBlock: {
                // The spark is drawn at the box and in the box's own layer, whereas a slam draws
                // its spark on the monster.
                if (auto obj = e.other) effect(obj->parent(), "fx_hit", obj->x(), obj->y(), 300);
                std::weak_ptr<engine::DisplayObject> boxObj = e.other;
                later(kContactReactionMs, [this, weak, boxObj] { shieldBlocked(weak, boxObj.lock()); });
                return;
            }
            case HitObjectType::ShieldSlam:
                effect(floor_.layers().WorldSkill, "fx_hit", m->sprite->x(), m->sprite->y(), 300);
                later(kContactReactionMs, [this, weak] { shieldSlammed(weak); });
                return;
        }
    }
    // 6. Knocked into another monster.
    if (auto other = e.otherOwner<MonsterState>(); other && m->pushed) {
        std::weak_ptr<MonsterState> victim = other;
        later(kContactReactionMs, [this, victim] {
            MonsterPtr v = victim.lock();
            if (!v || v->dying() || !v->sprite) return;
            const Impulse step = alongFacing(heroFacing(), kChainPushPx);
            v->sprite->translate(static_cast<float>(step.x), static_cast<float>(step.y));
            // Lowering the victim's flag after kPushedMs ends its part in a chain, since a monster
            // whose flag is down does not set off this branch.
            later(kPushedMs, [victim] {
                if (auto vv = victim.lock()) vv->pushed = false;
            });
            CombatContext ctx = context();
            if (auto out = PushedMonsterHits(ctx, *v)) showDamage(v, *out);
            later(100, [this] { play(SoundCue::table("Hit1")); });
        });
        return;
    }
    // 7. A wall.
    if (auto piece = e.otherOwner<MapPiece>(); piece && piece->Type == "Wall") {
        if (!hero || floor_.state().ChangeScene) return;
        later(kContactReactionMs, [this, weak] {
            MonsterPtr mm = weak.lock();
            if (!mm || !mm->sprite) return;
            const Impulse step = alongFacing(heroFacing(), kWallNudgePx);
            mm->sprite->translate(static_cast<float>(step.x), static_cast<float>(step.y));
        });
    }
}

// MonsterTouchesHero decides the outcome, and this method shows it and applies the pushes. An
// unresolved touch leaves without sound, number or push.
void MonsterRoster::heroTouched(const std::weak_ptr<MonsterState>& weak) {
    MonsterPtr m = weak.lock();
    const std::optional<Point> hero = heroAt();
    if (!m || !m->sprite || !hero) return;
    CombatContext ctx = context();
    const HeroTouch touch = MonsterTouchesHero(ctx, *m, m->sprite->x(), m->sprite->y(), hero->x, hero->y);
    if (!touch.resolved) return;
    HeroRig& rig = floor_.hero();
    if (touch.brokeBlock) {
        rig.Object->Blocking = false;
        rig.Object->sprite->setFrame(1);
        breakBlock();
    }
    if (touch.reflected) {
        showDamage(m, *touch.reflected);
        play(systemSound.ShieldSlam);
        effect(floor_.layers().WorldSkill, "skill_feedback", m->sprite->x(), m->sprite->y(), 500, 1.25f);
    }
    if (touch.taken) {
        heroHurt(*touch.taken);
        floor_.layers().uiGroup->DmgFlash = true;
    }
    // The stop has to precede the knock. When the monster loop is not running, knock pushes at
    // once, and a stop after it would wipe that push out.
    if (touch.pushes.stopMonster) stop(bodyOf(*m));
    knock(m, touch.pushes.monster.x, touch.pushes.monster.y);
    if (auto body = rig.Object->body())
        body->applyLinearImpulse(static_cast<float>(touch.pushes.hero.x), static_cast<float>(touch.pushes.hero.y));
}

// PendingHit works out the contact from the held box and the weak monster, then the parts of the
// answer are carried out one by one. No answer, or a monster without a sprite, shows nothing.
void MonsterRoster::hitBoxTouched(const std::weak_ptr<MonsterState>& weak, const std::shared_ptr<HitObject>& box,
                                  Point at) {
    const PendingHit hit(box, weak);
    CombatContext ctx = context();
    const Facing facing = heroFacing();
    const std::optional<HitBoxContact> c = hit.resolve(ctx, facing);
    MonsterPtr m = weak.lock();
    if (!c || !m || !m->sprite) return;
    presentOnHit(m, box, c->onHit, at);
    if (c->squash) squash(m);
    // While the flag is up, running into another monster counts as a chain hit; this timer closes
    // that window.
    if (c->pushed)
        later(kPushedMs, [weak] {
            if (auto mm = weak.lock()) mm->pushed = false;
        });
    if (c->push) knock(m, c->push->x, c->push->y);
    if (c->damage) showDamage(m, *c->damage);
    // A spent shot goes last, after the effects above have had their use of the box.
    if (c->spentShot && box->object) box->object->removeSelf();
}

void MonsterRoster::effectLabel(Point at, const char* text) {
    risingText(floor_.layers().World, text, 16, static_cast<float>(at.x), static_cast<float>(at.y - 20), 25, 1000);
}

// Halts the monster now and asks RestoreSpeed after o.ms whether this override may be undone. If
// it answers no, the tint is left alone too; if yes, only a frozen override turns the sprite back
// to white.
void MonsterRoster::overrideSpeed(const std::weak_ptr<MonsterState>& weak, const SpeedOverride& o) {
    if (auto m = weak.lock()) stop(bodyOf(*m));
    later(o.ms, [this, weak, o] {
        MonsterPtr m = weak.lock();
        if (!m || !RestoreSpeed(*m, o)) return;
        if (o.frozen) tintMonster(*m, {1, 1, 1, 1});
    });
}

// Shows an on-hit effect that has already been decided: the row gives its looks and sounds, the
// outcome its consequences. The caller must have checked m->sprite, which is used here without a
// test.
void MonsterRoster::presentOnHit(const MonsterPtr& m, const std::shared_ptr<HitObject>& box, const OnHitOutcome& hit,
                                 Point at) {
    if (!hit.fired || !hit.row) return;
    const OnHitRow& row = *hit.row;
    if (row.label) effectLabel(at, row.label);
    play(row.sound);
    play(row.sound2);
    const auto& skill = floor_.layers().WorldSkill;
    const float mx = m->sprite->x(), my = m->sprite->y();
    const Facing facing = heroFacing();
    switch (row.visual) {
        case OnHitVisual::HealNumber: {
            if (const auto hero = heroAt())
                risingText(floor_.layers().World, std::to_string(static_cast<long long>(hit.healed)), 16,
                           static_cast<float>(hero->x), static_cast<float>(hero->y - 10), 30, 1000, {0, 1, 0, 1});
            break;
        }
        case OnHitVisual::JudgementSprites: break;  // with the Judgement itself below
        case OnHitVisual::HolySprite:
            if (auto fx = effect(skill, "skill_holy", mx, my, 500); fx && facesSideways(facing)) fx->setRotation(90);
            break;
        case OnHitVisual::CrossSprite: effect(skill, "skill_cross", mx, my, 500); break;
        case OnHitVisual::ImpulseImage: {
            auto img = engine::Image::create(skill, "GFX/Fx/impulse.png");
            img->setPosition(mx, my);
            img->setScale(0.1f, 0.1f);
            auto frames = std::make_shared<int>(0);
            // The callback shares ownership of its own subscription so that it can cancel itself
            // on the last frame.
            auto step = std::make_shared<engine::Subscription>();
            *step = floor_.addFrameStep(Floor::FrameStep::Spawners, [this, img, frames, step](const engine::FrameEvent&) {
                if (PlayerData.Hp > 0 && !floor_.state().ChangeScene) {
                    img->setScale(img->xScale() + 0.1f, img->yScale() + 0.1f);
                    img->setAlpha(std::max(0.f, img->alpha() - 0.05f));
                }
                // The count runs on even when the growth is held by a dead hero or a scene change,
                // so the image is always gone after 15 calls. Undisturbed, the scale goes from 0.1
                // to 1.6 and the alpha drops by 0.75.
                if (++*frames >= 15) {
                    img->removeSelf();
                    step->cancel();
                }
            });
            break;
        }
        case OnHitVisual::BlastSprite:
            if (auto fx = effect(skill, "skill_blast2", mx, my, 250, 1.5f); fx && facesSideways(facing)) fx->setRotation(90);
            break;
        case OnHitVisual::CrushSpark:
            if (auto fx = effect(skill, "fx_hit", mx, my, 200, 2)) fx->setTint({1, 0, 0, 1});
            break;
        case OnHitVisual::None: break;
    }
    if (hit.speed) overrideSpeed(m, *hit.speed);
    // None leaves the present colour as it is, while White actively sets it.
    if (hit.tint != MonsterTint::None) tintMonster(*m, tintColor(hit.tint));
    if (hit.removeBoxSoon) {
        std::weak_ptr<engine::DisplayObject> obj = box->object;
        later(10, [obj] {
            if (auto o = obj.lock()) o->removeSelf();
        });
    }
    if (hit.judgementBurst) judgement(m, *hit.judgementBurst);
    if (hit.judgementBurst && box->object) box->object->removeSelf();
    if (hit.followUp) {
        std::weak_ptr<MonsterState> weak = m;
        // Copied, because the outcome belongs to the caller and is gone when the timer fires.
        const FollowUpHit f = *hit.followUp;
        later(f.delayMs, [this, weak, f] {
            if (MonsterPtr mm = weak.lock()) damage(mm, std::nullopt, false, f.fixed, true);
        });
    }
    if (hit.popUp) popUp(m);
    if (hit.crushed) crush(m);
}

// Puts the hero on the monster with his body switched off, strikes with a burst box after 500 ms,
// and 200 ms later removes the box and switches the body on again. The hero is thus without
// contacts for about 700 ms.
void MonsterRoster::judgement(const MonsterPtr& m, const HitObject& burst) {
    HeroRig& rig = floor_.hero();
    if (!rig.Object || !rig.Object->sprite) return;
    auto heroBody = rig.Object->body();
    if (heroBody) heroBody->setActive(false);
    rig.Object->sprite->setPosition(m->sprite->x(), m->sprite->y());
    const auto& skill = floor_.layers().WorldSkill;
    for (int i = 0; i < 4; ++i)
        effect(skill, "skill_divinejudgement", rig.Object->sprite->x(), rig.Object->sprite->y(), 800);
    std::weak_ptr<HeroFocus> hero = rig.Object;
    // The burst is captured by value, since the reference does not outlive the call.
    later(500, [this, hero, burst] {
        auto h = hero.lock();
        if (!h || !h->sprite) return;
        play(systemSound.Judgement);
        // The box is centred on the hero's sprite as it stands now, so a monster that has moved
        // away does not take the burst with it.
        auto box = makeBox(burst, 150, 150, h->sprite->x(), h->sprite->y(), false);
        later(200, [hero, box] {
            if (box && box->object) box->object->removeSelf();
            if (auto hh = hero.lock(); hh && hh->body()) hh->body()->setActive(true);
        });
    });
}

void MonsterRoster::shieldBlocked(const std::weak_ptr<MonsterState>& weak, const engine::DisplayObjectPtr&) {
    MonsterPtr m = weak.lock();
    if (!m) return;
    const Impulse p = ShieldBlockPush(heroFacing());
    knock(m, p.x, p.y);
    // The shield is looked up when the sound plays, 100 ms later; with none worn the general block
    // sound is used.
    later(100, [this] {
        if (PlayerData.Shield) play(BlockSound(*PlayerData.Shield));
        else play(systemSound.Block);
    });
}

void MonsterRoster::shieldSlammed(const std::weak_ptr<MonsterState>& weak) {
    MonsterPtr m = weak.lock();
    if (!m || !m->sprite) return;
    const ShieldSlamContact c = ResolveShieldSlam(*m, heroFacing());
    if (c.brokeDefence) {
        play(systemSound.Splode2);
        rageEffect(m->sprite->x(), m->sprite->y());
    }
    later(100, [this] {
        if (PlayerData.Shield) play(BlockSound(*PlayerData.Shield));
        else play(systemSound.Block);
    });
    // While the monster loop runs, knock only queues the push for the step after it, so the stop
    // at the start of overrideSpeed does not cancel it.
    knock(m, c.push.x, c.push.y);
    overrideSpeed(m, c.stun);
}

// Squeezes the sprite and then brings it back to a scale of 1, whatever scale it had before. The
// second half is skipped if the sprite has been freed.
void MonsterRoster::squash(const MonsterPtr& m) {
    engine::TransitionParams out;
    out.time = SquashMotion::outMs;
    out.xScale = static_cast<float>(SquashMotion::xScale);
    out.yScale = static_cast<float>(SquashMotion::yScale);
    std::weak_ptr<engine::DisplayObject> s = m->sprite;
    out.onComplete = [this, s] {
        engine::TransitionParams back;
        back.time = SquashMotion::backMs;
        back.xScale = 1.f;
        back.yScale = 1.f;
        if (auto o = s.lock()) addTransition(o, back);
    };
    addTransition(m->sprite, out);
}

// Throws the monster up in a chain of rise, hang, fall and landing, each started by the end of the
// one before. Every stage locks the weak handle again, because the monster may go while in the
// air.
void MonsterRoster::popUp(const MonsterPtr& m) {
    const float x = m->sprite->x(), y = m->sprite->y();
    // The layer is remembered before the sprite moves to the skill layer, so that the landing can
    // put it back.
    const engine::GroupPtr layer = m->sprite->parent();
    // With the body off, the transitions alone move the sprite and nothing can touch it in flight.
    if (auto b = bodyOf(*m)) b->setActive(false);
    floor_.layers().WorldSkill->insert(m->sprite);
    std::weak_ptr<MonsterState> weak = m;
    engine::TransitionParams rise;
    rise.time = PopUpMotion::riseMs;
    rise.rotation = m->sprite->rotation() + static_cast<float>(PopUpMotion::turnDegrees);
    rise.y = y - static_cast<float>(PopUpMotion::riseHeight);
    rise.onComplete = [this, weak, x, y, layer] {
        play(systemSound.Fall);
        later(PopUpMotion::hangMs, [this, weak, x, y, layer] {
            MonsterPtr mm = weak.lock();
            if (!mm || !mm->sprite) return;
            engine::TransitionParams fall;
            fall.time = PopUpMotion::fallMs;
            fall.y = y;
            fall.rotation = 0.f;
            fall.onComplete = [this, weak, x, y, layer] {
                MonsterPtr m2 = weak.lock();
                if (!m2 || !m2->lives() || !m2->sprite) return;
                if (layer) layer->insert(m2->sprite);
                // Set to the exact starting point, so the jump leaves no drift behind.
                m2->sprite->setPosition(x, y);
                play(systemSound.Floor);
                CombatContext ctx = context();
                if (auto out = PopUpLanding(ctx, *m2)) showDamage(m2, *out);
                quake(PopUpMotion::quakeMs);
                later(PopUpMotion::recoverMs, [this, weak] {
                    MonsterPtr m3 = weak.lock();
                    if (!m3) return;
                    // The landing damage may have killed the monster, so its state is recovered in
                    // any case but the body comes back only if it still lives.
                    PopUpRecover(*m3);
                    if (auto b = bodyOf(*m3); b && m3->lives()) b->setActive(true);
                });
            };
            addTransition(mm->sprite, fall);
        });
    };
    addTransition(m->sprite, rise);
}

// Flattens the monster, holds it until flatMs has passed, then stands it up and lets it settle.
// The height changes by sinkPx - risePx + settlePx overall, so these three must cancel out for it
// to end where it began.
void MonsterRoster::crush(const MonsterPtr& m) {
    stop(bodyOf(*m));
    engine::TransitionParams flat;
    flat.time = CrushMotion::squeezeMs;
    flat.yScale = static_cast<float>(CrushMotion::flatYScale);
    flat.y = m->sprite->y() + static_cast<float>(CrushMotion::sinkPx);
    addTransition(m->sprite, flat);
    std::weak_ptr<MonsterState> weak = m;
    later(CrushMotion::flatMs, [this, weak] {
        play(systemSound.Plop);
        MonsterPtr mm = weak.lock();
        // CrushRecover may refuse, and then the standing up is left out. The sound above plays
        // even if the monster is gone.
        if (!mm || !mm->sprite || !CrushRecover(*mm)) return;
        stop(bodyOf(*mm));
        engine::TransitionParams stand;
        stand.time = CrushMotion::standMs;
        stand.yScale = 1.f;
        stand.y = mm->sprite->y() - static_cast<float>(CrushMotion::risePx);
        std::weak_ptr<engine::DisplayObject> s = mm->sprite;
        stand.onComplete = [this, s] {
            auto o = s.lock();
            if (!o) return;
            engine::TransitionParams settle;
            settle.time = CrushMotion::settleMs;
            settle.y = o->y() + static_cast<float>(CrushMotion::settlePx);
            addTransition(o, settle);
        };
        addTransition(mm->sprite, stand);
    });
}

// Brings a boss made elsewhere into the roster's contact handling. The monster is found through
// the object handed over, and without one nothing is changed.
void MonsterRoster::adoptBoss(const engine::DisplayObjectPtr& boss) {
    MonsterPtr m = ownerOf(boss);
    if (!m) {
        engine::Log::line("the boss handed over has no monster behind its body; it takes no contacts");
        return;
    }
    // An existing sprite is kept. The cast gives null if the object is not a Sprite, so m->sprite
    // can still be empty afterwards.
    if (!m->sprite) m->sprite = std::dynamic_pointer_cast<engine::Sprite>(boss);
    m->stage = MonsterStage::Awake;
    listen(m);
}

}  // namespace game
