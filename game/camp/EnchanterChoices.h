#pragma once
// The enchanter's two choosing services: the item world of a worn piece, and
// the reset of a worn piece to its item-database state. Both only choose; the
// game scene asks the yes/no question on its next frame and does the work.
//
//   for (const StripCard& card : EquippedStrip(PlayerData)) ...   // "Lv. 7  Saber", "Floors : 7"
//
//   ItemWorldChoice c = ItemWorldChoose(PlayerData, EquipSlot::Weapon);
//   if (c.ItemWorld) { uiGroup->ItemChosen = c.ItemChosen; uiGroup->ItemWorld = true; }
//   else { playCampSound(c.sound); queueLines(c.dialogue, uiGroup); }
//
//   StatResetChoice r = StatResetChoose(PlayerData, EquipSlot::Armor, Compendium);
//   if (r.ItemReset) { uiGroup->ItemReset = true; uiGroup->ItemToReset = r.ItemToReset; }
//
// The companion fields are the slot's record itself, never a copy: the game
// scene tells the slot by that identity.
#include <optional>
#include <string>
#include <vector>

#include "game/camp/CampOutcome.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The highest level a piece of the tier reaches through item worlds; nothing
// for a tier outside the table (1 to 10, 99, 100, 107, 110).
std::optional<double> ItemWorldLevelCap(double tier);

// Whether the piece's item world is closed to it: its level (a text "1" read as
// the number) is at or above its tier's cap. A tier outside the table counts as
// capped: nothing says how far such a piece may grow.
bool AtItemWorldCap(const ItemRecord& piece);

inline constexpr const char* kPinnacleLine = "This item is already at the pinnacle of it's power.";

// One card of the strip of worn pieces. The strip keeps a place per slot
// (weapon, shield, armor); an empty slot has no card and leaves a gap.
struct StripCard {
    EquipSlot slot;
    ItemPtr piece;
    std::string header;  // "Lv. <Level>  <Name>"
};
std::vector<StripCard> EquippedStrip(const PlayerDataRecord& player);

// The item-world card's caption: "Floors : <Level>".
std::string FloorsCaption(const ItemRecord& piece);

struct ItemWorldChoice {
    bool ItemWorld = false;  // raise ItemWorld with ItemChosen
    ItemPtr ItemChosen;
    CampSound sound = CampSound::None;  // Error on a refusal
    CampDialogue dialogue;               // the enchanter's refusal
};

// A tap on a card of the item-world choice. An empty slot chooses nothing.
ItemWorldChoice ItemWorldChoose(const PlayerDataRecord& player, EquipSlot slot);

struct StatResetChoice {
    bool ItemReset = false;  // raise ItemReset with ItemToReset
    ItemPtr ItemToReset;
    CampSound sound = CampSound::None;  // Error on a refusal
};

// A tap on a card of the stat reset. The reset replaces the piece with a copy of
// the database entry of its Name, so a piece whose Name the database does not
// hold (as equipment) is refused rather than lost; an empty slot chooses
// nothing.
StatResetChoice StatResetChoose(const PlayerDataRecord& player, EquipSlot slot, const CompendiumDB& db);

}  // namespace game
