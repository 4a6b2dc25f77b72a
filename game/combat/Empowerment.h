#pragma once
// The empowered monsters of item worlds: how one is made at its spawn, and what
// its death gives the item the world grew from, within the item's power limit.
//
//   if (auto kind = game::RollSpawnEmpowerment(rng)) {
//       game::EmpowerMonster(*monster, *kind);
//       const auto& row = game::empowermentRow(*kind);  // icon and announcement
//   }
//   ...at its death, in an item world:
//   game::EmpowermentResult r = game::EmpowermentAbsorb(PlayerData, WorldState.WorldItem,
//                                                       monster->Empowered);
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "game/combat/MonsterState.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The most stat points an item of this tier can hold; nothing for a tier outside
// the table. Tier 110 allows 9999 here, although the item-info panel names 2500
// for it: the panel keeps its own figures.
std::optional<double> PowerLimit(double tier);

// One kind of empowerment: the marker above the monster and how its spawn is
// announced (a numbered faerie dialogue, or a faerie line appended to the queue).
struct EmpowermentRow {
    Empowerment kind;
    const char* icon;
    double iconScale;
    std::optional<int> announcementCode;
    const char* announcementLine;  // nullptr when a numbered dialogue announces it
};
const EmpowermentRow& empowermentRow(Empowerment kind);  // kind is not None

// 9 spawns in 1000 are empowered (a draw of 1 to 1000 below 10), then one of the
// six kinds is drawn (1 to 6). Draws nothing more when the first roll fails.
std::optional<Empowerment> RollSpawnEmpowerment(engine::Random& rng);

// Makes a monster the given kind: its Empowered mark and the changes on its Data
// (and its AI and spells where the kind names them).
void EmpowerMonster(MonsterState& monster, Empowerment kind);

struct EmpowermentResult {
    bool matched = false;   // the monster was empowered and the item is worn: the faerie's call plays
    bool gained = false;    // 2 points landed on the item and the hero: save the player record now
    std::optional<int> eventCode;            // a numbered dialogue (400 to 404)
    std::optional<std::string> faerieLine;   // or a line of the faerie ("Violet") appended to the queue
};

// The death of an empowered monster in an item world. The sum of the item's stat
// values, taken first, must be below the item's power limit for the item and the
// hero's total to gain 2 of the monster's stat (Hp also raises MaxHp); at the
// limit nothing changes and the faerie says so. An item whose tier has no limit
// (the data holds none; it is logged) answers as one at its limit. An item worn
// in no slot, or an ordinary monster, match nothing.
EmpowermentResult EmpowermentAbsorb(PlayerDataRecord& player, const ItemPtr& worldItem, Empowerment kind);

}  // namespace game
