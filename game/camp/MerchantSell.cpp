/*
 * Lists, prices and sells what the hero carries. ItemSell trusts the price it is given and doesn't
 * work it out again, so the caller should pass SellPrice of the same record.
 */
#include "game/camp/MerchantSell.h"

#include "game/combat/ItemKind.h"
#include "game/core/FieldDomain.h"
#include "game/core/SaveFiles.h"

namespace game {

double SellRate(double tier) {
    if (tier >= 5) return 500;
    if (tier >= 4) return 400;
    if (tier >= 3) return 300;
    if (tier >= 2) return 200;
    if (tier >= 1) return 100;
    return 0;
}

// Gear above level 1 adds its level times the tier's rate: a Sell of 50 at level 4 and tier 3
// gives 50 + 4 * 300 = 1250.
double SellPrice(const ItemRecord& record) {
    const double sell = record.Sell.value_or(0);
    if (!isEquipmentKind(itemKind(record.Type)) || record.level() <= 1) return sell;
    return sell + record.level() * SellRate(record.tier());
}

std::vector<ItemPtr> SellList(const PlayerDataRecord& player) {
    std::vector<ItemPtr> rows;
    for (ItemKind kind : {ItemKind::Item, ItemKind::Weapon, ItemKind::Shield, ItemKind::Armor})
        for (auto it = player.Inventory.rbegin(); it != player.Inventory.rend(); ++it)
            if (*it && itemKind((*it)->Type) == kind) rows.push_back(*it);
    return rows;
}

SaleResult ItemSell(PlayerDataRecord& player, const ItemPtr& record, double price) {
    SaleResult r;
    auto& inv = player.Inventory;
    // The record is matched by identity, not by name; a null or absent one sells nothing.
    for (std::size_t i = inv.size(); record && i-- > 0;) {
        if (inv[i] != record) continue;
        player.Gold = addMoney(player.Gold, price);
        r.sold = true;
        // Each call sells one unit: a stack of 5 becomes 4, while a last unit or a piece of gear
        // leaves the inventory.
        if (itemKind(record->Type) == ItemKind::Item && record->amount() > 1) {
            record->setAmount(record->amount() - 1);
        } else {
            inv.erase(inv.begin() + static_cast<std::ptrdiff_t>(i));
            r.removed = true;
        }
        saveTable(player, "PlayerData.json");
        break;
    }
    return r;
}

}  // namespace game
