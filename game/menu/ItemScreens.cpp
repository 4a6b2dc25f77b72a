// The pause menu's Items list, the item panels of the lists with their buttons,
// the use of a consumable from the panel and from the HUD, and the discard prompt.
#include "engine/widgets/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/menu/Consumables.h"
#include "game/menu/Discard.h"
#include "game/menu/Equipping.h"
#include "game/menu/ItemPanel.h"
#include "game/menu/MenuModule.h"
#include "game/menu/QuickUseSlot.h"
#include "game/floor/GameBoard.h"

namespace game {
namespace {

// Rows 20 high at a pitch of 24 leave 4 between them.
constexpr float kRowHeight = 20, kRowPitch = 24;

}  // namespace

// Builds the scrolling list for both the Items screen and the equipment lists. An empty firstRow
// leaves out the extra row at the top; otherwise that row is there even when no records follow.
void MenuModule::listRows(const std::string& title, const std::vector<std::pair<std::string, ItemPtr>>& rows,
                          const engine::Bounds& area, std::function<void(const ItemPtr&)> onRow,
                          const std::string& firstRow, std::function<void()> onFirst) {
    const PanelFrame p = MenuPanel(ListLayer, title, area);
    auto list = VerticalScroll(p.group, p.inner);
    const engine::GroupPtr& content = list->content();
    const float barW = list->width() - 8;
    // y is the centre of a row, so the centres run 12, 36, 60 and the first row starts 2 below the
    // top.
    float y = 2 + kRowHeight / 2;
    auto row = [&](const std::string& text, std::function<void()> onTap) {
        auto bar = MenuButton(content, "", barW / 2, y, barW, kRowHeight, 10);
        bar->setName(text);
        MenuRowText(content, text, 10, 5, y, barW - 10);
        OnTap(bar, listScope_, std::move(onTap));
        y += kRowPitch;
    };
    if (!firstRow.empty()) row(firstRow, std::move(onFirst));
    // The tap handlers outlive this call, so each one copies onRow and the record's pointer;
    // references to them would dangle by the time of a tap.
    for (const auto& [text, item] : rows) row(text, [onRow, item = item] { onRow(item); });
}

void MenuModule::OpenItems() {
    Clean();
    std::vector<std::pair<std::string, ItemPtr>> rows;
    for (const ItemPtr& it : ListEntries(PlayerData.Inventory, MenuList::Items)) rows.emplace_back(ListRowText(*it, CL), it);
    // Unlike the first row of the equipment lists, the one here does not rebuild the list after
    // its action.
    listRows(
        "Inventory", rows, kMiddleColumn,
        [this](const ItemPtr& it) {
            playMenuSound(MenuSound::Beep);
            ItemInfo(it);
        },
        "Remove Item Equip", [this] { carryOut(ClearQuickUse(PlayerData)); });
}

// The button handlers hold the record by its pointer, so it stays alive for them even after it has
// left the inventory. The comparison is made once, at drawing time, so the panel has to be drawn
// again after the worn piece changes.
void MenuModule::ItemInfo(const ItemPtr& item) {
    if (!item) return;
    CleanInfo();
    ItemPanelStyle style;
    style.trash = true;
    const ItemPanelView v = DrawItemPanel(InfoLayer, *item, ComparisonReference(PlayerData, *item), style);
    infoScope_ += v.trash->addTouchListener([this, item](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) discardPrompt(item);
        return true;
    });
    auto onTap = [this](const std::shared_ptr<engine::RoundedRect>& b, std::function<void()> act) {
        OnTap(b, infoScope_, std::move(act));
    };
    const PanelButtons buttons = PanelButtonsFor(*item, PanelKind::ItemInfo);
    // A consumable gets "Equip" on the left and "Use" on the right. The two "Equip" buttons
    // differ: the left one fills the quick-use slot, the right one puts the piece on.
    if (buttons.setQuickUse) onTap(v.addButton("Equip", FootPlace::Left), [this, item] { carryOut(SetQuickUse(PlayerData, *item)); });
    if (buttons.use) onTap(v.addButton("Use", FootPlace::Right), [this, item] { useFromPanel(item); });
    if (buttons.equip) onTap(v.addButton("Equip", FootPlace::Right), [this, item] { equipFromPanel(item); });
}

// As its own reference the piece is compared with itself, which gives equal values throughout. A
// foot of height 0 lets the scrolling lines reach the bottom of the panel, as no buttons are
// added.
void MenuModule::Equipped(const ItemPtr& piece) {
    if (!piece) return;
    CleanInfo();
    ItemPanelStyle style;
    style.title = "Equipped";
    style.footHeight = 0;
    DrawItemPanel(InfoLayer, *piece, piece.get(), style);
}

void MenuModule::useFromPanel(const ItemPtr& item) {
    const UseResult r = game::ItemUse(PlayerData, item);
    carryOut(r);
    // Tested before r.used, so a use that sends the hero back closes the menu without first
    // rebuilding the list. The outcome has already gone to carryOut by then.
    if (r.board.Return) {
        MenuClose();  // the feather: back to camp at once
        return;
    }
    if (!r.used) return;  // a refusal leaves the screen as it was
    OpenItems();
    if (r.stackLeft) ItemInfo(item);
}

// The HUD's way to use an item: it plays the sound and raises the flags on the board it is given,
// and updates the HUD's own objects instead of the menu's screens.
void MenuModule::QuickUse(const ItemPtr& item, const engine::DisplayObjectPtr& button,
                          const std::shared_ptr<engine::Text>& count, const engine::DisplayObjectPtr&,
                          const FlagBoardPtr& uiGroup, const engine::DisplayObjectPtr& pic) {
    if (!item) return;
    const UseResult r = game::QuickUse(PlayerData, item);
    playMenuSound(r.sound);
    // A uiGroup that is null or not a GameBoard makes the cast give null; the flags are then
    // skipped, while the sound and the count are still dealt with.
    if (auto* board = dynamic_cast<GameBoard*>(uiGroup.get())) raiseOn(*board, r.board);
    // With units left only the count text changes. When the last unit is used, the button, count
    // and picture are removed. With neither flag set, the HUD stays as it was.
    if (r.stackLeft) {
        if (count) count->setText(r.countText);
    } else if (r.used) {
        for (const engine::DisplayObjectPtr& o : {button, engine::DisplayObjectPtr(count), pic})
            if (o) o->removeSelf();
    }
}

void MenuModule::discardPrompt(const ItemPtr& item) {
    FlagBoardPtr g = group();
    if (!g) return;
    playMenuSound(MenuSound::Beep);
    // Closes an earlier prompt first, so touching the trash icon again does not stack a second one
    // on top.
    closePrompt();
    prompt_ = engine::Group::create(g);
    prompt_->setName("Discard item?");
    ModalBackdrop(prompt_, promptScope_);
    // The prompt is laid out around the point (W, H): the question 30 above it, the answers 30
    // below and 60 to either side. At 90 wide, the answers have 30 between them.
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    auto box = MenuButton(prompt_, "Discard item?", w, h - 30, 220, 44, 18);
    box->setName("Discard box");
    // Makes the touch handler for one answer. Both buttons go through DiscardAnswer, so "No" also
    // gets its outcome carried out and its list reopened; the touch phases after the first do
    // nothing.
    auto answer = [this, item](bool yes) {
        return [this, item, yes](engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::Began) return true;
            const DiscardResult r = DiscardAnswer(PlayerData, item, yes);
            carryOut(r);
            closePrompt();
            if (r.list) OpenList(*r.list);
            return true;
        };
    };
    promptScope_ += MenuButton(prompt_, "Yes", w - 60, h + 30, 90, 36, 18)->addTouchListener(answer(true));
    promptScope_ += MenuButton(prompt_, "No", w + 60, h + 30, 90, 36, 18)->addTouchListener(answer(false));
}

}  // namespace game
