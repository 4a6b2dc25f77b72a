#pragma once
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

// A piece's six bonuses joining the hero's totals as it is put on: its "Hp"
// value raises MaxHp, each other value the total of its own name; a Stat text
// the game does not know is passed over. Hp is never raised, only brought down
// to MaxHp should it stand above it. The piece's way off is TakeOffPiece.
//
//   AddWornBonuses(PlayerData, *PlayerData.Weapon);
void AddWornBonuses(PlayerDataRecord& player, const ItemRecord& piece);

}  // namespace game
