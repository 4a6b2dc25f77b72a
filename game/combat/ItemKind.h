#pragma once
#include <optional>
#include <string>

namespace game {

// An item's `Type`, read once where the rules branch on it. A text the game does
// not know is Unknown, so a typo in a record makes nothing instead of passing for
// some other kind.
enum class ItemKind { Item, Weapon, Shield, Armor, Unknown };

inline ItemKind itemKind(const std::optional<std::string>& type) {
    if (!type) return ItemKind::Unknown;
    if (*type == "Item") return ItemKind::Item;
    if (*type == "Weapon") return ItemKind::Weapon;
    if (*type == "Shield") return ItemKind::Shield;
    if (*type == "Armor") return ItemKind::Armor;
    return ItemKind::Unknown;
}

inline bool isEquipmentKind(ItemKind k) {
    return k == ItemKind::Weapon || k == ItemKind::Shield || k == ItemKind::Armor;
}

}  // namespace game
