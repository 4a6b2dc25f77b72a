#pragma once
// The merchant Raredav, reached as `Shoppe`: the counter with its greeting and
// goodbye, and the daily stock.
//
//   Shoppe::Open(merchant, uiGroup);   // the camp's dispatcher
//   Shoppe::UpdateDay();               // the start-up's daily reset
#include <array>
#include <string>

#include "game/floor/CampObject.h"
#include "game/core/ui/FlagBoard.h"

namespace game::Shoppe {

// Greets; once the greeting is read, the counter "Raredav's Wares" opens on the board.
void Open(const CampObjectPtr& merchant, const FlagBoardPtr& uiGroup);

// The merchant's twelve standard records; any other stock entry is a daily deal.
extern const std::array<std::string, 12> StandardStockNames;
bool AdventureInventoryCheck(const std::string& name);

// Number of daily deals a restock draws.
inline constexpr int kDailyDeals = 4;

// The daily restock: the twelve standard records followed by four distinct deals
// drawn from the item database, then the stock and the player record are saved.
void UpdateDay();

}  // namespace game::Shoppe
