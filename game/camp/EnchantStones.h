#pragma once
// The enchanter's "Enchant" service: a worn piece, then one of the bag's Skill
// Stones, then "Enchant". The gem is asked for and the piece changed by the game
// scene's prompt, which then calls EnchantGo for the effect.
//
//   Enchant::EnchantScreen();                      // "Select Item": the worn pieces, "Skill : <Skill>"
//   Enchant::SelectStone(PlayerData.Weapon);       // "Select Skill Stone": one row per stone entry
//   Enchant::StoneInfo(stone, PlayerData.Weapon);  // its details and "Enchant": EnchantPrompt raised
//
// The board's ToEnchant is the slot's record itself and StoneInUse the tapped
// row's record itself, so two stones of one name stay two choices.
#include <vector>

#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The bag's Skill Stones in bag order: every entry whose Display text (at `cl`,
// or the first) is "Skill Stone".
std::vector<ItemPtr> SkillStonesIn(const PlayerDataRecord& player, int cl);

// The Enchant screen's caption of a worn piece: "Skill : <Skill>", "None" for a
// piece without one.
std::string SkillCaption(const ItemRecord& piece);

namespace Enchant {
void EnchantScreen();
void SelectStone(const ItemPtr& piece);
void StoneInfo(const ItemPtr& stone, const ItemPtr& piece);
// The enchanting effect's per-frame step, with its particle picture.
void Eeffect();
// The effect's result listener: once the line is read, the Enchant screen again.
void EnchantListener();
}  // namespace Enchant

}  // namespace game
