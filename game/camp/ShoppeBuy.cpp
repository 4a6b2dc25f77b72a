// The merchant's Buy tab: the stock with its daily deals, the bag-slot offer,
// the buy panel of a stock record and the purchase of one unit per tap.
#include "engine/app/Engine.h"
#include "engine/display/Image.h"
#include "engine/time/Transitions.h"
#include "engine/widgets/ScrollView.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/MerchantBuy.h"
#include "game/camp/ServiceScreen.h"
#include "game/camp/ShoppeModule.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/menu/ItemPanel.h"
#include "game/menu/ItemPanelLines.h"
#include "game/menu/MenuLook.h"

namespace game {
namespace {

// Bars 24 high at a pitch of 30 leave 6 points between rows.
constexpr float kRowHeight = 24, kRowPitch = 30;

// A plain item's "+ 1  <Display>", rising and fading above the screen's centre
// in the pick-up layer, beneath the counter's backdrop.
void showNotice(const std::string& text) {
    engine::Engine* eng = CampServicesEngine();
    if (!Viewport || !eng) return;
    auto t = MenuLabel(Viewport, text, 14, static_cast<float>(W), static_cast<float>(H) - 40);
    // Over 750 ms the text climbs 10 points while its alpha falls to 0.
    engine::TransitionParams p;
    p.time = 750;
    p.y = t->y() - 10;
    p.alpha = 0;
    // The callback holds the text weakly, so a notice already removed by other means is simply
    // skipped.
    p.onComplete = [weak = std::weak_ptr<engine::Text>(t)] {
        if (auto s = weak.lock()) s->removeSelf();
    };
    // Kept apart from the list, info and counter scopes, so the notice plays on when a page is
    // rebuilt or the counter closes; only Clear() cancels it.
    Merchant().noticeScope += eng->transitions().to(t, p);
}

// Drawn into InfoLayer, the offer gives way as soon as ItemInfo() shows a record there and returns
// when OpenItems() runs again.
void bagSlotOffer(ShoppeModule& m) {
    const engine::Bounds area{kRightColumn.xMin, kRightColumn.yMin, kRightColumn.xMax, 150};
    const PanelFrame p = MenuPanel(m.InfoLayer, "+ 1 Bag Slot", area);
    const float cx = (p.inner.xMin + p.inner.xMax) / 2;
    engine::Image::create(p.group, "GFX/infoback.png", kLookFrameSize, kLookFrameSize)->setPosition(cx, p.inner.yMin + 34);
    engine::Image::create(p.group, "GFX/Items/item_bagslot.png")->setPosition(cx, p.inner.yMin + 34);
    auto buy = MenuButton(p.group, "Buy", cx, p.inner.yMax - 16, 80, 24, 14);
    buy->setName("Buy Bag Slot");
    m.infoScope += buy->addTouchListener([](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        playCampSound(CampSound::Beep);
        // The tap only raises a flag on the board; no gold or bag size changes here. A board that
        // is gone, or is not a GameBoard, makes the cast null and the tap ends with its sound.
        if (auto gb = std::dynamic_pointer_cast<GameBoard>(Merchant().liveBoard())) gb->BuyBag = true;
        return true;
    });
}

}  // namespace

void Shoppe::OpenItems() {
    ShoppeModule& m = Merchant();
    if (!m.open()) return;
    m.Clean();
    const ShoppeList list = shoppeList(m.ListLayer, "Buy", kMiddleColumn);
    const engine::GroupPtr& content = list.content;
    const float barW = list.width - 8;
    // y is the centre of the next row: the first is at 2 + 12 = 14, so its bar spans 2 to 26.
    float y = 2 + kRowHeight / 2;
    for (const ItemPtr& record : RaredavInventory) {
        if (!record) continue;
        const bool deal = IsDailyDeal(*record);
        // A deal takes two pitches, one for its caption and one for its bar. After twelve plain
        // rows the caption stands at 14 + 12 * 30 = 374, its bar at 404 and the next row at 434.
        if (deal) {
            MenuLabel(content, "Daily Deal!", 10, barW / 2, y);
            y += kRowPitch;
        }
        const std::string text = record->display(CL);
        auto bar = MenuButton(content, "", barW / 2, y, barW, kRowHeight, 10);
        bar->setName(text);
        if (deal) bar->setFillColor(engine::Color::rgb(0.3f, 0.3f, 0.3f));
        MenuRowText(content, text, 10, 6, y, barW - 12);
        // The record is captured by value, since the loop's reference does not outlive this call
        // and a position in the stock could shift after a purchase.
        OnTap(bar, m.listScope, [record] {
            playCampSound(CampSound::Beep);
            ItemInfo(record);
        });
        y += kRowPitch;
    }
    bagSlotOffer(m);
}

void Shoppe::ItemInfo(const ItemPtr& record) {
    ShoppeModule& m = Merchant();
    if (!record || !m.open()) return;
    // Also resets OwnedLabel, so for a record that is not of Type "Item" it stays null and the
    // refresh after a purchase skips it.
    m.CleanInfo();
    ItemPanelStyle style;
    // A record without a price is shown as "0 Gold".
    style.title = formatNumber(record->Buy.value_or(0)) + " Gold";
    style.tierLines = false;
    const ItemPanelView v = DrawItemPanel(m.InfoLayer, *record, ComparisonReference(PlayerData, *record), style);
    if (record->Type && *record->Type == "Item") {
        m.OwnedLabel = MenuText(v.frame.group, OwnedLabel(PlayerData, record->Name), 12, v.foot.xMin + 4,
                                v.foot.yMin - 16);
        m.OwnedLabel->setName("owned label");
    }
    auto buy = v.addButton("Buy", FootPlace::Right);
    buy->setName("buy button");
    OnTap(buy, m.infoScope, [record] {
        engine::Engine* eng = CampServicesEngine();
        if (!eng) return;
        PurchaseResult r = ItemBuy(PlayerData, RaredavInventory, Compendium, record, eng->random(), CL);
        // Played before the result is checked, so a refused purchase is heard too.
        playCampSound(r.sound);
        if (!r.bought) return;
        UpdateGoldLabel();
        if (r.notice) showNotice(*r.notice);
        ShoppeModule& m = Merchant();
        // OpenItems() redraws the list without the sold-out deal and empties InfoLayer, this panel
        // and its owned label included, so there is nothing left to refresh.
        if (r.dealRemoved) {
            OpenItems();
            return;
        }
        if (m.OwnedLabel && !m.OwnedLabel->removed()) m.OwnedLabel->setText(OwnedLabel(PlayerData, record->Name));
    });
}

}  // namespace game
