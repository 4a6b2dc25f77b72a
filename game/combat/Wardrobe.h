#pragma once
// The looks the player owns, for the transmute screens: every equipment name
// that has been in the inventory is kept in its kind's list, once, for good.
//
//   WardrobeUpdate(PlayerData, Compendium);   // after loot, before the menu opens
#include <string>

#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

// Records `name` as an owned look in the list of its kind (WeaponSkins,
// ArmorSkins, ShieldSkins) unless a list already holds it. Consumables and names
// the database does not know change nothing. Saves nothing.
void CheckWardrobe(PlayerDataRecord& player, const CompendiumDB& db, const std::string& name);

// CheckWardrobe for every inventory record, first to last, then the player
// record is saved. Worn pieces are not looked at, and a transmuted piece
// registers its Name, not the look it shows.
void WardrobeUpdate(PlayerDataRecord& player, const CompendiumDB& db);

}  // namespace game
