// The menu's frame: its layers, the clean-ups every screen starts with, the
// pause menu's left column and the bag counter, and closing.
#include "engine/app/Engine.h"
#include "engine/display/Image.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/menu/MenuLook.h"
#include "game/menu/MenuModule.h"
#include "game/floor/GameBoard.h"

namespace game {
namespace {

// Built on the first call, so another file's start-up code can reach the menu whatever order the
// static objects are set up in.
MenuModule& theMenu() {
    static MenuModule m;
    return m;
}
const GameStateReset kReset([] { theMenu().reset(); });

// Row centres in the left column: 58, 98, 138, 178 and 218. The bars are 32 high, so 8 points stay
// free between two rows.
constexpr float kRowPitch = 40, kFirstRowY = 58;

}  // namespace

MenuModule& Menu() { return theMenu(); }

// Cancels the listeners and lets go of the layers without taking them off their parent, which
// removeLayers does. The opening count goes up instead of back to zero, so a number kept from
// before the reset does not come round again.
void MenuModule::reset() {
    promptScope_.cancelAll();
    infoScope_.cancelAll();
    listScope_.cancelAll();
    baseScope_.cancelAll();
    prompt_.reset();
    BaseLayer.reset();
    ListLayer.reset();
    InfoLayer.reset();
    space_.reset();
    group_.reset();
    lock_ = {};
    screen_ = MenuScreen::Closed;
    stash_.reset();
    stashGroup_.reset();
    ++opening_;
}

void MenuModule::makeLayers(const FlagBoardPtr& uiGroup, MenuScreen screen) {
    // A screen still standing (its board gone with a scene, say) goes first.
    if (screen_ != MenuScreen::Closed) removeLayers();
    group_ = uiGroup;
    screen_ = screen;
    ++opening_;
    // Made from the bottom up: a group added later to the same parent lies over the earlier ones.
    BaseLayer = engine::Group::create(uiGroup);
    BaseLayer->setName("BaseLayer");
    ListLayer = engine::Group::create(uiGroup);
    ListLayer->setName("ListLayer");
    InfoLayer = engine::Group::create(uiGroup);
    InfoLayer->setName("InfoLayer");
}

// The scope is cancelled even when the layer is null, so no listener outlives what it was put on.
// The layer itself stays and can be filled again.
void MenuModule::emptyLayer(const engine::GroupPtr& layer, engine::Scope& scope) {
    scope.cancelAll();
    if (!layer) return;
    // From the last child to the first, because removing one shifts the index of those behind it.
    for (int i = layer->numChildren() - 1; i >= 0; --i)
        if (auto c = layer->child(i)) c->removeSelf();
}

// Takes the whole screen down but leaves group_, lock_ and the stash fields as they are. Layers
// that are already null are passed over, so calling it twice does no harm beyond another step of
// the opening count.
void MenuModule::removeLayers() {
    closePrompt();
    emptyLayer(BaseLayer, baseScope_);
    emptyLayer(ListLayer, listScope_);
    emptyLayer(InfoLayer, infoScope_);
    for (auto* l : {&BaseLayer, &ListLayer, &InfoLayer}) {
        if (*l) (*l)->removeSelf();
        l->reset();
    }
    // The counter text went with BaseLayer; with the pointer empty, refreshCounter does nothing
    // until a left column is built again.
    space_.reset();
    screen_ = MenuScreen::Closed;
    ++opening_;
}

void MenuModule::closePrompt() {
    promptScope_.cancelAll();
    if (prompt_) prompt_->removeSelf();
    prompt_.reset();
}

// The sound plays even when the board is gone. The flags are raised only on a group that is a
// GameBoard; a null group fails the cast in the same way.
void MenuModule::carryOut(const MenuOutcome& r) {
    playMenuSound(r.sound);
    FlagBoardPtr g = group();
    if (auto* board = dynamic_cast<GameBoard*>(g.get())) raiseOn(*board, r.board);
    showLine(r.line, g);
}

// A second call returns at once, so the board's mode is not set to "Action" by a menu that is
// already closed. When the board has gone, the layers are still dropped and nothing else happens.
void MenuModule::MenuClose() {
    if (screen_ == MenuScreen::Closed) return;
    FlagBoardPtr g = group();
    removeLayers();
    if (!g) return;
    g->mode = "Action";
    if (auto* board = dynamic_cast<GameBoard*>(g.get())) board->reset = true;
}

void MenuModule::refreshCounter() {
    if (!space_) return;
    const BagCounter c = BagCounterOf(PlayerData);
    space_->setText(c.text);
    space_->setColor(c.full ? ColourOf(PanelColour::Red) : ColourOf(PanelColour::Green));
}

// Clears the two right-hand layers for the next screen. BaseLayer is left alone, so the left
// column and its listeners stay, and the counter is brought up to date on the way.
void MenuModule::Clean() {
    refreshCounter();
    emptyLayer(ListLayer, listScope_);
    emptyLayer(InfoLayer, infoScope_);
}

void MenuModule::CleanInfo() { emptyLayer(InfoLayer, infoScope_); }

// A null or removed board gets nothing, not even the sound. The backdrop goes into BaseLayer
// before the left column, so that the column lies over it.
void MenuModule::Open(const FlagBoardPtr& uiGroup, bool isItemWorld, const ItemPtr& worldItem) {
    if (!uiGroup || uiGroup->removed()) return;
    // 1. and 2.
    playMenuSound(MenuSound::Beep);
    makeLayers(uiGroup, MenuScreen::Pause);
    lock_ = {isItemWorld, worldItem};
    uiGroup->mode = "Pause";
    // 4. to 8.
    ModalBackdrop(BaseLayer, baseScope_);
    leftColumn();
    // 9.
    Status();
}

// The bar gets an empty label because the text stands left-aligned beside an icon instead of
// centred; its name is therefore set by hand. For the column from 6 to 112 the bar is 92 wide,
// centred on 59. Only the bar listens, and it does so until baseScope_ is cancelled.
void MenuModule::menuRow(const std::string& label, const std::string& icon, float y, std::function<void()> onChoose) {
    const float cx = (kLeftColumn.xMin + kLeftColumn.xMax) / 2;
    auto bar = MenuButton(BaseLayer, "", cx, y, kLeftColumn.xMax - kLeftColumn.xMin - 14, 32, 14);
    bar->setName(label);
    auto pic = engine::Image::create(BaseLayer, icon, 22, 22);
    pic->setPosition(kLeftColumn.xMin + 22, y);
    MenuText(BaseLayer, label, 14, kLeftColumn.xMin + 38, y - 8);
    OnPress(bar, baseScope_, [onChoose = std::move(onChoose)] {
        playMenuSound(MenuSound::Beep);
        onChoose();
    });
}

void MenuModule::leftColumn() {
    MenuPanel(BaseLayer, "Menu", kLeftColumn);
    float y = kFirstRowY;
    menuRow("Items", "GFX/Items/item_pot.png", y, [this] { OpenItems(); });
    menuRow("Equip", "GFX/Items/item_equip.png", y += kRowPitch, [this] { OpenEquip(); });
    menuRow("Status", "GFX/Items/status.png", y += kRowPitch, [this] { Status(); });
    menuRow("Options", "GFX/Items/item_opt.png", y += kRowPitch, [this] { OpenOptions(); });
    menuRow("Feats", "GFX/Items/achiev.png", y += kRowPitch, [] { playMenuSound(MenuSound::Error); });

    const float cx = (kLeftColumn.xMin + kLeftColumn.xMax) / 2;
    // Starts empty, centred 56 points above the column's foot (y 258), and gets its text and
    // colour from refreshCounter, which needs space_ to be set first.
    space_ = MenuLabel(BaseLayer, "", 12, cx, kLeftColumn.yMax - 56);
    space_->setName("space");
    refreshCounter();

    footButton("X", [this] {
        playMenuSound(MenuSound::Beep);
        MenuClose();
    });
}

void MenuModule::footButton(const std::string& label, std::function<void()> onPress) {
    const float cx = (kLeftColumn.xMin + kLeftColumn.xMax) / 2;
    auto button = MenuButton(BaseLayer, label, cx, kLeftColumn.yMax - 24, 44, 30, 24);
    OnPress(button, baseScope_, std::move(onPress));
    // The key that opened the menu closes it, or goes back a screen.
    if (engine::Engine::exists()) baseScope_ += engine::Engine::get().controls().bind(engine::Control::Menu, button);
}

void MenU::Open(const FlagBoardPtr& uiGroup, bool isItemWorld, const ItemPtr& worldItem) {
    Menu().Open(uiGroup, isItemWorld, worldItem);
}
void MenU::StashOpen(const CampObjectPtr& stash, const engine::GroupPtr& objectGroup, const FlagBoardPtr& uiGroup) {
    Menu().StashOpen(stash, objectGroup, uiGroup);
}
void MenU::NewsOpen(const FlagBoardPtr& uiGroup) { Menu().News(uiGroup); }
void MenU::UseItem(const ItemPtr& item, const engine::DisplayObjectPtr& button,
                   const std::shared_ptr<engine::Text>& count, const engine::DisplayObjectPtr& hero,
                   const FlagBoardPtr& uiGroup, const engine::DisplayObjectPtr& pic) {
    Menu().QuickUse(item, button, count, hero, uiGroup, pic);
}

}  // namespace game
