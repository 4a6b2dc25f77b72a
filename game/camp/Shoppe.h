#pragma once
#include <array>
#include <string>

namespace game::Shoppe {

// The merchant's twelve standard records; any other stock entry is a daily deal.
extern const std::array<std::string, 12> StandardStockNames;
bool AdventureInventoryCheck(const std::string& name);

// Number of daily deals a restock draws.
inline constexpr int kDailyDeals = 4;

// The daily restock: the twelve standard records followed by four distinct deals
// drawn from the item database, then the stock and the player record are saved.
void UpdateDay();

}  // namespace game::Shoppe
