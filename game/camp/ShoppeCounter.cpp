// Raredav's counter: the greeting, the counter with its Buy, Sell and Upgrade
// tabs and the gold label, and the goodbye that puts the merchant back.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/widgets/ScrollView.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/CampServices.h"
#include "game/camp/ServiceScreen.h"
#include "game/camp/ShoppeModule.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/core/dialogue/TypeText.h"
#include "game/menu/MenuLook.h"

namespace game {
namespace {

// The merchant's state lives in a static object, so a game reset has to empty it explicitly or its
// layers and listeners would carry over.
const GameStateReset kReset([] { Merchant().Clear(); });
constexpr const char* kRaredav = "Raredav";

// `open` is a plain function pointer, so only a lambda without captures can be passed; the handler
// fetches the module again through Merchant().
void tab(ShoppeModule& m, const char* tag, float y, void (*open)()) {
    const engine::Bounds& c = kLeftColumn;
    auto bar = MenuButton(m.CounterLayer, tag, (c.xMin + c.xMax) / 2, y, c.xMax - c.xMin - 12, 26, 14);
    bar->setName(tag);
    m.counterScope += bar->addTouchListener([open](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        playCampSound(CampSound::Beep);
        // The old page goes before `open` runs, so its rows and listeners never mix with the new
        // tab's.
        Merchant().Clean();
        open();
        return true;
    });
}

}  // namespace

// Built on the first call, so it is ready whichever static initialiser or function asks for it
// first.
ShoppeModule& Merchant() {
    static ShoppeModule m;
    return m;
}

ShoppeList shoppeList(const engine::GroupPtr& layer, const std::string& title, const engine::Bounds& area,
                      float footRoom) {
    const PanelFrame p = MenuPanel(layer, title, area);
    engine::ScrollViewOptions o;
    o.width = p.inner.xMax - p.inner.xMin;
    o.height = p.inner.yMax - p.inner.yMin - footRoom;
    o.horizontalScroll = false;
    o.hideBackground = true;
    o.bottomPadding = 6;
    // The view is placed by its centre, so half its size is added to keep its top at the frame's
    // inner edge whatever footRoom is. With an inner area from 40 to 240 and footRoom 30, the
    // height is 170 and the centre 125, so the list spans 40 to 210.
    auto list = engine::ScrollView::create(p.group, o, p.inner.xMin + o.width / 2, p.inner.yMin + o.height / 2);
    return {p.group, list->content(), o.width, p.inner};
}

// The board is held weakly and may also be removed while still referenced; callers get null in
// both cases and must check for it.
FlagBoardPtr ShoppeModule::liveBoard() const {
    FlagBoardPtr b = board.lock();
    return b && !b->removed() ? b : nullptr;
}

void ShoppeModule::Clean() {
    // Listeners are cancelled before their objects are removed. CounterLayer and counterScope are
    // untouched, so the tabs, the gold label and "X" outlast a page change.
    listScope.cancelAll();
    emptyLayer(ListLayer);
    CleanInfo();
}

void ShoppeModule::CleanInfo() {
    infoScope.cancelAll();
    emptyLayer(InfoLayer);
    OwnedLabel.reset();
}

// Leaves the board, the merchant and the dialogue listeners in place: MenuClose() still needs the
// first two after the layers are gone.
void ShoppeModule::RemoveLayers() {
    Clean();
    counterScope.cancelAll();
    for (auto* layer : {&InfoLayer, &ListLayer, &CounterLayer}) {
        if (*layer) {
            emptyLayer(*layer);
            (*layer)->removeSelf();
        }
        layer->reset();
    }
    GoldLabel.reset();
}

void ShoppeModule::Clear() {
    // The dialogue listeners go first, so a greeting still being read cannot open the counter
    // after a reset.
    startListener.cancel();
    endListener.cancel();
    RemoveLayers();
    noticeScope.cancelAll();
    merchant.reset();
    board.reset();
}

void Shoppe::Open(const CampObjectPtr& merchant, const FlagBoardPtr& uiGroup) {
    ShoppeModule& m = Merchant();
    engine::Engine* eng = CampServicesEngine();
    if (!uiGroup || !eng) {
        if (!eng) engine::Log::line("Shoppe.Open: the camp's services have no engine; nothing opened");
        return;
    }
    m.merchant = merchant;
    m.board = uiGroup;
    // Appended, and Finished left as it is: the box clears it as it types the line.
    queueLines({.lines = {{kRaredav, "Welcome to my shop! How may I be of service?"}}}, uiGroup);
    m.startListener = onDialogueDone(*eng, [] {
        ShoppeModule& m = Merchant();
        // Cleared so that a later wait, such as the one for the goodbye, does not take this
        // greeting's end for its own.
        TypeText().Finished = false;
        // Without this the listener would live on and the next finished line, the goodbye
        // included, would open the counter again.
        m.startListener.cancel();
        OpenCounter();
    });
}

void Shoppe::OpenCounter() {
    ShoppeModule& m = Merchant();
    FlagBoardPtr board = m.liveBoard();
    if (!board) return;
    board->mode = "Pause";
    // Opening twice replaces the counter instead of stacking a second one, and drops the frame
    // listener of the first along with counterScope.
    m.RemoveLayers();
    m.CounterLayer = engine::Group::create(board);
    // HUD buttons rebuilt while the counter is open go under this layer.
    m.CounterLayer->setName("BaseLayer");
    m.ListLayer = engine::Group::create(board);
    m.InfoLayer = engine::Group::create(board);
    // Goes in before the rest of the counter, so that the tabs and "X" lie above it and can still
    // be touched.
    ModalBackdrop(m.CounterLayer, m.counterScope, 0.95f);
    // A line said over the counter (the refusal of a capped piece, the bag slot's
    // thanks) hands play back to the board when it is tapped away; the counter
    // still stands, so play stays held until "X".
    if (engine::Engine* eng = CampServicesEngine())
        m.counterScope += eng->frames().add([](const engine::FrameEvent&) {
            ShoppeModule& m = Merchant();
            FlagBoardPtr b = m.liveBoard();
            // Waits until the text box is empty, so the mode is not changed under a line that is
            // still being shown.
            if (m.open() && b && TypeText().Text.empty() && b->mode != "Pause") b->mode = "Pause";
        });
    auto picture = engine::Image::create(m.CounterLayer, "GFX/shop.png");
    picture->setScale(0.75f, 0.75f);
    picture->setAnchor(0, 0);
    picture->setPosition(kLeftColumn.xMin, 4);
    const engine::Bounds panel{kLeftColumn.xMin, 130, kLeftColumn.xMax, kLeftColumn.yMax};
    // The counter's title is longer than its narrow column's tab holds at the
    // menus' size: a smaller tab of its own.
    MenuPanel(m.CounterLayer, "", panel);
    serviceFace(m.CounterLayer, (panel.xMin + panel.xMax) / 2, panel.yMin, panel.xMax - panel.xMin - 8, 18);
    serviceText(m.CounterLayer, "Raredav's Wares", 11, (panel.xMin + panel.xMax) / 2, panel.yMin);
    // Tabs 26 high at steps of 32 leave 6 points between them.
    tab(m, "Buy", 162, [] { OpenItems(); });
    tab(m, "Sell", 194, [] { OpenSell(); });
    tab(m, "Upgrade", 226, [] { Upgrade(); });
    m.GoldLabel = MenuLabel(m.CounterLayer, "", 12, (panel.xMin + panel.xMax) / 2, 254);
    m.GoldLabel->setName("gold label");
    // The label is created empty and filled here, so its wording is formed in one place for the
    // opening and for each later change.
    UpdateGoldLabel();
    auto x = MenuButton(m.CounterLayer, "X", (panel.xMin + panel.xMax) / 2, 290, 30, 30, 24);
    x->setName("X");
    m.counterScope += x->addTouchListener([](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        playCampSound(CampSound::Beep);
        MenuClose();
        return true;
    });
}

// Does not watch the player's gold: code that changes it while the counter is open has to call
// this. With no label standing it does nothing.
void Shoppe::UpdateGoldLabel() {
    ShoppeModule& m = Merchant();
    if (m.GoldLabel && !m.GoldLabel->removed()) m.GoldLabel->setText("Gold: " + formatNumber(PlayerData.Gold));
}

void Shoppe::MenuClose() {
    ShoppeModule& m = Merchant();
    // The layers go even when the board is already gone. This also cancels the frame listener that
    // holds the mode at "Pause", which would otherwise undo the "Action" set below.
    m.RemoveLayers();
    FlagBoardPtr board = m.liveBoard();
    if (!board) return;
    board->mode = "Action";
    if (GameBoardPtr gb = std::dynamic_pointer_cast<GameBoard>(board)) gb->reset = true;
    queueLines({.lines = {{kRaredav, "Check back tomorrow! I have new things for sale every day!"}}}, board);
    engine::Engine* eng = CampServicesEngine();
    // Without an engine the goodbye is still queued, but nothing waits for its end and the
    // merchant is not put back.
    if (!eng) return;
    m.endListener = onDialogueDone(*eng, [] {
        ShoppeModule& m = Merchant();
        // Done once only: the listener ends itself before anything else, also when the merchant
        // has gone in the meantime.
        m.endListener.cancel();
        TypeText().Finished = false;
        CampObjectPtr merchant = m.merchant.lock();
        if (!merchant || merchant->gone()) return;
        // Puts the view back at the height stored in yy, then stops the sprite on the first frame
        // of "WalkDown".
        merchant->view->setY(static_cast<float>(merchant->yy));
        if (auto sprite = merchant->sprite()) {
            sprite->setSequence("WalkDown");
            sprite->setFrame(1);
            sprite->pause();
        }
    });
}

}  // namespace game
