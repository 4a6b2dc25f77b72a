#pragma once
// The one place the hero loses hit points to an enemy: a monster's touch, or an
// enemy shot. The scene calls it from the contact's delayed reaction and shows
// the answer (spark, quake, sound, the HUD's "Hp: <Hp> / <MaxHp>", the number).
//
//   auto out = game::PlayerDamageResolve(ctx, monster.get());          // a touch
//   auto out = game::PlayerDamageResolve(ctx, nullptr, &shot.Data);   // "Enemy Ranged"
//   if (out.resolved) { status->setText(game::HpStatusText(PlayerData)); ... }
#include <string>

#include "game/combat/CombatContext.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/MonsterState.h"

namespace game {

enum class HeroQuake { None, Normal, Big };  // strength 5 for 200 ms, or 10 for 200 ms

struct PlayerDamageOutcome {
    bool resolved = false;     // false: the scene is being left, nothing happened
    double damage = 0;         // what was taken from Hp (Hp stops at 0)
    bool stealthEnded = false; // blink the hero's body: off 1 ms later, on 1 ms after that
    bool poisoned = false;     // a poison record was appended
    bool spark = false;        // the hero still had hit points: the fx_hit spark
    HeroQuake quake = HeroQuake::None;
    SoundCue sound;            // Damaged2 or Crit1 with the quake
};

// attacker: the touching monster, or nullptr for an enemy shot ("Enemy Ranged");
// stats: the record the attack is read from, the attacker's Data when nullptr.
// Only a touching monster poisons. Dying is the per-frame loop's business: Hp
// stops at 0, and a hero already at 0 takes the hit without spark, quake or sound.
PlayerDamageOutcome PlayerDamageResolve(CombatContext& ctx, const MonsterState* attacker,
                                        const MonsterRecord* stats = nullptr);

// A monster's poison buffs on the hero: for each "Poison" entry, one roll against
// its Chance; a success gives the hero a poison record, unless the hero already
// has one (cured or not), so poisons never stack. Answers whether one was added.
bool ApplyMonsterPoison(PlayerDataRecord& player, const MonsterRecord& monster, engine::Random& rng);

// The HUD's hit-point label.
std::string HpStatusText(const PlayerDataRecord& player);

}  // namespace game
