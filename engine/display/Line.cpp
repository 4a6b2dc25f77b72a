/*
 * Strokes a list of points held in local coordinates, and works out its bounds from those points
 * on each call.
 */
#include <algorithm>

#include "engine/display/Shapes.h"
#include "engine/render/RenderContext.h"

namespace engine {

std::shared_ptr<Line> Line::create(const GroupPtr& parent, std::vector<Point> points, bool closed) {
    auto l = std::make_shared<Line>();
    l->pts_ = std::move(points);
    l->closed_ = closed;
    if (parent) parent->insert(l);
    return l;
}

Bounds Line::localBounds() const {
    Bounds b = Bounds::none();
    for (const Point& p : pts_) b.include(p);
    return b;
}

Bounds Line::drawnBounds() const {
    Bounds b = localBounds();
    if (b.empty()) return b;
    // Half the stroke plus one unit to spare: a width of 4 grows the box by 3 on each side.
    const float h = width_ / 2 + 1;
    return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

void Line::draw(RenderContext& rc, const Affine& m, float alpha) const {
    // A single point makes no segment.
    if (pts_.size() < 2 || width_ <= 0) return;
    Color c = modulate(color_, alpha);
    if (c.a <= 0) return;
    rc.strokePolyline(m, pts_, closed_, width_, c);
}

}  // namespace engine
