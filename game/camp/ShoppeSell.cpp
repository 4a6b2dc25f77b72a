// The merchant's Sell tab: the inventory by kind, the sell panel with the
// merchant's price, and the sale of one unit or one piece per tap.
#include "engine/widgets/ScrollView.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/ItemRowText.h"
#include "game/camp/MerchantSell.h"
#include "game/camp/ServiceScreen.h"
#include "game/camp/ShoppeModule.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/menu/ItemPanel.h"
#include "game/menu/ItemPanelLines.h"
#include "game/menu/MenuLook.h"

namespace game {
namespace {

// Rows are centred on y, so with the first at 14 the next ones sit at 44 and 74, leaving a gap of
// 6 between bars.
constexpr float kRowHeight = 24, kRowPitch = 30;

// A record without a Type is shown as gear, not as a stack.
std::string sellRowText(const ItemRecord& r) {
    return r.Type && *r.Type == "Item" ? stackRowText(r, CL) : gearRowText(r, CL);
}

}  // namespace

// Rebuilds the middle list alone and leaves the right panel standing. The sale below relies on
// that to keep its Sell button usable while a stack lasts.
void Shoppe::OpenSell() {
    ShoppeModule& m = Merchant();
    if (!m.open()) return;
    // The old rows' taps are cancelled before their bars go, so the scope holds handlers for the
    // new rows only.
    m.listScope.cancelAll();
    emptyLayer(m.ListLayer);
    const ShoppeList list = shoppeList(m.ListLayer, "Sell", kMiddleColumn);
    const engine::GroupPtr& content = list.content;
    const float barW = list.width - 8;
    float y = 2 + kRowHeight / 2;
    for (const ItemPtr& record : SellList(PlayerData)) {
        const std::string text = sellRowText(*record);
        auto bar = MenuButton(content, "", barW / 2, y, barW, kRowHeight, 10);
        // The bar is drawn without a caption, so it takes the row's text as its name.
        bar->setName(text);
        MenuRowText(content, text, 10, 6, y, barW - 12);
        OnTap(bar, m.listScope, [record] {
            playCampSound(CampSound::Beep);
            ItemSellInfo(record);
        });
        y += kRowPitch;
    }
}

// Replaces the right panel with one for this record. The tap handler holds the record itself, so
// it stays valid after the list's rows are rebuilt.
void Shoppe::ItemSellInfo(const ItemPtr& record) {
    ShoppeModule& m = Merchant();
    if (!record || !m.open()) return;
    m.CleanInfo();
    // The price is fixed while the panel stays open on the record.
    const double price = SellPrice(*record);
    ItemPanelStyle style;
    style.title = formatNumber(price) + " Gold";
    style.tierLines = false;
    const ItemPanelView v = DrawItemPanel(m.InfoLayer, *record, ComparisonReference(PlayerData, *record), style);
    // Only stacks show a count. It goes 8 below what the panel has already drawn, so the content
    // must be filled first: a height of 100 puts it at 108.
    if (record->Type && *record->Type == "Item") {
        m.OwnedLabel = MenuText(v.scroll->content(), "Owned: " + formatNumber(record->amount()), 12, 4,
                                v.scroll->content()->contentBounds().yMax - v.scroll->content()->contentBounds().yMin + 8);
        m.OwnedLabel->setName("owned label");
    }
    auto sell = v.addButton("Sell", FootPlace::Right);
    sell->setName("sell button");
    // The sale uses the price captured here, the same one the title shows.
    OnTap(sell, m.infoScope, [record, price] {
        SaleResult r = ItemSell(PlayerData, record, price);
        if (!r.sold) return;
        playCampSound(CampSound::Gold);
        UpdateGoldLabel();
        ShoppeModule& m = Merchant();
        // The record has left the inventory, so its panel must go too before the list is rebuilt.
        if (r.removed) {
            m.Clean();
            OpenSell();
            return;
        }
        OpenSell();
        // Gear makes no label of its own, so the pointer may be empty or belong to a panel already
        // gone.
        if (m.OwnedLabel && !m.OwnedLabel->removed())
            m.OwnedLabel->setText("Owned: " + formatNumber(record->amount()));
    });
}

}  // namespace game
