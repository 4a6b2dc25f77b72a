#pragma once
// What the menu's lists hold and how their rows and the bag counter read; the
// screens draw these texts as they are.
//
//   for (const ItemPtr& it : ListEntries(PlayerData.Inventory, MenuList::Weapons))
//       addRow(ListRowText(*it, CL), it);                       // "Lvl 1 Wood Sword"
//   BagCounter c = BagCounterOf(PlayerData);                      // "Bag: 15 / 15", red
#include <optional>
#include <string>
#include <vector>

#include "game/combat/ItemKind.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The pause menu's lists of carried records, one per kind.
enum class MenuList { Items, Weapons, Shields, Armor };

// The list a record of that kind is shown in; nothing for a kind the game does
// not know (such a record is in no list).
std::optional<MenuList> listForKind(ItemKind kind);

// The records of the list's kind, in their order in `records`.
std::vector<ItemPtr> ListEntries(const std::vector<ItemPtr>& records, MenuList list);

// A plain item "<display> x <amount>" ("Potion x 5"); anything else
// "Lvl <level> <display>" ("Lvl 1 Wood Sword"), the level as it is stored.
std::string ListRowText(const ItemRecord& item, int cl);

// "Bag: <entries> / <Limit>": entries, not units (a stack is one, worn pieces
// none). Red at or above the limit, which taking pieces off and withdrawing may
// pass; green below.
struct BagCounter {
    std::string text;
    bool full = false;
};
BagCounter BagCounterOf(const PlayerDataRecord& player);

// Texts of a per-language list at CL, falling back to the first; "" when absent.
std::string textAt(const std::optional<std::vector<std::string>>& texts, int cl);

}  // namespace game
