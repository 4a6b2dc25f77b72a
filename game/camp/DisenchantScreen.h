#pragma once
// The enchanter's "Disenchant" service on screen: the carried gear in a list, a
// piece's details with its chance and the "Disenchant" button, and the effect
// that shows the outcome.
//
//   Enchant::Disenchant();                 // the top menu's card; the gear list
//   Enchant::DisenchantInfo(piece);        // a row's tap: the details beside the list
//   Enchant::ProcessDisenchant(piece);     // the button: drawn now, shown at the end
//
// The outcome is drawn from the camp's engine generator at the tap; the piece
// leaves the inventory, the stone (if any) comes in and the player record is
// saved together, when the piece has faded in. A screen closed before then
// leaves the piece where it was and makes no stone.
#include "game/camp/Disenchant.h"
#include "game/core/ItemRecord.h"

namespace game {

// The outcome of the last disenchant (Success, SuccessItem), read by its effect.
DisenchantOutcome& LastDisenchant();

namespace Enchant {

void Disenchant();
void DisenchantInfo(const ItemPtr& piece);
void ProcessDisenchant(const ItemPtr& piece);
// The disenchant's member of the effect: its per-frame step and its result listener.
void Deffect();
void DisenchantListener();

}  // namespace Enchant
}  // namespace game
