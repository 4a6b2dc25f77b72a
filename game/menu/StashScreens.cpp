// The camp stash: the chest opens in the world, the column with Deposit, Withdraw
// and Transmute, the two lists with their panels, and the chest closing again.
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameState.h"
#include "game/menu/ItemPanel.h"
#include "game/menu/MenuModule.h"
#include "game/menu/StashMoves.h"

namespace game {
namespace {

// Puts a chest of `image` where the stash's object stands, with a body of the
// image's bounds and the same camp object behind it, in place of the old one.
void swapChest(const CampObjectPtr& stash, const engine::GroupPtr& layer, float x, float y, const char* image) {
    engine::PhysicsWorld* world = nullptr;
    if (stash->view) {
        if (auto body = engine::Body::of(*stash->view)) world = body->world();
        stash->view->removeSelf();
    }
    if (!layer || layer->removed()) return;
    auto chest = engine::Image::create(layer, image);
    chest->setPosition(x, y);
    chest->setName("The Stash");
    stash->view = chest;
    if (!world) return;
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.owner = stash;
    (void)world->addBody(chest, def);
}

}  // namespace

void MenuModule::StashOpen(const CampObjectPtr& stash, const engine::GroupPtr& objectGroup, const FlagBoardPtr& uiGroup) {
    if (!uiGroup || uiGroup->removed() || !stash || stash->gone()) return;
    // 1. and 2.
    makeLayers(uiGroup, MenuScreen::Stash);
    uiGroup->mode = "Pause";
    stash_ = stash;
    stashGroup_ = objectGroup ? objectGroup : stash->view->parent();
    stashX_ = stash->view->x();
    stashY_ = stash->view->y();
    playMenuSound(MenuSound::LootEquip);
    // 3.
    swapChest(stash_, stashGroup_, stashX_, stashY_, "GFX/stashopen.png");
    // 5.
    StashMenu();
}

void MenuModule::StashMenu() {
    emptyLayer(BaseLayer, baseScope_);
    ModalBackdrop(BaseLayer, baseScope_);
    const PanelFrame p = MenuPanel(BaseLayer, "Stash", kLeftColumn);
    const float cx = (kLeftColumn.xMin + kLeftColumn.xMax) / 2;
    float y = 58;
    auto row = [&](const char* label, std::function<void()> open) {
        auto bar = MenuButton(BaseLayer, label, cx, y, kLeftColumn.xMax - kLeftColumn.xMin - 14, 32, 14);
        OnPress(bar, baseScope_, [open = std::move(open)] {
            playMenuSound(MenuSound::Beep);
            open();
        });
        y += 40;
    };
    row("Deposit", [this] { DepositItems(); });
    row("Withdraw", [this] { WithdrawItems(); });
    row("Transmute", [this] { TransmuteType(); });
    footButton("X", [this] { StashClose(); });
}

void MenuModule::StashClean() {
    emptyLayer(ListLayer, listScope_);
    emptyLayer(InfoLayer, infoScope_);
}

void MenuModule::DepositItems() { stashList(true); }

void MenuModule::WithdrawItems() { stashList(false); }

void MenuModule::stashList(bool deposit) {
    StashClean();
    std::vector<std::pair<std::string, ItemPtr>> rows;
    for (const ItemPtr& it : deposit ? PlayerData.Inventory : PlayerData.Stash)
        if (it) rows.emplace_back(ListRowText(*it, CL), it);
    // Both lists bear the same title, the stash's too.
    listRows("Inventory", rows, kMiddleColumn, [this, deposit](const ItemPtr& it) {
        playMenuSound(MenuSound::Beep);
        stashPanel(it, deposit);
    });
}

void MenuModule::stashPanel(const ItemPtr& item, bool deposit) {
    CleanInfo();
    ItemPanelStyle style;
    style.tierLines = false;
    const ItemPanelView v = DrawItemPanel(InfoLayer, *item, ComparisonReference(PlayerData, *item), style);
    auto button = v.addButton(deposit ? "Deposit" : "Withdraw", FootPlace::Whole);
    OnTap(button, infoScope_, [this, item, deposit] {
        carryOut(deposit ? StashDeposit(PlayerData, item) : StashWithdraw(PlayerData, item));
        stashList(deposit);
    });
}

void MenuModule::StashClose() {
    playMenuSound(MenuSound::LootEquip);
    if (stash_ && stashGroup_) {
        swapChest(stash_, stashGroup_, stashX_, stashY_, "GFX/stash.png");
        // As the camp made it: the probe sets these again at the next press.
        stash_->ObjectGroup.reset();
        stash_->uiGroup.reset();
    }
    stash_.reset();
    stashGroup_.reset();
    MenuClose();
}

}  // namespace game
