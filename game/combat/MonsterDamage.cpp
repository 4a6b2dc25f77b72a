/*
 * Works out one hit on a monster and reports it without playing or drawing anything.
 * MonsterDamageResolve applies the held weapon's effects first, then computes the damage with hero
 * and monster as those effects left them, lowers the hit points, and picks the number style and
 * sound. A fall is decided last, from the new hit points, and is returned as a MonsterDeath for
 * the caller to play out.
 */
#include "game/combat/MonsterDamage.h"

#include <algorithm>

#include "game/combat/DamageMath.h"

namespace game {

namespace {

constexpr double kFeedbackFrames = 260;

// Extends a running buff instead of adding a second one: with 100 frames left, another proc makes
// it 360. Only when no record has the name is a new one pushed.
void addFeedbackBuff(std::vector<BuffRecord>& buffs) {
    bool running = false;
    for (BuffRecord& b : buffs)
        if (b.Name == "Feedback") {
            b.Duration += kFeedbackFrames;
            running = true;
        }
    if (!running) buffs.push_back(BuffRecord{"Feedback", kFeedbackFrames});
}

// Lifesteal, Melt Armor and Feedback: the weapon effects that belong to the
// damage step, whatever caused the hit.
void weaponDamageEffects(CombatContext& ctx, const WeaponStats& w, MonsterState& m, MonsterDamageOutcome& out) {
    PlayerDataRecord& p = ctx.player;
    switch (w.OnHit) {
        case WeaponOnHit::Lifesteal: {
            // From the weapon's base damage, not from the damage dealt.
            const double before = p.Hp;
            p.Hp = std::min(p.Hp + roundHalfUp(w.Dmg * 0.1), p.MaxHp);
            // Reports what was really gained: a heal of 3 at 99 of 100 gives 1. Hit points above
            // MaxHp are brought down to it by the min, and the max with 0 keeps that from showing
            // as a negative heal.
            out.healed = std::max(0.0, p.Hp - before);
            break;
        }
        case WeaponOnHit::MeltArmor:
            // The roll stands first in the condition, so it is made even when Def is already 0. On
            // success Def is 0 before this same hit's damage is computed.
            if (rollPercent(ctx.random, 5) && m.Data.Def > 0) {
                m.Data.Def = 0;
                out.meltArmor = true;
            }
            break;
        case WeaponOnHit::Feedback:
            if (rollPercent(ctx.random, 5)) {
                ctx.hero.SkillActive = false;
                addFeedbackBuff(p.Buffs);
                out.feedback = true;
            }
            break;
        default:
            break;
    }
}

}  // namespace

MonsterDamageOutcome MonsterDamageResolve(CombatContext& ctx, MonsterState& monster, std::optional<double> mult,
                                          bool mute, std::optional<double> fixed, bool big) {
    MonsterDamageOutcome out;
    if (ctx.sceneChanging || monster.dying()) return out;
    out.resolved = true;

    const WeaponStats weapon = ctx.player.Weapon ? WeaponStats::of(*ctx.player.Weapon) : WeaponStats{};
    if (weapon.held) weaponDamageEffects(ctx, weapon, monster, out);

    // The hero's stealth flag stays set until the per-frame loop ends the buff, so
    // every hit resolved before then gets the bonus.
    const bool stealth = ctx.hero.Stealth;
    if (stealth)
        for (BuffRecord& b : ctx.player.Buffs)
            if (b.Name == "Stealth") b.Duration = 0;

    const MonsterHitDamage hit =
        computeMonsterHitDamage(weapon, ctx.player, stealth, monster, mult, fixed, ctx.random);
    out.damage = hit.damage;
    out.critical = hit.critical;
    monster.Data.Hp -= hit.damage;

    const SoundCue hit1 = SoundCue::table("Hit1");
    // The order of the tests matters: a critical hit with a multiplier is shown as Critical, not
    // Multiplied. A plain hit sounds even when mute is set, since mute is only asked in the other
    // two sounding branches.
    if (big) {
        out.number = DamageNumberStyle::Big;
    } else if (hit.critical) {
        out.number = DamageNumberStyle::Critical;
        if (!mute) out.hitSound = SoundCue::system(&SystemSound::Crit1);
    } else if (!mult) {
        out.number = DamageNumberStyle::Plain;
        out.hitSound = hit1;
    } else {
        out.number = DamageNumberStyle::Multiplied;
        if (!mute) out.hitSound = hit1;
    }

    // The mark of a Corpse Explosion hit bursts only when that same hit kills.
    if (monster.Data.Hp > 0 && monster.OnDeath == OnDeathEffect::CorpseExplosion) monster.OnDeath = OnDeathEffect::None;

    // An overkill counts as well: 5 hit points less 12 gives -7. beginDying is called only at 0 or
    // below, and when it answers false no death is reported, so the rewards below are not given.
    if (monster.Data.Hp <= 0 && monster.beginDying()) {
        MonsterDeath death;
        if (monster.OnDeath == OnDeathEffect::CorpseExplosion) {
            death.corpseExplosionDmg = monster.OnDeathDmg;
            death.corpseExplosionDelayMs = static_cast<double>(ctx.random.random(200, 1500));
        }
        // Outside an item world worldItem is null and the empowerment stays empty, which runDeath
        // tests before using it.
        if (ctx.worldItem) death.empowerment = EmpowermentAbsorb(ctx.player, ctx.worldItem, monster.Empowered);
        death.questComplete = monster.isQuestObjective;
        death.deathSounds = !mute;
        out.death = death;
    }
    return out;
}

HitObject corpseExplosionBox(double skillDmg) {
    HitObject box;
    box.Type = HitObjectType::Skill;
    box.OnHit = BoxOnHit::CorpseExplosion;
    box.SkillDmg = skillDmg;
    box.HitEffectActivated = false;
    return box;
}

double damageNumberJitter(DamageNumberStyle style, engine::Random& rng) {
    const long long reach = style == DamageNumberStyle::Big ? 15 : 5;
    return static_cast<double>(rng.random(-reach, reach));
}

}  // namespace game
