#pragma once
// The one way the hero's damage reaches a monster. The scene calls it from the
// delayed reaction to a contact (or the end of a Pop Up fall), then shows what the
// answer says: the number, the sound, the weapon's effects, and, when the monster
// fell, its death sequence.
//
//   game::MonsterDamageOutcome out = game::MonsterDamageResolve(ctx, *monster, box.SkillDmg, box.Mute);
//   if (!out.resolved) return;                 // scene being left, or monster already dying
//   showDamageNumber(*monster, out.damage, out.number);
//   play(out.hitSound);
//   if (out.death) runDeathSequence(monster, *out.death);  // once per monster
#include <optional>

#include "game/combat/CombatContext.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/Empowerment.h"
#include "game/combat/HitObjects.h"
#include "game/combat/MonsterState.h"

namespace game {

// How the floating number is drawn (first match wins): big (a follow-up strike),
// plain white, pale yellow for a multiplied hit, or the critical one.
enum class DamageNumberStyle { Big, Plain, Multiplied, Critical };

// What the death sequence must do beyond the steps every death has (body off,
// frame 2 stopped, marker off, tint red, LootSpawn, the monster's own frame
// listener off, a 500 ms fade, then markGone and out of the awake list).
struct MonsterDeath {
    // A burst at the monster's place (taken now), corpseExplosionDelayMs later:
    // corpseExplosionBox(dmg) as an invisible 75 x 75 dynamic sensor for 100 ms,
    // with Splode2 and the skill_corp effect at 0.75 for 400 ms.
    std::optional<double> corpseExplosionDmg;
    double corpseExplosionDelayMs = 0;  // drawn from 200 to 1500
    // In an item world: what the empowerment gave (matched false for an ordinary monster).
    std::optional<EmpowermentResult> empowerment;
    bool questComplete = false;  // the bounty's monster fell
    bool deathSounds = true;     // play Data.DeathSound and Monster_Defeat (not when muted)
};

struct MonsterDamageOutcome {
    bool resolved = false;  // false: nothing at all happened
    double damage = 0;      // what Data.Hp lost
    bool critical = false;
    DamageNumberStyle number = DamageNumberStyle::Plain;
    SoundCue hitSound;      // "Hit1", Crit1, or none
    // The weapon's own effects of this call.
    double healed = 0;      // Lifesteal
    bool meltArmor = false;  // Def went to 0: Splode2 and the skill_rage effect on the monster
    bool feedback = false;   // Feedback proc: its sound and effect at the hero
    std::optional<MonsterDeath> death;  // the death sequence starts now
};

// One hit on a monster, in the order: the weapon's Lifesteal, Melt Armor and
// Feedback (rolled in that order), the damage, the hit points, the corpse
// explosion mark, and the start of the death when the monster falls. A boss
// loses hit points but never dies here. Does nothing while the scene is being
// left, and nothing to a monster whose death has begun: a monster dies once.
//   mult:  damage multiplier (a skill box's SkillDmg; 1 for a summon or a reflection)
//   mute:  no crit sound, no sound for a multiplied hit, no death sounds
//   fixed: replaces the damage computed before the critical roll
//   big:   the big number, no hit sound at all
MonsterDamageOutcome MonsterDamageResolve(CombatContext& ctx, MonsterState& monster,
                                          std::optional<double> mult = std::nullopt, bool mute = false,
                                          std::optional<double> fixed = std::nullopt, bool big = false);

// The hit box a corpse explosion leaves: a skill box that marks and bursts the
// monsters it kills in turn.
HitObject corpseExplosionBox(double skillDmg);

// Where the number sits beside the monster's x: a whole draw from -15 to 15 for a
// big number, from -5 to 5 for the others.
double damageNumberJitter(DamageNumberStyle style, engine::Random& rng);

}  // namespace game
