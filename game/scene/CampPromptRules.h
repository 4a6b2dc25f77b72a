#pragma once
// What the camp prompts' "Yes" does to the player record, apart from their
// screens. The game scene asks the question; these change the record (they do
// not save it) and say whether the payment went through:
//
//   if (BuyBagSlot(PlayerData)) { save(); Event.Activate(uiGroup, 900); }
//   EnchantResult r = EnchantPiece(PlayerData, uiGroup->ToEnchant, uiGroup->StoneInUse);
//   if (r == EnchantResult::Enchanted) ... else playError();      // nothing changed
//   ResetPiece(PlayerData, Compendium, uiGroup->ItemToReset, atCamp);
//   LevelUpWorldItem(PlayerData, WorldState.WorldItem);
//
// Pieces are told by the identity of the worn record: a copy of the weapon is no
// worn piece, and a request naming one changes nothing.
#include <optional>

#include "game/combat/TakeOffPiece.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The worn slot that holds exactly this record (weapon, shield, armor tested in
// that order); nothing for a record worn nowhere or an empty slot.
std::optional<EquipSlot> WornSlotOf(const PlayerDataRecord& player, const ItemPtr& piece);

// One gem for one more inventory place; false (and no change) without a gem.
bool BuyBagSlot(PlayerDataRecord& player);

enum class EnchantResult {
    Enchanted,
    NoGem,       // no gem to pay with
    NotWorn,     // the piece is no worn weapon, shield or armor
    NoStone,     // no stone of that name is left in the inventory
};

// Fuses a Skill Stone into a worn piece for a gem: the piece's Skill becomes
// the stone's skill, and one stone of the first stack of that name leaves the
// inventory (the stack shrinks; the entry goes when it held the last one). A
// refusal changes nothing.
EnchantResult EnchantPiece(PlayerDataRecord& player, const ItemPtr& toEnchant, const ItemPtr& stoneInUse);

// The piece's six bonuses off the hero, the piece staying where it is worn.
void TakeStatsOff(PlayerDataRecord& player, EquipSlot slot);

enum class ResetResult { Reset, NotWorn, NotInDatabase };

// Puts the worn piece back to its database state: its bonuses off, a banked copy
// of the item database's entry of its name worn in its place, that copy's
// bonuses on. At the camp the hero is healed to the new maximum; elsewhere his
// hit points are only brought down to fit. A piece the database does not hold
// as that kind of equipment is kept as it is.
ResetResult ResetPiece(PlayerDataRecord& player, const CompendiumDB& db, const ItemPtr& piece, bool atCamp);

// The end of an item world: the worn piece gains a level (a weapon also 1 Dmg)
// and 1 on every bonus above 0. A hero at full hit points once the old bonus is
// off stays at full hit points. False when the piece is worn nowhere.
bool LevelUpWorldItem(PlayerDataRecord& player, const ItemPtr& worldItem);

}  // namespace game
