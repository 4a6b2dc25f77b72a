#pragma once
#include "game/core/PlayerRecord.h"

namespace game {

enum class EquipSlot { Weapon, Shield, Armor };

// Takes the piece in `slot` off the hero with its stats and leaves the slot
// empty ({Name "None"}, or the bare hero for the armor). The piece is gone: it is
// not put back into the inventory. Answers the piece that came off, or nothing
// when the slot was already empty.
//
//   if (PlayerData.Armor->Saved == "false") TakeOffPiece(PlayerData, EquipSlot::Armor);
//
// An "Hp" bonus comes off `MaxHp`, which never falls below 10, and `Hp` follows
// it down; the other five stats have no floor, since a total below 1 only means a
// bonus was counted twice somewhere and hiding it would hide that.
ItemPtr TakeOffPiece(PlayerDataRecord& player, EquipSlot slot);

// Whether the slot holds a piece (not {Name "None"} or the bare hero).
bool isWorn(const PlayerDataRecord& player, EquipSlot slot);

ItemPtr& slotPiece(PlayerDataRecord& player, EquipSlot slot);
const ItemPtr& slotPiece(const PlayerDataRecord& player, EquipSlot slot);

}  // namespace game
