#pragma once
// Buying from the merchant: one unit of a stock record per tap on "Buy".
//
//   PurchaseResult r = ItemBuy(PlayerData, RaredavInventory, Compendium, record, rng);
//   playCampSound(r.sound);                         // Gold, or Error: nothing was taken
//   if (r.bought) goldLabel->setText("Gold: " + formatNumber(PlayerData.Gold));
//   if (r.notice) showNotice(*r.notice);            // "+ 1  Potion", once per purchase
//   if (r.dealRemoved) { Clean(); OpenItems(); }    // else the panel stays for more taps
//
// The hero receives a copy of the item database's entry of that name (through
// GrantItem, banked at once), not of the stock record, which may lack fields.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/camp/CampOutcome.h"
#include "game/combat/ItemGrant.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

// A stock record that is not one of the twelve standard names.
bool IsDailyDeal(const ItemRecord& record);

struct PurchaseResult {
    bool bought = false;
    CampSound sound = CampSound::Error;
    Grant grant;                        // what entered the inventory
    std::optional<std::string> notice;  // a plain item's "+ 1  <Display>"
    bool dealRemoved = false;           // the deal left the stock, which was saved
};

// Buys one unit of `record`, compared by identity with the entries of `stock`:
//  - gold below the record's Buy: Error, nothing changes;
//  - a record no longer in the stock (a deal already bought), one without a
//    price, or one that cannot be added (a name the database lacks; a plain
//    item whose every stack holds 99): Error, no gold taken;
//  - otherwise the unit is granted (a plain item raises one stack, equipment is
//    a new record, the bag's Limit not consulted), Buy is taken, and a daily deal
//    leaves the stock (every entry that is this record), which is saved.
// The player record is saved after every tap, a refused one included.
PurchaseResult ItemBuy(PlayerDataRecord& player, std::vector<ItemPtr>& stock, const CompendiumDB& db,
                       const ItemPtr& record, engine::Random& rng, int cl = 1);

// The buy panel's "Owned: <n>" for a plain item: the amount of the stack a
// purchase would raise (the first below 99, else the first), 0 without one.
std::string OwnedLabel(const PlayerDataRecord& player, const std::string& name);

}  // namespace game
