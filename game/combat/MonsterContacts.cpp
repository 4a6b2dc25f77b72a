/*
 * Settles what a contact does to a monster, the hero or a hit box, and returns the rest as answers
 * for the caller to act on: pushes, stuns, sounds and damage outcomes. Records change here, but no
 * body or sprite is touched. Damage to a monster goes through MonsterDamageResolve, whose own
 * checks decide whether the hit counts.
 */
#include "game/combat/MonsterContacts.h"

#include "game/combat/BuffChecks.h"

namespace game {

namespace {

constexpr double kSlamStunMs = 2000;

}  // namespace

HitBoxContact ResolveHitBoxContact(CombatContext& ctx, MonsterState& m, HitObject& box, Facing facing) {
    HitBoxContact out;
    if (box.removed || m.dying()) return out;
    out.resolved = true;
    out.onHit = ApplyOnHitChain(ctx, m, box);
    // The chain may consume the box. The answer then has resolved true and onHit filled, but no
    // push, squash or damage.
    if (box.removed) return out;

    const WeaponStats weapon = ctx.player.Weapon ? WeaponStats::of(*ctx.player.Weapon) : WeaponStats{};
    const KnockBackStrength kb = hitKnockBack(weapon, m.Data.Weight, box);
    if (kb.pushed) {
        m.pushed = true;
        out.pushed = true;
    }
    out.squash = !out.onHit.crushed;
    if (hitPushes(m, box, out.onHit.crushed, facing))
        out.push = alongFacing(facing, kb.strength * kImpulsePerStrength);
    out.damage = box.SkillDmg ? MonsterDamageResolve(ctx, m, box.SkillDmg, box.Mute) : MonsterDamageResolve(ctx, m);
    if (box.Type == HitObjectType::Ranged) {
        // Marks the shot as spent, so another contact of the same box stops at the first check.
        box.removed = true;
        out.spentShot = true;
    }
    return out;
}

HeroTouch MonsterTouchesHero(CombatContext& ctx, MonsterState& m, double mx, double my, double hx, double hy) {
    HeroTouch out;
    // A beaten boss keeps its body through its death scene (loot pushes it about)
    // and never enters the dying stage: its hit points say it is done.
    if (ctx.sceneChanging || ctx.player.Hp <= 0 || !m.lives()) return out;
    out.resolved = true;
    if (ctx.hero.Blocking) {
        ctx.hero.Blocking = false;
        out.brokeBlock = true;
    }
    const bool reflect = BuffCheck(ctx.player, "Feedback");
    // With Str 8 and Int 4 the fixed damage is 12. The multiplier of 1 makes the number Multiplied
    // instead of Plain, unless the hit is critical.
    if (reflect) out.reflected = MonsterDamageResolve(ctx, m, 1.0, false, m.Data.Str + m.Data.Int);
    else out.taken = PlayerDamageResolve(ctx, &m);
    // lives() is read after the reflected hit, so it answers for the monster as that hit left it.
    out.pushes = touchPushes(mx, my, hx, hy, m.lives(), !reflect, ctx.player.Armor.get());
    return out;
}

ShieldSlamContact ResolveShieldSlam(MonsterState& m, Facing facing) {
    ShieldSlamContact out;
    if (m.Empowered == Empowerment::Def) {
        m.Data.Def = 0;
        out.brokeDefence = true;
    }
    out.push = alongFacing(facing, kShieldSlamStrength * kImpulsePerStrength);
    // Takes the old speed before it is zeroed; in the other order the override would carry 0.
    out.stun = SpeedOverride{0, kSlamStunMs, m.Data.Speed, false};
    m.Data.Speed = 0;
    return out;
}

std::optional<MonsterDamageOutcome> PushedMonsterHits(CombatContext& ctx, MonsterState& victim) {
    if (victim.dying()) return std::nullopt;
    victim.pushed = true;
    // During a scene change this returns an outcome with resolved false, although the victim is
    // already marked as pushed.
    return MonsterDamageResolve(ctx, victim);
}

engine::SoundPtr BlockSound(const ItemRecord& shield) {
    if (shield.Name == "None") return systemSound.Block;
    return SystemLoad.SFX(shield.SFX.value_or(""));
}

bool ShotMeetsShieldBlock(EnemyShot& shot) {
    if (shot.blocked) return false;
    shot.blocked = true;
    return true;
}

}  // namespace game
