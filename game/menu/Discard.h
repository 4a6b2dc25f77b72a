#pragma once
// The answer to "Discard item?", asked from an item panel's trash icon. "Yes"
// throws the whole entry away (a stack with all its units); nothing is given
// back and the run bag, the quick-use slot and the worn pieces stay as they are.
// Either answer plays Remove and sends the player back to the list the record
// was chosen from.
//
//   DiscardResult r = DiscardAnswer(PlayerData, prompt.item, /*yes=*/true);
//   playMenuSound(r.sound);
//   removePrompt();
//   if (r.list) openList(*r.list);      // OpenItems, OpenWeapons, OpenShields, OpenArmor
#include <optional>

#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/menu/MenuLists.h"
#include "game/menu/MenuOutcome.h"

namespace game {

struct DiscardResult : MenuOutcome {
    bool removed = false;
    std::optional<MenuList> list;  // the list to rebuild, by the record's Type
};

// "Yes" removes the record itself (by identity) from the inventory and saves; a
// record no longer carried removes and saves nothing. "No" changes nothing.
DiscardResult DiscardAnswer(PlayerDataRecord& player, const ItemPtr& item, bool yes);

}  // namespace game
