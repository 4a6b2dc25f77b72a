/*
 * Works out the damage of a single hit in either direction. For a hit on a monster,
 * WeaponStats::of first turns the held item into plain numbers and enums, which
 * computeMonsterHitDamage then scales step by step, rounding between stages. The hero's side reads
 * both records directly and rolls nothing. The order of steps is part of the result, since
 * rounding and the fixed value cut in midway.
 */
#include "game/combat/DamageMath.h"

#include <cmath>

namespace game {

namespace {

constexpr const char* kBareWeapon = "None";

double ampStat(WeaponAmp amp, const PlayerDataRecord& hero) {
    switch (amp) {
        case WeaponAmp::Strength: return hero.Str;
        case WeaponAmp::Agility: return hero.Agi;
        case WeaponAmp::Intelligence: return hero.Int;
        case WeaponAmp::None: break;
    }
    return 0;
}

}  // namespace

// Halves go up for negatives too: 2.5 gives 3, -2.5 gives -2.
double roundHalfUp(double x) { return std::floor(x + 0.5); }

bool rollPercent(engine::Random& rng, double percent) { return rng.random(1, 100) <= percent; }

WeaponStats WeaponStats::of(const ItemRecord& weapon) {
    WeaponStats w;
    w.held = weapon.Name != kBareWeapon;
    // Bare hands keep the defaults, whatever else the record carries.
    if (!w.held) return w;
    w.Dmg = weapon.Dmg.value_or(0);
    w.Crit = weapon.Crit.value_or(0);
    w.Impact = weapon.Impact.value_or(0);
    if (weapon.Amp) w.Amp = parseText<WeaponAmp>(*weapon.Amp).value_or(WeaponAmp::None);
    w.Element = weapon.Element.value_or("");
    if (weapon.OnHit) w.OnHit = parseTextOr(*weapon.OnHit, WeaponOnHit::None, "weapon OnHit");
    return w;
}

// Luk scales the weapon's own Crit: Crit 10 with Luk 100 gives 11, and Crit 0 stays 0.
double weaponCritChance(const WeaponStats& weapon, double luk) {
    return roundHalfUp(weapon.Crit + weapon.Crit * luk * 0.001);
}

MonsterHitDamage computeMonsterHitDamage(const WeaponStats& weapon, const PlayerDataRecord& hero,
                                         bool stealth, const MonsterState& monster,
                                         std::optional<double> mult, std::optional<double> fixed,
                                         engine::Random& rng) {
    const MonsterRecord& m = monster.Data;
    // Dmg 20 with an amplifying stat of 50 becomes 30, a weakness makes it 75, Def 20 brings it to
    // 60, and stealth raises that to 90. Bare hands start from 1 and skip amplification and
    // elements.
    double d = weapon.held ? weapon.Dmg : 1;
    if (weapon.held) {
        const double amp = ampStat(weapon.Amp, hero);
        d = d + d * amp * 0.01;
        if (!weapon.Element.empty() && m.WeakAgainst == weapon.Element) d = d + d * 1.5;
        if (!weapon.Element.empty() && m.StrongAgainst == weapon.Element) d = d - d * 0.5;
    }
    d = roundHalfUp(d - d * m.Def * 0.01);
    if (stealth) d = d + d * 0.5;
    if (mult) d = d * *mult;
    d = roundHalfUp(d);
    // Replaces everything so far, but the critical, buffs and debuffs below still apply: a fixed
    // 40 becomes 80 on a critical.
    if (fixed) d = *fixed;
    d = roundHalfUp(d);

    MonsterHitDamage out;
    const long long roll = rng.random(1, 100);
    // Without a weapon, Luk itself is the percentage.
    out.critical = weapon.held ? weaponCritChance(weapon, hero.Luk) >= roll : hero.Luk >= roll;
    if (out.critical) d *= 2;

    // Matching buffs compound, duplicates included, and rounding waits until the loop ends.
    for (auto it = hero.Buffs.rbegin(); it != hero.Buffs.rend(); ++it) {
        if (it->Name == "Battle Shout") d = d + d * 0.1;
        else if (it->Name == "Berserker's Rage") d = d + d * 0.5;
    }
    d = roundHalfUp(d);
    // A monster has one Debuff at a time, so this doubling and the next never combine.
    if (monster.Debuff == MonsterDebuff::Burn && weapon.held && weapon.Element == "Fire") d = roundHalfUp(d * 2);
    if (monster.Debuff == MonsterDebuff::DeepWounds) d = roundHalfUp(d * 2);
    out.damage = d <= 0 ? 1 : d;
    return out;
}

double defenceFactor(double armorPen) {
    if (armorPen < 0.5) return 0.01;
    if (armorPen < 1.5) return 0.005;
    return 0.001;
}

double computeHeroHitDamage(const MonsterRecord& attacker, const PlayerDataRecord& hero) {
    double attack = attacker.Str + attacker.Int;
    for (const BuffRecord& b : hero.Buffs) {
        if (b.Name == "Berserker's Rage") attack *= 1.5;
        else if (b.Name == "Protect") attack *= 0.5;
    }
    const std::optional<std::string> element = hero.Armor ? hero.Armor->Element : std::nullopt;
    if (element) {
        if (*element == "All") {
            // An "All" armor takes a quarter off elemental attackers and has no weakness, unlike a
            // single element, which can halve the attack or raise it to 2.5 times.
            if (attacker.StrongAgainst != "None" && attacker.StrongAgainst != "Physical") attack *= 0.75;
        } else {
            if (attacker.WeakAgainst == *element) attack *= 0.5;
            if (attacker.StrongAgainst == *element) attack = attack + attack * 1.5;
        }
    }
    // At ArmorPen 0, Def 50 halves the attack; Def 100 or more leaves nothing, and the floor below
    // returns 1.
    attack *= 1 - hero.Def * defenceFactor(attacker.ArmorPen);
    const double d = roundHalfUp(attack);
    return d <= 0 ? 1 : d;
}

bool isBigHit(double damage, double maxHp) { return damage > maxHp * 0.1; }

}  // namespace game
