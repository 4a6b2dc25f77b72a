#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/core/EditorSettingsRecord.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The hero as a new install starts him.
PlayerDataRecord FirstRunPlayerData();
// The merchant's twelve standard records, fresh copies each call, in stock order:
// the nine consumables, then the Wood Sword, the Brown Shirt and the Wood Shield.
std::vector<ItemPtr> StandardStock();
// The settings a new install writes, in the order it sets them.
const std::vector<std::pair<std::string, std::string>>& FirstRunSettings();

// The first-run block: marks the setup done, writes the first-run settings and
// the three save files ("EditorSettings.json", "RaredavInventory.json",
// "PlayerData.json"). A file that cannot be written is left as it was and the
// block goes on with the next.
void RunFirstRunBlock();

}  // namespace game
