#pragma once
#include "game/combat/TakeOffPiece.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/core/WorldState.h"

namespace game {

// While an item world is played, the piece it grew from holds it together and
// stays on. The lock goes by the record itself: another piece of the same name,
// worn or carried, is free.
//
//   ItemWorldLock lock = ItemWorldLock::of(WorldState);   // kept when the menu opens
//   if (lock.locks(PlayerData, EquipSlot::Armor)) ...
struct ItemWorldLock {
    bool isItemWorld = false;
    ItemPtr worldItem;

    static ItemWorldLock of(const WorldStateRecord& w) { return {w.WorldisItem, w.WorldItem}; }

    // Whether the slot holds the world's own piece.
    bool locks(const PlayerDataRecord& p, EquipSlot slot) const {
        return isItemWorld && worldItem && slotPiece(p, slot) == worldItem;
    }
};

inline constexpr const char* kItemWorldLockLine =
    "This item is holding this world together, you cannot remove it until you exit the item world.";

}  // namespace game
