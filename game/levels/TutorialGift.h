#pragma once
// The merchant's gift at the end of the arrival tutorial: two new inventory
// entries (never merged into a stack the hero may carry) and 3 gold.
//
//   if (!GiveTutorialGift(PlayerData, propertyBag)) { /* the next start replays the gift */ }
//
// "Tutorial" is saved as done before the player record, as the camp expects.
// When the player record cannot be written, "Tutorial" goes back to "false" on
// disk as well: a start after that plays the tutorial again instead of losing
// the gift.
#include "game/core/PlayerRecord.h"
#include "game/core/PropertyBag.h"

namespace game {

ItemPtr TutorialPotions();
ItemPtr TutorialFeathers();

// Answers whether the gift is saved.
bool GiveTutorialGift(PlayerDataRecord& player, PropertyBag& settings);

}  // namespace game
