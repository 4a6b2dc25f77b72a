// The casters' spells as the scene plays them: the wind-ups, the shots they make,
// the teleport and its fades. Whether a cast happens at all is the rules' call.
#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "game/floor/Floor.h"
#include "game/floor/SpawnCells.h"

namespace game {
namespace {

float f(double v) { return static_cast<float>(v); }

}  // namespace

// Entry point of a cast. Without a hero or a sprite there is nothing to aim from or at, so the
// caster is freed at once; otherwise it would stay marked as casting.
void MonsterRoster::castSpell(const MonsterPtr& m) {
    const std::optional<Point> hero = heroAt();
    if (!hero || !m->sprite) {
        freeCaster(*m);
        return;
    }
    const SpellCast cast =
        MonsterSpell(*m, {m->sprite->x(), m->sprite->y()}, *hero, playFrame(), floor_.random());
    // When no spell comes back, MonsterSpell has already freed the caster, so nothing is left to
    // do here.
    if (cast.spell) runSpell(m, *cast.spell, cast.heroAt);
}

// Plays a sequence now and returns the monster to Ready after ms. The delayed part holds the
// monster weakly and skips one that died or lost its sprite, so a death animation is not
// overwritten.
void MonsterRoster::playSequenceFor(const MonsterPtr& m, const char* seq, double ms) {
    m->sprite->setSequence(seq);
    m->sprite->play();
    std::weak_ptr<MonsterState> weak = m;
    later(ms, [weak] {
        auto mm = weak.lock();
        if (!mm || !mm->lives() || !mm->sprite) return;
        mm->sprite->setSequence("Ready");
        mm->sprite->play();
    });
}

// Starts the wind-up and queues the release. Each release step looks the monster up again through
// lives, because it may die during the wind-up, and then the spell simply does not happen.
void MonsterRoster::runSpell(const MonsterPtr& m, MonsterSpellName spell, Point heroAtCast) {
    const MonsterSpellSpec& spec = monsterSpellSpec(spell);
    std::weak_ptr<MonsterState> weak = m;
    auto lives = [weak]() -> MonsterPtr {
        MonsterPtr mm = weak.lock();
        return mm && mm->lives() && mm->sprite ? mm : nullptr;
    };
    switch (spell) {
        case MonsterSpellName::AcidRain:
            // Acid rain carries the hero's position from the start of the cast through the
            // wind-up; the ice spike, bone and permafrost read it again at release.
            squashWindUp(m, [this, lives, heroAtCast] {
                if (MonsterPtr mm = lives()) acidRain(mm, heroAtCast);
            });
            break;
        case MonsterSpellName::IceSpike:
            squashWindUp(m, [this, lives] {
                if (MonsterPtr mm = lives()) iceShot(mm);
            });
            break;
        case MonsterSpellName::BoneThrow:
            playSequenceFor(m, "Bone", BoneSpec::kReadyAgainMs);
            later(BoneSpec::kThrowAtMs, [this, lives] {
                if (MonsterPtr mm = lives()) boneThrow(mm);
            });
            break;
        case MonsterSpellName::FrostTeleport:
        case MonsterSpellName::Teleport:
            playSequenceFor(m, "Attack", TeleportSpec::kAtMs);
            later(TeleportSpec::kAtMs, [this, lives, spell] {
                MonsterPtr mm = lives();
                if (!mm) return;
                // The ice shot goes first, while the sprite still stands at its old place and
                // before the teleport switches the body off.
                if (spell == MonsterSpellName::FrostTeleport) iceShot(mm);
                teleport(mm);
            });
            return;  // the teleport frees the caster
        case MonsterSpellName::Permafrost:
            playSequenceFor(m, "Attack", PermafrostSpec::kSpriteAtMs);
            later(PermafrostSpec::kSpriteAtMs, [this, lives] {
                if (MonsterPtr mm = lives()) permafrost(mm);
            });
            break;
    }
    // Counted from the start of the cast, not from the release, and run even if the release was
    // skipped. For the two squash spells this is 350 ms. Only the monster's existence matters
    // here, since freeing just resets two fields.
    later(spec.freeAtMs, [weak] {
        if (auto mm = weak.lock()) freeCaster(*mm);
    });
}

// Runs the squash steps one after another as transitions on the sprite, then plays the sound and
// calls then. The sprite is held strongly, so the chain can finish after the monster is gone; that
// is why the callers check for life inside then.
void MonsterRoster::squashWindUp(const MonsterPtr& m, std::function<void()> then) {
    auto s = m->sprite;
    // Each step's transition holds the chain until it completes; a cancelled one lets it go.
    auto steps = std::make_shared<std::function<void(std::size_t)>>();
    // The function refers to itself weakly. A strong reference would make it own itself and never
    // be released.
    std::weak_ptr<std::function<void(std::size_t)>> weakSteps = steps;
    *steps = [this, s, weakSteps, then = std::move(then)](std::size_t i) {
        if (i >= std::size(SquashWindUp::kSteps)) {
            play(systemSound.Jiggle);
            if (then) then();
            return;
        }
        const auto& step = SquashWindUp::kSteps[i];
        engine::TransitionParams p;
        p.time = step.ms;
        p.yScale = f(step.yScale);
        // The y target is relative to where the sprite stands when this step starts, so the
        // offsets of the steps add up, while yScale is an absolute target.
        p.y = s->y() + f(step.dy);
        // Locking here works because the caller, either the first call below or the previous
        // step's callback, still owns the chain. The new callback then becomes the owner until the
        // next step.
        p.onComplete = [chain = weakSteps.lock(), i] {
            if (chain) (*chain)(i + 1);
        };
        addTransition(s, p);
    };
    (*steps)(0);
}

// Fires an invisible square from the caster at the hero's current position. The velocity is set
// once at launch.
void MonsterRoster::iceShot(const MonsterPtr& m) {
    const std::optional<Point> hero = heroAt();
    if (!hero) return;
    auto look = engine::Rect::create(m->sprite->parent(), m->sprite->x(), m->sprite->y(), f(IceShotSpec::kSize),
                                     f(IceShotSpec::kSize));
    look->setVisible(false);
    // This shot counts frames, so its end comes from the frame count and no timed removal is
    // queued, unlike the bone and the acid.
    EnemyShotPtr shot = makeShot(*m, look, true);
    if (!shot) return;
    const Point v = aimShot({look->x(), look->y()}, *hero, IceShotSpec::kSpeed);
    if (auto b = engine::Body::of(*look)) b->setLinearVelocity(f(v.x), f(v.y));
}

// Throws a drop up from the caster, lets it fall on a point near the hero's position at the cast,
// and turns it into a shot on landing. It flies in the hero's layer, or in WorldFront when he has
// no sprite or parent.
void MonsterRoster::acidRain(const MonsterPtr& m, Point heroAtCast) {
    const auto& front = floor_.layers().WorldFront;
    const HeroFocusPtr& hero = floor_.hero().Object;
    const engine::GroupPtr layer = hero && hero->sprite && hero->sprite->parent() ? hero->sprite->parent() : front;
    auto drop = engine::Image::create(layer, std::string(AcidRainSpec::kDrop));
    drop->setPosition(m->sprite->x(), m->sprite->y());
    // The landing point is drawn before the drop rises, so a hero who keeps moving can walk out
    // from under it.
    const Point land = acidLandingPoint(heroAtCast, floor_.random());
    // A copy, because the drop lands after two transitions and the monster may be gone by then;
    // the shot still needs its data.
    const MonsterState caster = *m;
    engine::TransitionParams rise;
    rise.time = AcidRainSpec::kRiseMs;
    rise.y = drop->y() - f(AcidRainSpec::kRisePx);
    rise.rotation = f(AcidRainSpec::kTurnDegrees);
    rise.onComplete = [this, drop, land, caster] {
        play(systemSound.Fall);
        auto shadow = engine::Image::create(floor_.layers().WorldFront, std::string(AcidRainSpec::kShadow));
        shadow->setPosition(f(land.x), f(land.y));
        shadow->setAlpha(f(AcidRainSpec::kShadowAlpha));
        engine::TransitionParams fall;
        fall.time = AcidRainSpec::kFallMs;
        fall.x = f(land.x);
        fall.y = f(land.y);
        // The shadow goes in either case. If the scene is changing or the hero is gone, the drop
        // goes too and no shot is made.
        fall.onComplete = [this, drop, shadow, land, caster] {
            shadow->removeSelf();
            if (floor_.state().ChangeScene || !heroAt()) {
                drop->removeSelf();
                return;
            }
            play(systemSound.Splode2);
            auto splash = effect(floor_.layers().WorldSkill, AcidRainSpec::kSplash, f(land.x), f(land.y),
                                 AcidRainSpec::kShotLifeMs);
            // The drop is hidden rather than removed because it becomes the shot's display object.
            // The splash shows in its place for the same time as the shot lives.
            drop->setVisible(false);
            EnemyShotPtr shot = makeShot(caster, drop, false);
            std::weak_ptr<EnemyShot> weak = shot;
            later(AcidRainSpec::kShotLifeMs, [this, weak] {
                if (auto s = weak.lock()) removeShot(s);
            });
        };
        addTransition(drop, fall);
    };
    addTransition(drop, rise);
}

// Throws a spinning bone at the hero's position at the moment of release, not at the start of the
// cast.
void MonsterRoster::boneThrow(const MonsterPtr& m) {
    const std::optional<Point> hero = heroAt();
    if (!hero) return;
    play(systemSound.Throw2);
    auto bone = engine::Image::create(m->sprite->parent(), std::string(BoneSpec::kImage));
    bone->setPosition(m->sprite->x(), m->sprite->y());
    EnemyShotPtr shot = makeShot(*m, bone, false);
    if (!shot) return;
    // The velocities can be set only now, since makeShot is what gives the image its body.
    if (auto b = engine::Body::of(*bone)) {
        const Point v = aimShot({bone->x(), bone->y()}, *hero, BoneSpec::kSpeed);
        b->setLinearVelocity(f(v.x), f(v.y));
        b->setAngularVelocity(f(BoneSpec::kSpinDegreesPerSecond));
    }
    std::weak_ptr<EnemyShot> weak = shot;
    later(BoneSpec::kLifeMs, [this, weak] {
        if (auto s = weak.lock()) removeShot(s);
    });
}

// Shows the ice on the hero's position and strikes that same spot later. The spot is fixed when
// the sprite appears, which gives him time to step off it.
void MonsterRoster::permafrost(const MonsterPtr& m) {
    const std::optional<Point> hero = heroAt();
    if (!hero) return;
    play(systemSound.Icelance);
    const auto spot = *hero;
    // The spec's times count from the start of the cast, but this runs kSpriteAtMs into it, so
    // that part is subtracted here and for the shot's delay below.
    auto fx = effect(floor_.layers().WorldSkill, PermafrostSpec::kSprite, f(spot.x), f(spot.y),
                     PermafrostSpec::kGoneAtMs - PermafrostSpec::kSpriteAtMs);
    std::weak_ptr<MonsterState> weak = m;
    const engine::GroupPtr layer = m->sprite->parent();
    // The layer and a copy of the caster are kept so that the strike still comes if the monster
    // dies in between.
    const MonsterState caster = *m;
    later(PermafrostSpec::kShotAtMs - PermafrostSpec::kSpriteAtMs, [this, spot, layer, caster] {
        if (!layer || floor_.state().ChangeScene) return;
        play(systemSound.Splode2);
        auto look = engine::Rect::create(layer, f(spot.x), f(spot.y), f(PermafrostSpec::kSize), f(PermafrostSpec::kSize));
        look->setVisible(false);
        EnemyShotPtr shot = makeShot(caster, look, false);
        std::weak_ptr<EnemyShot> weakShot = shot;
        later(PermafrostSpec::kShotLifeMs, [this, weakShot] {
            if (auto s = weakShot.lock()) removeShot(s);
        });
    });
}

// Chooses a cell, fades out, waits hidden, moves and fades back in. The caster is freed here and
// again after the fade-in, so CT gathered on the way is dropped and counting restarts from 0.
void MonsterRoster::teleport(const MonsterPtr& m) {
    freeCaster(*m);
    const std::optional<Point> hero = heroAt();
    const Point here{m->sprite->x(), m->sprite->y()};
    std::vector<FloorCell> cells;
    const auto& tiles = floor_.layers().WorldTiles;
    cells.reserve(static_cast<std::size_t>(tiles->numChildren()));
    for (const auto& c : tiles->children()) cells.push_back({{c->x(), c->y()}, IsSpawnCell(floor_.pieces(), *c)});
    // The destination is settled before the fade. Without a hero, or when no suitable cell is
    // drawn, it is the present position, and the monster fades out and in on the spot.
    const Point to = hero ? chooseTeleportCell(cells, *hero, here,
                                               [this](const FloorCell& c) {
                                                   return floor_.SpawnBlocked(f(c.at.x), f(c.at.y));
                                               },
                                               floor_.random())
                          : here;
    // With the body inactive, the monster neither touches nor is touched while it fades and is
    // hidden.
    if (auto b = bodyOf(*m)) b->setActive(false);
    std::weak_ptr<MonsterState> weak = m;
    engine::TransitionParams out;
    out.time = TeleportSpec::kFadeOutMs;
    out.alpha = 0.f;
    addTransition(m->sprite, out);
    // The delay covers both the fade-out and the hidden time, so the sprite is moved while its
    // alpha is 0.
    later(TeleportSpec::kFadeOutMs + TeleportSpec::kHiddenMs, [this, weak, to] {
        MonsterPtr mm = weak.lock();
        if (!mm || !mm->lives() || !mm->sprite) return;
        mm->sprite->setPosition(f(to.x), f(to.y));
        play(systemSound.TeleportIn);
        engine::TransitionParams in;
        in.time = TeleportSpec::kFadeInMs;
        in.alpha = 1.f;
        // The body returns only once the sprite is fully visible, and not for a monster that died
        // during the fade-in.
        in.onComplete = [this, weak] {
            MonsterPtr m2 = weak.lock();
            if (!m2 || !m2->lives()) return;
            freeCaster(*m2);
            if (auto b = bodyOf(*m2)) b->setActive(true);
        };
        addTransition(mm->sprite, in);
    });
}

}  // namespace game
