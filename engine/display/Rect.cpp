/*
 * Draws a box in local coordinates, the fill first and the stroke over it, so the stroke's inner
 * half stays visible.
 */
#include "engine/display/Shapes.h"
#include "engine/render/RenderContext.h"

namespace engine {

std::shared_ptr<Rect> Rect::create(const GroupPtr& parent, float x, float y, float w, float h) {
    auto r = std::make_shared<Rect>();
    r->w_ = w;
    r->h_ = h;
    r->setPosition(x, y);
    if (parent) parent->insert(r);
    return r;
}

void Rect::draw(RenderContext& rc, const Affine& m, float alpha) const {
    Bounds b = localBounds();
    Color top, bottom;
    fillColors(alpha, top, bottom);
    // A gradient may fade to nothing at one end, so the fill is skipped only when both ends are
    // transparent.
    if (top.a > 0 || bottom.a > 0) rc.fillRect(m, b, top, bottom);
    if (hasStroke()) {
        std::vector<Point> outline{{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
        rc.strokePolyline(m, outline, true, strokeWidth_, strokeDrawColor(alpha));
    }
}

}  // namespace engine
