#pragma once
// Putting carried pieces on and taking worn ones off, from the equipment lists.
// Both move the very record between the inventory and its slot, move its bonuses
// between the piece and the hero's totals, save, and ask the scene to redraw the
// hero (checkequip). The screen then rebuilds the slot's list.
//
//   ItemWorldLock lock = ItemWorldLock::of(WorldState);       // kept by MenuOpen
//   EquipResult r = EquipItem(PlayerData, EquipSlot::Weapon, row.item, lock);   // the panel's "Equip"
//   EquipResult r = TakeOffWorn(PlayerData, EquipSlot::Armor, lock);           // "Remove Armor"
//   playMenuSound(r.sound); raiseOn(*board, r.board); showLine(r.line, board);
//   if (!r.refused) OpenArmor();
//
// Totals after any sequence: MaxHp is 10 and each of Str, Def, Agi, Int, Luk is 1,
// plus the bonuses of the worn pieces; Hp is never raised and ends at most MaxHp.
// In a swap Hp is compared with MaxHp only once the new piece is on, so it ends
// as the smaller of its old value and the new MaxHp.
#include <optional>

#include "game/combat/ItemKind.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/PlayerRecord.h"
#include "game/menu/ItemWorldLock.h"
#include "game/menu/MenuOutcome.h"

namespace game {

struct EquipResult : MenuOutcome {
    ItemPtr cameOff;  // the piece that went back into the inventory, if any
};

// Puts `item` on in `slot`; the piece worn there before goes to the end of the
// inventory. Refused with Error: the slot holds the locked world's piece (with
// the lock's line, replacing the dialogue queue); or `item` is not a carried
// record of the slot's kind (nothing else happens then, no line).
EquipResult EquipItem(PlayerDataRecord& player, EquipSlot slot, const ItemPtr& item, const ItemWorldLock& lock);

// The list's first row: the worn piece comes off to the end of the inventory,
// whatever the bag's fill. An empty slot still plays Remove, saves and raises
// checkequip. Refused only by the lock.
EquipResult TakeOffWorn(PlayerDataRecord& player, EquipSlot slot, const ItemWorldLock& lock);

// The slot a kind of piece is worn in; nothing for plain items.
std::optional<EquipSlot> slotForKind(ItemKind kind);

}  // namespace game
