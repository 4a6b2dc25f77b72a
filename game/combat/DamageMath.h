#pragma once
// The damage formulas of both directions, as pure functions: they read the
// records they are given and change nothing (the rolls come from the generator
// passed in). The resolve steps around them (MonsterDamageResolve,
// PlayerDamageResolve) apply the side effects.
//
//   game::WeaponStats w = game::WeaponStats::of(*PlayerData.Weapon);
//   game::MonsterHitDamage d = game::computeMonsterHitDamage(w, PlayerData, hero.Stealth,
//                                                            monster, mult, fixed, rng);
//   double taken = game::computeHeroHitDamage(monster.Data, PlayerData);
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "game/combat/CombatTexts.h"
#include "game/combat/MonsterState.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The game's rounding: the nearest whole number, an exact half going up.
double roundHalfUp(double x);

// A chance of `percent` %: one draw from 1 to 100 that must be `percent` or less.
bool rollPercent(engine::Random& rng, double percent);

// The parts of the held weapon the rules read, with its texts parsed.
struct WeaponStats {
    bool held = false;  // a weapon is held (its Name is not "None")
    double Dmg = 0, Crit = 0, Impact = 0;
    WeaponAmp Amp = WeaponAmp::None;      // any other text amplifies nothing
    std::string Element;                  // "" when the weapon has none
    WeaponOnHit OnHit = WeaponOnHit::None;  // an unknown text is logged and reads as None

    static WeaponStats of(const ItemRecord& weapon);
};

struct MonsterHitDamage {
    double damage = 1;
    bool critical = false;
};

// The damage of one hit on a monster: base and amplification, the monster's
// elements, its defence, the hero's stealth, the multiplier (or the fixed value
// that replaces all of those), the critical roll (one draw), the hero's buffs,
// Burn, Deep Wounds, and at least 1.
MonsterHitDamage computeMonsterHitDamage(const WeaponStats& weapon, const PlayerDataRecord& hero,
                                         bool stealth, const MonsterState& monster,
                                         std::optional<double> mult, std::optional<double> fixed,
                                         engine::Random& rng);

// The critical chance in percent of a held weapon for a hero's Luk.
double weaponCritChance(const WeaponStats& weapon, double luk);

// How much of the hero's defence counts against an attacker: 0.01 per point for
// ArmorPen 0, 0.005 for 1, 0.001 for 2. Other values do not occur in the data;
// they are read as the nearest of the three.
double defenceFactor(double armorPen);

// The damage the hero takes from an attacker's record: Str + Int, the hero's
// Berserker's Rage and Protect, the armor's element against the attacker's, the
// hero's defence, rounded, at least 1. No roll.
double computeHeroHitDamage(const MonsterRecord& attacker, const PlayerDataRecord& hero);

// A hit that quakes harder: more than a tenth of the hero's MaxHp.
bool isBigHit(double damage, double maxHp);

}  // namespace game
