#pragma once
// The level rolls of a new equipment piece: each roll raises one of its numbers
// by 1, and the piece's level by 1.
//
//   ItemPtr sword = Compendium.copyItem("Long Sword");
//   int rolls = DrawLevelRolls({1, 2}, rng);          // a common chest
//   LootRandomizer(*sword, rolls, rng);               // Level "1" becomes 1 + rolls
//
// Putting the piece into the inventory and deciding whether it is banked is
// GrantItem's (ItemGrant.h), so every source of loot does that one way.
#include <string>

#include "engine/core/Random.h"
#include "game/core/ItemRecord.h"

namespace game {

// The least and most level rolls of a drop, as a monster record or a chest
// table gives them.
struct LevelRolls {
    double min = 0, max = 0;
};

// The bounds as whole numbers of at least 0, lower first. Reversed bounds are
// swapped and logged with `who` (the record they came from), so a slip in a
// monster table shows instead of rolling the lower bound every time.
LevelRolls orderedRolls(LevelRolls bounds, const std::string& who);

// A whole number of rolls from min to max, both included.
int DrawLevelRolls(LevelRolls bounds, engine::Random& rng);

// What a weapon gains besides the points its rolls draw. Loot of the dungeons and
// the camp grows its damage by one more per roll; a fished piece gets one point per
// level and nothing else, or a chest weapon comes out twice as strong as its level.
enum class RollBonus { DamagePerRoll, None };

// Applies `rolls` rolls to a fresh equipment piece:
//  - a weapon draws 1..8 per roll: 1 Dmg, 2 Crit, 3..8 the Hp, Str, Def, Agi, Int or
//    Luk bonus; then, with RollBonus::DamagePerRoll, its Dmg grows by `rolls` as well;
//  - an armor or shield draws 1..6 per roll: the Hp .. Luk bonus;
// `Level` becomes its number plus `rolls`, stored as a number. Anything but
// equipment is left as it is.
void LootRandomizer(ItemRecord& item, int rolls, engine::Random& rng, RollBonus bonus = RollBonus::DamagePerRoll);

}  // namespace game
