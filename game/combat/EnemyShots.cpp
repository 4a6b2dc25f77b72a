// Enemy shots: made by the monsters' spells or handed over by a boss script, stopped
// by the hero's block box, spent on the hero; the ice shot's life frame by frame.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/BuffChecks.h"
#include "game/combat/MonsterContacts.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "game/floor/Floor.h"

namespace game {
namespace {

// The hero's own push back from a shot, in the same units as a monster's touch.
constexpr float kShotPushOnHero = 5;

}  // namespace

// The entries are held by unique_ptr, so a returned pointer survives the growth of shots_, but not
// the removal of its own shot.
MonsterRoster::ShotEntry* MonsterRoster::entryOf(const EnemyShot* shot) {
    for (auto& e : shots_)
        if (e->shot.get() == shot) return e.get();
    return nullptr;
}

std::size_t MonsterRoster::liveShots() const { return shots_.size(); }

// Gives the look a body and starts following the shot. Without a body the look is removed and the
// result is null, so callers must test it.
EnemyShotPtr MonsterRoster::makeShot(const MonsterState& caster, const engine::DisplayObjectPtr& look,
                                     bool countsFrames) {
    auto shot = std::make_shared<EnemyShot>(makeEnemyShot(caster, countsFrames));
    shot->object = look;
    // A dynamic sensor: a kinematic block box would never meet a kinematic shot.
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.isFixedRotation = false;
    // The owner is how code that meets only the body finds the shot again, as adoptShots does.
    def.owner = shot;
    auto body = floor_.physics().addBody(look, def);
    if (!body) {
        engine::Log::line("no body for " + caster.Data.Name + "'s shot");
        look->removeSelf();
        return nullptr;
    }
    body->setSensor(true);
    follow(shot, *body, countsFrames);
    return shot;
}

// Takes over shots that were built elsewhere with their bodies. Null or removed objects are
// skipped, and one without an EnemyShot owner stays in the layer but gets no entry, so neither
// contact nor mover. The list is emptied at the end, so a second call cannot follow the same shots
// twice.
void MonsterRoster::adoptShots(std::vector<engine::DisplayObjectPtr>& list, bool withMover) {
    for (const engine::DisplayObjectPtr& obj : list) {
        if (!obj || obj->removed()) continue;
        floor_.layers().WorldSkill->insert(obj);
        auto body = engine::Body::of(*obj);
        EnemyShotPtr shot = body ? body->owner<EnemyShot>() : nullptr;
        if (!shot) {
            engine::Log::line("a shot handed over carries no enemy shot behind its body; it hurts nobody");
            continue;
        }
        shot->object = obj;
        follow(shot, *body, withMover);
    }
    list.clear();
}

void MonsterRoster::follow(const EnemyShotPtr& shot, engine::Body& body, bool withMover) {
    auto entry = std::make_unique<ShotEntry>();
    entry->shot = shot;
    // The listener holds the shot weakly, so the subscription does not keep a removed shot alive.
    std::weak_ptr<EnemyShot> weak = shot;
    entry->contact = body.addCollisionListener([this, weak](const engine::CollisionEvent& e) {
        if (auto s = weak.lock()) ProjectileCollision(s, e);
    });
    // The entry must be stored before the mover starts, because startMover looks it up in shots_.
    shots_.push_back(std::move(entry));
    if (withMover) startMover(shot);
}

void MonsterRoster::startMover(const EnemyShotPtr& shot) {
    ShotEntry* entry = entryOf(shot.get());
    if (!entry) return;
    // A shot that already has a count keeps it; only one without a count starts at 0.
    if (!shot->alive) shot->alive = 0;
    std::weak_ptr<EnemyShot> weak = shot;
    entry->mover = floor_.addFrameStep(Floor::FrameStep::Spawners, [this, weak](const engine::FrameEvent&) {
        if (auto s = weak.lock()) ProjectileFire(s);
    });
}

// Erasing the entry drops its contact and mover handles as well, so any ShotEntry pointer to it is
// dead after this call.
void MonsterRoster::removeShot(const EnemyShotPtr& shot) {
    if (!shot) return;
    if (shot->object) shot->object->removeSelf();
    std::erase_if(shots_, [&](const std::unique_ptr<ShotEntry>& e) { return e->shot == shot; });
}

void MonsterRoster::ProjectileFire(const EnemyShotPtr& shot) {
    ShotEntry* entry = entryOf(shot.get());
    // The object may have been removed by other code since the last frame; its entry is then
    // cleared here.
    if (!entry || !shot->object || shot->object->removed()) {
        removeShot(shot);
        return;
    }
    const PlayFrame frame = playFrame();
    const IceShotFrame f = game::ProjectileFire(*shot, frame, PlayerData.Hp);
    if (f.remove) {
        removeShot(shot);
        return;
    }
    // Its flight stands while the game is paused through the scene's HeldShots, which
    // holds every shot; a second hold here would keep the zero it finds there.
    const float x = shot->object->x(), y = shot->object->y();
    if (f.burstInShotLayer) effect(shot->object->parent(), "fx_icespike", x, y, IceShotSpec::kBurstMs);
    if (f.burstInSkillLayer) effect(floor_.layers().WorldSkill, "fx_icespike", x, y, IceShotSpec::kBurstMs);
    play(f.sound);
}

void MonsterRoster::ProjectileCollision(const EnemyShotPtr& shot, const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began) return;
    ShotEntry* entry = entryOf(shot.get());
    if (!entry) return;
    std::weak_ptr<EnemyShot> weak = shot;
    // Removal waits 1 ms, so the object and its body are not taken away inside their own collision
    // callback. The weak pointer lets the shot disappear in the meantime.
    auto spent = [this, weak] {
        later(1, [this, weak] {
            auto s = weak.lock();
            if (!s) return;
            removeShot(s);
        });
    };
    if (auto box = e.otherOwner<HitObject>(); box && box->Type == HitObjectType::ShieldBlock) {
        // A shot that the block does not stop keeps its contact and can still reach the hero.
        if (!ShotMeetsShieldBlock(*shot)) return;
        // Cancelled at once, since the shot stays in the world until the delayed removal and a
        // second contact would spend it twice.
        entry->contact.cancel();
        if (auto obj = e.other) effect(obj->parent(), "fx_hit", obj->x(), obj->y(), 300);
        spent();
        later(1, [this] { play(PlayerData.Shield ? BlockSound(*PlayerData.Shield) : systemSound.Block); });
        return;
    }
    const HeroFocusPtr& hero = floor_.hero().Object;
    // This branch shows the hit and spends the shot. The push and the damage are in
    // shotTouchesHero, which is not called from here.
    if (hero && hero->sprite && e.other == hero->sprite) {
        effect(hero->sprite->parent(), "fx_hit", hero->sprite->x(), hero->sprite->y(), 300);
        entry->contact.cancel();
        spent();
    }
}

void MonsterRoster::shotTouchesHero(const EnemyShotPtr& shot) {
    if (!shot || !shot->object) return;
    // Feedback takes the whole hit: the block sounds, and neither push nor damage is scheduled.
    if (BuffCheck(PlayerData, "Feedback")) {
        play(systemSound.Block);
        return;
    }
    // Position and monster data are copied because the shot may be gone when the delayed steps
    // run.
    const float sx = shot->object->x(), sy = shot->object->y();
    const MonsterRecord data = shot->Data;
    later(1, [this, sx, sy] {
        const ItemRecord* armor = PlayerData.Armor.get();
        // Iron armour cancels only the push; the damage below is scheduled apart from it and still
        // comes.
        if (armor && armor->Element.value_or("") == "Iron") return;
        const HeroFocusPtr& hero = floor_.hero().Object;
        auto body = hero ? hero->body() : nullptr;
        if (!body) return;
        const float hx = hero->sprite->x(), hy = hero->sprite->y();
        // Each axis looks only at which side the shot is on, not how far. With the hero at (120,
        // 80) and the shot at (100, 80) the impulse is (5, 0); a diagonal hit gets 5 on both axes.
        const float ix = hx > sx ? kShotPushOnHero : hx < sx ? -kShotPushOnHero : 0;
        const float iy = hy > sy ? kShotPushOnHero : hy < sy ? -kShotPushOnHero : 0;
        body->applyLinearImpulse(ix, iy, hx, hy);
    });
    // The combat context is built when the step runs, so the damage is resolved against the hero's
    // state 100 ms after the touch.
    later(100, [this, data] {
        play(systemSound.Damaged2);
        CombatContext ctx = context();
        heroHurt(PlayerDamageResolve(ctx, nullptr, &data));
    });
}

}  // namespace game
