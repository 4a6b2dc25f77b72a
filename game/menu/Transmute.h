#pragma once
// Transmute: a worn piece takes another owned look for 1 gem. Only its Skin
// changes; the look stays with the record wherever it goes afterwards.
//
//   // The transmute screen's rows:
//   MenuOutcome r = TransmuteRow(PlayerData, EquipSlot::Armor);
//   if (r.refused) { playMenuSound(r.sound); showLine(r.line, board); }
//   else TransmuteArmor();                               // the chooser
//   for (const SkinRecord& s : OwnedLooks(PlayerData, EquipSlot::Armor)) addCell(s.Skin);
//   // "Yes" on the confirmation:
//   MenuOutcome r = TransmuteYes(PlayerData, EquipSlot::Armor, cell.Skin);
//   playMenuSound(r.sound); raiseOn(*board, r.board);    // checkequip: redraw the hero
//   if (!r.refused) { removeConfirmation(); StashMenu(); }
#include <optional>
#include <string>
#include <vector>

#include "game/combat/TakeOffPiece.h"
#include "game/core/PlayerRecord.h"
#include "game/menu/MenuOutcome.h"

namespace game {

// The armor that is a set piece and keeps its own look.
inline constexpr const char* kSetPieceArmor = "Dovuz's Defense";

// Why the slot cannot be transmuted, as the player is told; nothing when it can.
// An empty armor slot is told before the set piece.
std::optional<std::string> TransmuteRefusal(const PlayerDataRecord& player, EquipSlot slot);

// A row of the transmute screen: refused with Error and the refusal's line
// (queued behind the dialogue box's lines); otherwise nothing, and the screen
// opens the slot's chooser.
MenuOutcome TransmuteRow(const PlayerDataRecord& player, EquipSlot slot);

// The looks the chooser offers, in the order they were gained, the worn one
// included.
const std::vector<SkinRecord>& OwnedLooks(const PlayerDataRecord& player, EquipSlot slot);

// "Yes": with a gem, the gem is spent, the worn piece takes `skin`, the record is
// saved and checkequip raised; the look worn already costs the gem all the same.
// Refused with Error, and nothing changes, without a whole gem, or when `skin`
// is not an owned look of the kind or the slot cannot be transmuted.
MenuOutcome TransmuteYes(PlayerDataRecord& player, EquipSlot slot, const std::string& skin);

}  // namespace game
