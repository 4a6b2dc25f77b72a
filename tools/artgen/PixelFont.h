#pragma once
#include <string_view>

#include "tools/artgen/Canvas.h"

namespace artgen {

// A 3 x 5 capitals font for labels on contact sheets and for tiny captions in art.
// Lower case prints as upper case; unknown characters print as a blank.
constexpr int kGlyphW = 4, kGlyphH = 6;
void drawText(Canvas& c, int x, int y, std::string_view text, Rgba colour);
int textWidth(std::string_view text);

}  // namespace artgen
