/*
 * Handles the answer to the discard prompt: the list to return to is set before the early exit, so
 * "No" gets it too, and the entry is matched by pointer, not by content.
 */
#include "game/menu/Discard.h"

#include "game/core/SaveFiles.h"

namespace game {

DiscardResult DiscardAnswer(PlayerDataRecord& p, const ItemPtr& item, bool yes) {
    DiscardResult r;
    r.sound = MenuSound::Remove;
    if (item) r.list = listForKind(itemKind(item->Type));
    if (!yes || !item) return r;
    for (std::size_t i = p.Inventory.size(); i-- > 0;) {
        if (p.Inventory[i] != item) continue;
        p.Inventory.erase(p.Inventory.begin() + static_cast<std::ptrdiff_t>(i));
        r.removed = true;
        r.saved = saveTable(p, "PlayerData.json");
    }
    return r;
}

}  // namespace game
