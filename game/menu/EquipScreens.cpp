// The pause menu's Equip screen, the three lists of carried pieces, and putting
// pieces on and taking them off from there.
#include "engine/display/Image.h"
#include "game/core/GameState.h"
#include "game/menu/Equipping.h"
#include "game/menu/MenuLook.h"
#include "game/menu/MenuModule.h"

namespace game {
namespace {

// Ties a list to the slot its pieces are worn in. OpenList goes from list to slot through it;
// takeOff and equipFromPanel go from slot back to list.
struct ListInfo {
    MenuList list;
    EquipSlot slot;
    const char* title;
    const char* removeRow;
};

constexpr ListInfo kLists[] = {
    {MenuList::Weapons, EquipSlot::Weapon, "Weapons", "Remove Weapon"},
    {MenuList::Shields, EquipSlot::Shield, "Shields", "Remove Shield"},
    {MenuList::Armor, EquipSlot::Armor, "Armor", "Remove Armor"},
};

// Gives null for a list without a row in the table, such as Items; OpenList then turns to the
// Items screen.
const ListInfo* infoOf(MenuList list) {
    for (const ListInfo& l : kLists)
        if (l.list == list) return &l;
    return nullptr;
}

// The Equip screen's bars open their list this long after the touch.
constexpr double kListDelayMs = 150;

}  // namespace

void MenuModule::OpenEquip() {
    Clean();
    const PanelFrame p = MenuPanel(ListLayer, "Equip", kMiddleColumn);
    const float cx = (p.inner.xMin + p.inner.xMax) / 2;
    const struct {
        const char* label;
        const char* icon;
        MenuList list;
    } bars[] = {{"Weapons", "GFX/Items/item_equip.png", MenuList::Weapons},
                {"Shields", "GFX/Items/item_shield.png", MenuList::Shields},
                {"Armor", "GFX/Items/item_armor.png", MenuList::Armor}};
    // y is the centre of a bar. The first bar, 34 high and centred 24 below the inner top, starts
    // 7 below it; the step of 44 leaves 10 between bars.
    float y = p.inner.yMin + 24;
    for (const auto& b : bars) {
        auto bar = MenuButton(p.group, "", cx, y, p.inner.xMax - p.inner.xMin - 4, 34, 14);
        bar->setName(b.label);
        auto icon = engine::Image::create(p.group, b.icon);
        icon->setScale(0.4f, 0.4f);
        icon->setPosition(p.inner.xMin + 16, y);
        MenuText(p.group, b.label, 14, p.inner.xMin + 32, y - 8);
        const MenuList list = b.list;
        listScope_ += bar->addTouchListener([this, list](engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::Began) return true;
            playMenuSound(MenuSound::Beep);
            // Closing the menu (or opening it anew) within the delay cancels the list.
            DelayCall(kListDelayMs, [this, list, opening = opening_] {
                if (opening == opening_ && screen() == MenuScreen::Pause) OpenList(list);
            });
            return true;
        });
        y += 44;
    }
}

void MenuModule::OpenList(MenuList list) {
    const ListInfo* info = infoOf(list);
    if (!info) {
        OpenItems();
        return;
    }
    Clean();
    const EquipSlot slot = info->slot;
    if (isWorn(PlayerData, slot)) Equipped(slotPiece(PlayerData, slot));
    std::vector<std::pair<std::string, ItemPtr>> rows;
    // Each row keeps the record's own pointer beside its text. Equipping and discarding look the
    // record up in the inventory by identity, so a copy of the record would not be found.
    for (const ItemPtr& it : ListEntries(PlayerData.Inventory, list)) rows.emplace_back(ListRowText(*it, CL), it);
    listRows(
        info->title, rows, kMiddleColumn,
        [this](const ItemPtr& it) {
            playMenuSound(MenuSound::Beep);
            ItemInfo(it);
        },
        info->removeRow, [this, slot] { takeOff(slot); });
}

// The result goes to carryOut before the refusal is tested, so the outcome of a locked slot is
// passed on as well. After a refusal the list stays as it is, since nothing moved between slot and
// inventory.
void MenuModule::takeOff(EquipSlot slot) {
    const EquipResult r = TakeOffWorn(PlayerData, slot, lock_);
    carryOut(r);
    if (r.refused) return;
    for (const ListInfo& l : kLists)
        if (l.slot == slot) OpenList(l.list);
}

// The slot follows from the record's Type. A kind without a slot ends here, before any sound or
// save; a refused piece still passes its outcome to carryOut but leaves the list alone.
void MenuModule::equipFromPanel(const ItemPtr& piece) {
    const std::optional<EquipSlot> slot = slotForKind(itemKind(piece->Type));
    if (!slot) return;
    const EquipResult r = game::EquipItem(PlayerData, *slot, piece, lock_);
    carryOut(r);
    if (r.refused) return;
    // Each slot stands once in the table, so one list is rebuilt, from the inventory as it is
    // after the swap.
    for (const ListInfo& l : kLists)
        if (l.slot == *slot) OpenList(l.list);
}

}  // namespace game
