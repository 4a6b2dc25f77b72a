/*
 * Resolves one enemy hit on the hero in a fixed order: stealth and cast progress are hit first,
 * then poison is rolled, then the damage is worked out and taken from Hp. Spark, quake and sound
 * are decided before Hp is lowered, so the killing blow still gets all three. The outcome only
 * reports what happened; showing it is left to the caller.
 */
#include "game/combat/PlayerDamage.h"

#include <algorithm>

#include "game/combat/BuffChecks.h"
#include "game/combat/DamageMath.h"
#include "game/core/NumberOrText.h"

namespace game {

namespace {

constexpr double kCastPushBack = 20;
constexpr double kPoisonTickFrames = 100;

}  // namespace

bool ApplyMonsterPoison(PlayerDataRecord& player, const MonsterRecord& monster, engine::Random& rng) {
    bool added = false;
    for (const MonsterBuffRecord& b : monster.Buffs) {
        if (b.Name != "Poison") continue;
        // The roll is evaluated before the check, so an already poisoned hero still goes through
        // it for each Poison entry.
        if (!rollPercent(rng, b.Chance) || DebuffCheck(player, "Poison")) continue;
        DebuffRecord d;
        d.Cured = false;
        d.Name = "Poison";
        d.Duration = b.Duration;
        d.Ticker = 0;
        d.TickerLimit = kPoisonTickFrames;
        d.Dmg = b.Damage;
        player.Debuffs.push_back(std::move(d));
        added = true;
    }
    return added;
}

PlayerDamageOutcome PlayerDamageResolve(CombatContext& ctx, const MonsterState* attacker,
                                        const MonsterRecord* stats) {
    PlayerDamageOutcome out;
    if (ctx.sceneChanging) return out;
    if (!stats && attacker) stats = &attacker->Data;
    if (!stats) return out;
    out.resolved = true;
    PlayerDataRecord& p = ctx.player;

    if (ctx.hero.Stealth) {
        // The buff is run out, not erased, so the list keeps its size here.
        for (BuffRecord& b : p.Buffs)
            if (b.Name == "Stealth") b.Duration = 0;
        out.stealthEnded = true;
    }
    // A CT of 35 drops to 15, one of 12 stops at 0.
    ctx.hero.CT = std::max(0.0, ctx.hero.CT - kCastPushBack);

    if (attacker) out.poisoned = ApplyMonsterPoison(p, attacker->Data, ctx.random);
    out.spark = p.Hp > 0;

    out.damage = computeHeroHitDamage(*stats, p);
    if (p.Hp > 0) {
        const bool big = isBigHit(out.damage, p.MaxHp);
        out.quake = big ? HeroQuake::Big : HeroQuake::Normal;
        out.sound = SoundCue::system(big ? &SystemSound::Crit1 : &SystemSound::Damaged2);
    }
    p.Hp = std::max(0.0, p.Hp - out.damage);
    return out;
}

std::string HpStatusText(const PlayerDataRecord& player) {
    return "Hp: " + formatNumber(player.Hp) + " / " + formatNumber(player.MaxHp);
}

}  // namespace game
