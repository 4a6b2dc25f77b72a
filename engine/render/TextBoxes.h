#pragma once
#include <string>
#include <vector>

#include "engine/display/Group.h"

namespace engine {

// A text as a frame draws it: the box of its glyphs in logical screen points,
// after the window's scale and cut to whatever clips it (a scrolled list).
struct DrawnText {
    std::string text;
    Bounds box;
};

// Walks the stage exactly as drawing it would (same culling, same clips) and
// answers every text that would reach the window, in drawing order; nothing is
// drawn. A text clipped wholly away is not listed, nor one drawn before a fill
// of alpha 0.9 or more that covers the whole screen (a modal backdrop).
//
//   for (const DrawnText& t : DrawnTexts(stage, renderer.logicalToWindow(), {0, 0, 960, 540}))
//       if (t.box.xMax > 480) ...;   // spills into the right bar
std::vector<DrawnText> DrawnTexts(const Group& stage, const Affine& logicalToWindow, const Bounds& window);

}  // namespace engine
