/*
 * Changes the quick-use slot of the player record, saves the record at once and tells the caller
 * which sound, redraw request and save result came of it.
 */
#include "game/menu/QuickUseSlot.h"

#include "game/combat/ItemKind.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {
constexpr const char* kPlayerFile = "PlayerData.json";
}

bool isConsumable(const ItemRecord& item) {
    return itemKind(item.Type) == ItemKind::Item && item.SubType == "Consumable";
}

MenuOutcome SetQuickUse(PlayerDataRecord& p, const ItemRecord& item) {
    MenuOutcome r;
    // Tested before anything is written, so a refusal leaves both the slot and the file as they
    // were.
    if (!isConsumable(item)) {
        r.refused = true;
        r.sound = MenuSound::Error;
        return r;
    }
    r.sound = MenuSound::Equip;
    p.ActionButton = ActionButtonRecord{item.Name};
    r.board.reset = true;
    r.saved = saveTable(p, kPlayerFile);
    return r;
}

MenuOutcome ClearQuickUse(PlayerDataRecord& p) {
    MenuOutcome r;
    r.sound = MenuSound::Remove;
    p.ActionButton = ActionButtonRecord{std::string("None")};
    r.board.reset = true;
    r.saved = saveTable(p, kPlayerFile);
    return r;
}

}  // namespace game
