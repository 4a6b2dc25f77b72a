/*
 * Draws a circle as a polygon around the middle of its local bounds, but hit-tests it by exact
 * distance from that same centre, leaving the stroke's outer half out.
 */
#include "engine/display/ShapeGeometry.h"
#include "engine/display/Shapes.h"
#include "engine/render/RenderContext.h"

namespace engine {

std::shared_ptr<Circle> Circle::create(const GroupPtr& parent, float x, float y, float radius) {
    auto c = std::make_shared<Circle>();
    c->r_ = radius;
    c->setPosition(x, y);
    if (parent) parent->insert(c);
    return c;
}

bool Circle::hitLocal(float lx, float ly) const {
    if (r_ <= 0) return false;
    Bounds b = localBounds();
    float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    float dx = lx - cx, dy = ly - cy;
    // The rim counts: with radius 10, an offset of (6, 8) gives 36 + 64 = 100, a hit.
    return dx * dx + dy * dy <= r_ * r_;
}

void Circle::draw(RenderContext& rc, const Affine& m, float alpha) const {
    if (r_ <= 0) return;
    Bounds b = localBounds();
    float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    // Segments follow the radius times the scale of m, so enlarging a group also refines its
    // circles.
    auto pts = shape_geometry::circle(cx, cy, r_, shape_geometry::segmentsFor(r_ * shape_geometry::scaleOf(m)));
    Color top, bottom;
    fillColors(alpha, top, bottom);
    if (top.a > 0 || bottom.a > 0) rc.fillPolygon(m, pts, top, bottom);
    if (hasStroke()) rc.strokePolyline(m, pts, true, strokeWidth_, strokeDrawColor(alpha));
}

}  // namespace engine
