#pragma once
// The Skill Stone: the one kind of item the enchanter makes. It is never in the
// item database, so it is built here, always whole:
//
//   ItemPtr stone = MakeSkillStone("Fireball", 2);
//   // Name "Fireball Skill Stone", Tier 2, Sell 2500, Buy 5000, Amount "1" (a text)
//
// The stone list of enchanting finds stones by their Display text, and the game
// scene takes the skill back out of Name by cutting the suffix.
#include <string>

#include "game/core/ItemRecord.h"

namespace game {

inline constexpr const char* kSkillStoneSuffix = " Skill Stone";
inline constexpr const char* kSkillStoneDisplay = "Skill Stone";
inline constexpr const char* kSkillStonePic = "GFX/Items/item_skillstone.png";

// What the merchant pays for a stone of that tier: 1000, 2500, 5000, 10000 for
// the tiers 1 to 4, 20000 above 4, nothing below 1.
double SkillStoneSell(double tier);

// A new stone of the skill, priced by `tier`: Type "Item", SubType "Non
// Consumable", Amount the text "1", one-entry Display, Flavor and Desc; no
// Saved, Level, Stats or Skill.
ItemPtr MakeSkillStone(const std::string& skillName, double tier);

}  // namespace game
