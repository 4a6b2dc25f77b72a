#pragma once
// The quick-use slot names a consumable; the HUD's button uses the first stack of
// that name. Both changes raise `reset`, on which the game scene rebuilds the
// HUD's buttons on its next frame, also behind the open menu.
//
//   MenuOutcome r = SetQuickUse(PlayerData, item);   // a consumable panel's "Equip"
//   MenuOutcome r = ClearQuickUse(PlayerData);       // the row "Remove Item Equip"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/menu/MenuOutcome.h"

namespace game {

// The slot becomes a new record holding only the item's Name, even when that
// name is already set (Equip, reset, saved). Anything but a consumable is
// refused with Error.
MenuOutcome SetQuickUse(PlayerDataRecord& player, const ItemRecord& item);

// The slot becomes {Name "None"}, also when it is already empty (Remove, reset,
// saved).
MenuOutcome ClearQuickUse(PlayerDataRecord& player);

bool isConsumable(const ItemRecord& item);

}  // namespace game
