#include "game/core/ui/KeepOnScreen.h"

#include <algorithm>

#include "engine/app/Engine.h"

namespace game {
namespace {

// How far [lo, hi] must move to stand within [margin, size - margin].
float shiftInto(float lo, float hi, float size, float margin) {
    if (lo < margin) return margin - lo;
    if (hi > size - margin) return std::max(margin - lo, size - margin - hi);
    return 0;
}

}  // namespace

void KeepOnScreen(engine::Text& text, float margin) {
    const engine::Bounds local = text.glyphBounds();
    if (local.empty()) return;
    const engine::Bounds b = text.localToScreen().mapBounds(local);
    const float dx = shiftInto(b.xMin, b.xMax, engine::kScreenWidth, margin);
    const float dy = shiftInto(b.yMin, b.yMax, engine::kScreenHeight, margin);
    // Screen points are the parent's too where the HUD and the prompts live; a
    // scaled parent would need its scale taken out, which none of them has.
    if (dx != 0 || dy != 0) text.setPosition(text.x() + dx, text.y() + dy);
}

}  // namespace game
