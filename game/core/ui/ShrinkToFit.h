#pragma once
// A one-line text that must stay within a width (a list row, a card's slot): a
// name too long for it is drawn smaller, down to kShrinkMinSize, rather than
// wrapped under its bar or into its neighbour.
//
//   auto t = serviceText(strip->content(), "Lv. 1  Quessaly's Angel Jacket", 12, x, y);
//   ShrinkToFit(*t, 150);
#include "engine/display/Text.h"

namespace game {

inline constexpr float kShrinkMinSize = 7;

inline void ShrinkToFit(engine::Text& t, float width) {
    for (float s = t.options().size - 1; t.measuredWidth() > width && s >= kShrinkMinSize; --s) t.setFontSize(s);
}

}  // namespace game
