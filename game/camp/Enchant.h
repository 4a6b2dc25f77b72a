#pragma once
// The enchanter, reached as `Enchant`: the first-visit introduction or the
// greeting, then "Enchanter's Shop" with its four services: the item world of a
// worn piece, enchanting with a skill stone, disenchanting, and the stat reset.
//
//   Enchant::Open(enchanter, uiGroup);   // the camp's dispatcher
//   Enchant::StatMenu();                 // the game scene, after a stat reset
//   Enchant::EnchantGo(piece);           // the game scene, once the enchanting gem is paid
//
// The screens only choose; the game scene asks its yes/no questions (EnchantPrompt,
// ItemWorld, ItemReset on the flag board) and does the work. They need the engine
// handed to InitiateCampServices (ServiceScreen.h).
#include "game/floor/CampObject.h"
#include "game/core/ItemRecord.h"
#include "game/core/ui/FlagBoard.h"

namespace game::Enchant {

void Open(const CampObjectPtr& enchanter, const FlagBoardPtr& uiGroup);
// Redraws the stat-reset screen, so that its cards show the restored pieces.
void StatMenu();
// The enchanting effect for the piece just enchanted, then the Enchant screen.
void EnchantGo(const ItemPtr& item);

}  // namespace game::Enchant
