/*
 * Draws a bar as two rectangles: a track over the whole local bounds, then a fill over its left
 * part, sized by a progress value that the setter keeps within 0..1.
 */
#include "engine/widgets/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"

namespace engine {

std::shared_ptr<ProgressView> ProgressView::create(const GroupPtr& parent, float width, float x,
                                                   float y) {
    auto p = std::make_shared<ProgressView>();
    p->setWidth(width);
    p->setPosition(x, y);
    if (parent) parent->insert(p);
    return p;
}

// The finite test comes first because clamp would pass a NaN through; infinity also becomes 0, not
// 1.
void ProgressView::setProgress(float v) { progress_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

void ProgressView::draw(RenderContext& rc, const Affine& m, float alpha) const {
    Bounds b = localBounds();
    Color track = modulate(track_, alpha);
    if (track.a > 0) rc.fillRect(m, b, track, track);
    if (progress_ <= 0) return;
    Color fill = modulate(fill_, alpha);
    // At width 100 and progress 0.25 the fill spans the first 25 units.
    Bounds f{b.xMin, b.yMin, b.xMin + (b.xMax - b.xMin) * progress_, b.yMax};
    if (fill.a > 0) rc.fillRect(m, f, fill, fill);
}

}  // namespace engine
