#pragma once
// Using a consumable, from the item panel's "Use" (ItemUse) or from the HUD's
// quick-use button (QuickUse, the menu's `UseItem`). Both apply the same table and
// take one unit the same way: off the run bag's count of that name first (a used
// unit can no longer be lost at death), then off the stack itself, which goes
// when empty. Every use ends by saving the player record, refusals included.
//
//   // The panel's "Use":
//   UseResult r = ItemUse(PlayerData, item);
//   playMenuSound(r.sound);
//   raiseOn(*board, r.board);
//   if (r.board.Return) MenuClose();                   // the feather: straight back to camp
//   else if (r.used) { OpenItems(); if (r.stackLeft) ItemInfo(item); }
//
//   // The HUD's button (its inventory record, count text and picture):
//   UseResult r = QuickUse(PlayerData, button.item);
//   playMenuSound(r.sound);
//   raiseOn(*board, r.board);
//   if (r.stackLeft) countText->setText(r.countText);  // "x 4"
//   else if (r.used) removeQuickUseControl();          // and the slot is now empty
#include <string>

#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/menu/MenuOutcome.h"

namespace game {

// What a consumable does, by its Name.
enum class ConsumableEffect {
    Heal,          // Hp up by `heal`, capped at MaxHp; only while hurt
    CurePoison,    // only while an uncured "Poison" is on
    CureSilence,   // ... "Silence"
    CureBlind,     // ... "Blind"
    SleepingBag,   // always: the scene banks the loot (and plays Sleep)
    Brute,         // always: the scene starts the speed buff unless it runs
    BocoboFeather, // always: back to camp
};

struct ConsumableRule {
    const char* name;
    ConsumableEffect effect;
    MenuSound sound;  // played when used
    double heal = 0;
};

// The rule for that Name; nothing for a name outside the table (such an item is
// never used or consumed).
const ConsumableRule* consumableRule(const std::string& name);

struct UseResult : MenuOutcome {
    bool used = false;        // the effect happened and a unit was taken
    bool stackLeft = false;   // the used record still holds units
    std::string countText;    // "x " and the units left, while some are
};

// One unit of `item`, a record the inventory holds. Refused with Error when its
// test fails (a potion at full health, a cure with nothing to cure); a name
// outside the table, or a record the inventory no longer holds, does nothing
// and plays nothing. The quick-use slot is not touched.
UseResult ItemUse(PlayerDataRecord& player, const ItemPtr& item);

// ItemUse from the HUD; when the use empties the stack the quick-use slot is
// emptied too (a record without Name), so the button does not come back with
// the next item of that name.
UseResult QuickUse(PlayerDataRecord& player, const ItemPtr& item);

// Takes one used unit of `item`: the run bag's count of its Name, then the stack
// (the record itself), which leaves the inventory at 0. Saves nothing; answers
// whether the record still holds units.
bool ConsumeOneUnit(PlayerDataRecord& player, const ItemPtr& item);

}  // namespace game
