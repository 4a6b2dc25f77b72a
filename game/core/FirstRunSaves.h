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

// The first-run value of a setting, if a new install writes one.
const std::string* FirstRunSetting(const std::string& key);

// Writes the first-run content of each save file ("EditorSettings.json",
// "RaredavInventory.json", "PlayerData.json") that is missing or damaged (a
// damaged one is kept beside first); a whole file is left as it is, and each file
// written is logged. Runs at every start, so files that an interrupted first run
// never wrote are written then. Answers whether PlayerData.json held a whole hero.
bool WriteMissingSaveFiles();

// The first-run block: writes the save files that are missing or damaged, then
// marks the setup done and writes the first-run settings. The files come first so
// a run killed in between is simply a first run again. When a whole hero was
// already there (only the settings were lost), the settings that survived keep
// their values. A file that cannot be written is left as it was and the block goes
// on with the next.
void RunFirstRunBlock();

}  // namespace game
