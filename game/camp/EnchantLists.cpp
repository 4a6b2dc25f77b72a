/*
 * Draws the parts the enchanter's list screens share, all on the one screen held by the module.
 * Rows go into the list layer and their taps into the list scope; the edge button uses the info
 * layer and info scope, so a chosen record's details can be replaced while the rows stay. Without
 * its layer, each drawing function does nothing.
 */
#include "game/camp/EnchantLists.h"

#include "game/camp/EnchantModule.h"
#include "game/menu/MenuLook.h"

namespace game {
namespace {

// "X" keeps the lower left corner, the title tab the top.
constexpr engine::Bounds kListArea{60, 44, 228, 312};
constexpr engine::Bounds kInfoArea{236, 44, 386, 312};
constexpr float kButtonY = 262, kButtonW = 84, kButtonH = 28;
// The pitch leaves a gap of 6 between bars 24 high: the first row is centred at y 14, the next at
// 44.
constexpr float kRowHeight = 24, kRowPitch = 30, kMargin = 6;

}  // namespace

ItemPanelStyle EnchantDetailsStyle() {
    ItemPanelStyle style;
    style.area = kInfoArea;
    style.tierLines = false;
    style.footHeight = 0;
    style.sharedStatsOnly = true;
    return style;
}

void EnchantRows(const std::vector<ItemPtr>& records, const std::function<std::string(const ItemRecord&)>& rowText,
                 const std::function<void(const ItemPtr&)>& onTap) {
    ServiceScreen& s = Enchanter().screen;
    const engine::GroupPtr& layer = s.ListLayer();
    if (!layer) return;
    const float w = kListArea.xMax - kListArea.xMin, h = kListArea.yMax - kListArea.yMin;
    serviceFace(layer, kListArea.xMin + w / 2, kListArea.yMin + h / 2, w, h);
    auto list = VerticalScroll(layer, {kListArea.xMin + kMargin, kListArea.yMin + kMargin, kListArea.xMax - kMargin,
                                       kListArea.yMax - kMargin});
    const engine::GroupPtr& content = list->content();
    const float barW = list->width() - 8;
    float y = 2 + kRowHeight / 2;
    for (const ItemPtr& record : records) {
        // A null record leaves no gap, since y advances only after a row is drawn.
        if (!record) continue;
        const std::string text = rowText(*record);
        auto bar = MenuButton(content, "", barW / 2, y, barW, kRowHeight, 10);
        bar->setName(text);
        MenuRowText(content, text, 10, 6, y, barW - 12);
        // Record and onTap are captured by value, as the tap comes after this function and its
        // parameters are done.
        OnTap(bar, s.listScope(), [record, onTap] {
            playCampSound(CampSound::Beep);
            onTap(record);
        });
        y += kRowPitch;
    }
}

std::shared_ptr<engine::RoundedRect> EnchantEdgeButton(const std::string& label, std::function<void()> onTap) {
    ServiceScreen& s = Enchanter().screen;
    if (!s.InfoLayer()) return nullptr;
    auto button = MenuButton(s.InfoLayer(), label, kEnchantEdgeX, kButtonY, kButtonW, kButtonH, 14);
    button->setName(label);
    OnTap(button, s.infoScope(), std::move(onTap));
    return button;
}

}  // namespace game
