#pragma once
// A one-line text that must stay within a width (a list row, a card's slot): a
// name too long for it is drawn smaller, down to kShrinkMinSize, rather than
// wrapped under its bar or into its neighbour.
//
//   auto t = serviceText(strip->content(), "Lv. 1  Quessaly's Angel Jacket", 12, x, y);
//   ShrinkToFit(*t, 150);
#include <string>

#include "engine/display/Text.h"

namespace game {

inline constexpr float kShrinkMinSize = 7;

inline void ShrinkToFit(engine::Text& t, float width) {
    for (float s = t.options().size - 1; t.measuredWidth() > width && s >= kShrinkMinSize; --s) t.setFontSize(s);
}

// As ShrinkToFit, and where even the smallest size is too wide (a map name of two
// hundred characters), the middle gives way to "..." so that both its start and
// its end still show. Only what is drawn changes: keep the whole text elsewhere.
inline void FitToWidth(engine::Text& t, float width) {
    ShrinkToFit(t, width);
    if (t.measuredWidth() <= width) return;
    const std::string whole = t.text();
    const auto isContinuation = [&](std::size_t i) {
        return i < whole.size() && (static_cast<unsigned char>(whole[i]) & 0xC0) == 0x80;
    };
    for (std::size_t keep = whole.size(); keep > 0 && t.measuredWidth() > width;) {
        --keep;
        std::size_t head = (keep + 1) / 2, tail = whole.size() - keep / 2;
        while (head > 0 && isContinuation(head)) --head;  // never half a character
        while (isContinuation(tail)) ++tail;
        t.setText(whole.substr(0, head) + "..." + whole.substr(tail));
    }
}

}  // namespace game
