#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// A look (an item's `Skin`) and the set that draws it.
struct LookRow {
    std::string name;  // compared as exact text
    std::string base;  // registry name of the set
};

enum class LookFamily { Weapon, Shield, Armor };

// The fixed lists, in their order: weapon looks 63, shield looks 30, armor looks 73.
const std::vector<LookRow>& lookRows(LookFamily f);
// The set base of a look, or nothing for a name outside the list.
std::optional<std::string> lookBase(LookFamily f, const std::string& name);
// "GFX/Items/<armor base>.png" for the 71 armor items; nothing for "Bday", "Dud" and
// unknown names.
std::optional<std::string> armorIconPath(const std::string& name);
// The icon rows in order (71).
const std::vector<LookRow>& armorIconRows();  // `base` holds the full path here

}  // namespace game
