#pragma once
// Selling to the merchant: one unit of an item, or the piece, per tap on "Sell".
//
//   double price = SellPrice(*record);             // fixed while its panel is open
//   SaleResult r = ItemSell(PlayerData, record, price);
//   if (r.sold) { playCampSound(CampSound::Gold); goldLabel->setText(...); }
//   if (r.removed) { Clean(); OpenSell(); }        // else the panel stays on the record
//
// Sold records leave the game; the merchant's stock does not change.
#include <string>
#include <vector>

#include "game/core/PlayerRecord.h"

namespace game {

// Gold per level of gear by tier: 100 for tier 1 up to 400 for tier 4, 500 for
// tier 5 and above; gear of no tier, or below 1, has none.
double SellRate(double tier);

// The merchant's price: `Sell` plus, for gear above level 1, the whole level
// times its tier's rate (a level-2 piece adds twice the rate). Plain items
// (skill stones among them) sell for `Sell` alone.
double SellPrice(const ItemRecord& record);

// The sell list: the inventory in four runs (items, weapons, shields, armor),
// each from the last entry to the first, so the latest additions come first.
std::vector<ItemPtr> SellList(const PlayerDataRecord& player);

struct SaleResult {
    bool sold = false;
    bool removed = false;  // the entry left the inventory (its last unit, or a piece)
};

// Sells one unit of this very record (found by identity, from the last entry to
// the first) for `price`: the gold is added; an item above 1 loses a unit
// (stored as a number), anything else leaves the inventory; the player record
// is saved. A record the inventory does not hold sells nothing.
SaleResult ItemSell(PlayerDataRecord& player, const ItemPtr& record, double price);

}  // namespace game
