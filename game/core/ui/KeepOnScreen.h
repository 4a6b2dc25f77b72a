#pragma once
// Moves a text placed near an edge just enough that its glyphs lie on the
// 480 x 320 screen: outside it the window shows nothing (a phone has no bars).
//
//   auto label = SceneText(ui, "Tap to return", 20, W + 190, H - 100);
//   KeepOnScreen(*label);   // x from 430 to 406: its right edge at 476
//
// The text keeps its place on an axis where it already fits; one larger than the
// screen keeps its start on it. Call it again after changing the text.
#include "engine/display/Text.h"

namespace game {

inline constexpr float kScreenMargin = 4;

void KeepOnScreen(engine::Text& text, float margin = kScreenMargin);

}  // namespace game
