#pragma once
// What a dead monster leaves: the chance arithmetic of its coins and drops, as
// a function of the game's seeded draws. The scene makes the coin and drop
// objects from the answer.
//
//   LootRoll loot = RollMonsterLoot(monster.Data, PlayerData.Luk, eng.random());
//   for (int i = 0; i < loot.coins; ++i) spawnCoin(monster);
//   for (const LootDrop& d : loot.drops) spawnDrop(monster, d);   // d.rare: to the front
//
// Draws, in order: the coins (0..Gold); the attempts (1..MaxDrop); then per
// attempt, when the monster has common drops, a chance draw (1..10000) and on
// success a pick among them; the same for the rare drops.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/combat/ItemKind.h"
#include "game/combat/LootRandomizer.h"
#include "game/core/MonsterRecord.h"

namespace game {

struct LootDrop {
    std::string Name;                 // an item database name
    ItemKind kind = ItemKind::Item;   // the drop record's Type
    bool rare = false;
    std::optional<LevelRolls> rolls;  // equipment: the monster's level-roll bounds, ordered
};

struct LootRoll {
    int coins = 0;
    std::vector<LootDrop> drops;
};

// Whether a chance draw `u` (1..10000) succeeds against `chance` percent, every
// point of luck adding a tenth of a percentage point. The test is exact in
// hundredths of a percent: 0.57 % with no luck succeeds for u up to 57.
bool DropChanceMet(long long u, double luk, double chance);

// A monster with `MaxDrop` below 1 makes no drop attempt (its coins still fall);
// a `Gold` below 1 drops no coin. A drop record of a Type the game does not know
// makes nothing, and is logged.
LootRoll RollMonsterLoot(const MonsterRecord& monster, double luk, engine::Random& rng);

}  // namespace game
