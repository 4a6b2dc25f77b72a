/*
 * Sorts records into lists by the kind their Type gives, and words the rows and the counter.
 * Everything here is worked out from the arguments, with no state kept.
 */
#include "game/menu/MenuLists.h"

#include "game/core/NumberOrText.h"

namespace game {

std::optional<MenuList> listForKind(ItemKind kind) {
    switch (kind) {
        case ItemKind::Item: return MenuList::Items;
        case ItemKind::Weapon: return MenuList::Weapons;
        case ItemKind::Shield: return MenuList::Shields;
        case ItemKind::Armor: return MenuList::Armor;
        case ItemKind::Unknown: break;
    }
    return std::nullopt;
}

std::vector<ItemPtr> ListEntries(const std::vector<ItemPtr>& records, MenuList list) {
    std::vector<ItemPtr> out;
    // Null records are skipped, and an unknown kind gives an empty optional, which equals no list.
    for (const ItemPtr& it : records)
        if (it && listForKind(itemKind(it->Type)) == list) out.push_back(it);
    return out;
}

std::string ListRowText(const ItemRecord& item, int cl) {
    if (itemKind(item.Type) == ItemKind::Item) return item.display(cl) + " x " + formatNumber(item.amount());
    const std::string level = item.Level ? item.Level->str() : formatNumber(item.level());
    return "Lvl " + level + " " + item.display(cl);
}

BagCounter BagCounterOf(const PlayerDataRecord& p) {
    const double entries = static_cast<double>(p.Inventory.size());
    // Full at the limit itself: 15 of 15 already counts.
    return {"Bag: " + formatNumber(entries) + " / " + formatNumber(p.Limit), entries >= p.Limit};
}

std::string textAt(const std::optional<std::vector<std::string>>& texts, int cl) {
    if (!texts || texts->empty()) return "";
    // cl counts from 1, so 2 reads the second text. A cl of 0, one past the end or an empty text
    // gives the first.
    if (cl >= 1 && static_cast<std::size_t>(cl) <= texts->size() && !(*texts)[cl - 1].empty())
        return (*texts)[cl - 1];
    return texts->front();
}

}  // namespace game
