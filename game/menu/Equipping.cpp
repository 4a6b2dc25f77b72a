#include "game/menu/Equipping.h"

#include <algorithm>

#include "game/core/SaveFiles.h"
#include "game/menu/WornBonuses.h"

namespace game {

namespace {

constexpr const char* kPlayerFile = "PlayerData.json";

EquipResult lockRefusal() {
    EquipResult r;
    r.refused = true;
    r.sound = MenuSound::Error;
    r.line = NarrationLine{NarrationLine::Write::Replace, kItemWorldLockLine};
    return r;
}

// Takes the worn piece off into the inventory. The swap keeps Hp where it was
// until the new piece is on; a plain take-off brings it down to the new MaxHp.
ItemPtr takeOffIntoInventory(PlayerDataRecord& p, EquipSlot slot, bool keepHp) {
    const double hp = p.Hp;
    ItemPtr piece = TakeOffPiece(p, slot);
    if (!piece) return nullptr;
    if (keepHp) p.Hp = hp;
    p.Inventory.push_back(piece);
    return piece;
}

void finish(EquipResult& r, PlayerDataRecord& p) {
    r.board.checkequip = true;
    r.saved = saveTable(p, kPlayerFile);
}

}  // namespace

std::optional<EquipSlot> slotForKind(ItemKind kind) {
    switch (kind) {
        case ItemKind::Weapon: return EquipSlot::Weapon;
        case ItemKind::Shield: return EquipSlot::Shield;
        case ItemKind::Armor: return EquipSlot::Armor;
        case ItemKind::Item:
        case ItemKind::Unknown: break;
    }
    return std::nullopt;
}

EquipResult EquipItem(PlayerDataRecord& p, EquipSlot slot, const ItemPtr& item, const ItemWorldLock& lock) {
    if (lock.locks(p, slot)) return lockRefusal();
    // Only a carried record of the slot's kind goes on: anything else would leave
    // the old piece both worn and carried.
    auto at = std::find(p.Inventory.begin(), p.Inventory.end(), item);
    if (!item || at == p.Inventory.end() || slotForKind(itemKind(item->Type)) != slot) {
        EquipResult r;
        r.refused = true;
        r.sound = MenuSound::Error;
        return r;
    }

    EquipResult r;
    r.sound = MenuSound::Equip;
    r.cameOff = takeOffIntoInventory(p, slot, true);
    // The push may have moved the list; find the record again.
    at = std::find(p.Inventory.begin(), p.Inventory.end(), item);
    slotPiece(p, slot) = item;
    AddWornBonuses(p, *item);
    if (p.Hp > p.MaxHp) p.Hp = p.MaxHp;
    p.Inventory.erase(at);
    finish(r, p);
    return r;
}

EquipResult TakeOffWorn(PlayerDataRecord& p, EquipSlot slot, const ItemWorldLock& lock) {
    if (lock.locks(p, slot)) return lockRefusal();
    EquipResult r;
    r.sound = MenuSound::Remove;
    r.cameOff = takeOffIntoInventory(p, slot, false);
    finish(r, p);
    return r;
}

}  // namespace game
