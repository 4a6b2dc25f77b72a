#pragma once
// Moving records between the inventory and the camp stash. Records move, they
// are never copied, and are found by identity; every move is saved at once. The
// stash has no capacity, and a withdrawal does not look at `Limit`.
//
//   MenuOutcome r = StashDeposit(PlayerData, row.item);    // the panel's "Deposit"
//   playMenuSound(r.sound);                                  // Equip
//   StashClean(); DepositItems();
//
// A deposited plain item joins the first stash stack of its Name below 99; what
// goes past 99 stays in the deposited record, which becomes a stash entry of its
// own (stash 97 + 5 gives 99 and a new 3). With no such stack the record is
// appended as it is. Equipment is appended with every field unchanged.
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/menu/MenuOutcome.h"

namespace game {

// Refused (silently, nothing saved) when the inventory does not hold the record.
MenuOutcome StashDeposit(PlayerDataRecord& player, const ItemPtr& item);

// The record joins the end of the inventory as an entry of its own, even beside
// a stack of the same Name. Refused (silently) when the stash does not hold it.
MenuOutcome StashWithdraw(PlayerDataRecord& player, const ItemPtr& item);

}  // namespace game
