#include "game/camp/MerchantBuy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/camp/Shoppe.h"
#include "game/combat/ItemKind.h"
#include "game/core/FieldDomain.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"

namespace game {

bool IsDailyDeal(const ItemRecord& record) { return !Shoppe::AdventureInventoryCheck(record.Name); }

PurchaseResult ItemBuy(PlayerDataRecord& player, std::vector<ItemPtr>& stock, const CompendiumDB& db,
                       const ItemPtr& record, engine::Random& rng, int cl) {
    PurchaseResult r;
    auto refuse = [&](const std::string& why) {
        if (!why.empty()) engine::Log::line("merchant: " + why + ", nothing bought");
        saveTable(player, "PlayerData.json");
        return r;
    };
    if (!record || std::find(stock.begin(), stock.end(), record) == stock.end())
        return refuse("the record is not in the stock");
    if (!record->Buy) return refuse(record->Name + " has no price");
    const double price = *record->Buy;
    // A price read from a damaged stock could pay the hero for buying.
    if (!(price > 0) || !std::isfinite(price)) return refuse(record->Name + " has no sound price");
    if (player.Gold < price) return refuse("");

    r.grant = GrantItem(player, db, record->Name, {Banking::Banked, std::nullopt, Stacking::LastWithRoom}, rng);
    if (r.grant.outcome == Grant::Outcome::Unknown) return refuse("the item database holds no " + record->Name);
    if (!r.grant.added()) return refuse("every stack of " + record->Name + " holds 99 and the bag has no free entry");

    player.Gold = addMoney(player.Gold, -price);
    r.bought = true;
    r.sound = CampSound::Gold;
    if (itemKind(r.grant.record->Type) == ItemKind::Item) r.notice = "+ 1  " + r.grant.record->display(cl);
    // The hero first: a run killed between the two saves then leaves the deal in
    // the stock once more, never the gold paid for nothing.
    saveTable(player, "PlayerData.json");
    if (IsDailyDeal(*record)) {
        stock.erase(std::remove(stock.begin(), stock.end(), record), stock.end());
        saveTable(stock, "RaredavInventory.json");
        r.dealRemoved = true;
    }
    return r;
}

std::string OwnedLabel(const PlayerDataRecord& player, const std::string& name) {
    // The stack the next purchase raises: the last one with room, else the last one.
    const ItemRecord* shown = nullptr;
    for (auto it = player.Inventory.rbegin(); it != player.Inventory.rend(); ++it) {
        if (!*it || (*it)->Name != name || itemKind((*it)->Type) != ItemKind::Item) continue;
        if ((*it)->amount() < kStackLimit) {
            shown = it->get();
            break;
        }
        if (!shown) shown = it->get();
    }
    return "Owned: " + formatNumber(shown ? shown->amount() : 0);
}

}  // namespace game
