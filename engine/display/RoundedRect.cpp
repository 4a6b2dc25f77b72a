/*
 * Builds a rounded outline anew on each draw, as its detail depends on the on-screen scale, and
 * uses it for both fill and stroke so that their edges match.
 */
#include <algorithm>

#include "engine/display/ShapeGeometry.h"
#include "engine/display/Shapes.h"
#include "engine/render/RenderContext.h"

namespace engine {

std::shared_ptr<RoundedRect> RoundedRect::create(const GroupPtr& parent, float x, float y, float w,
                                                 float h, float radius) {
    auto r = std::make_shared<RoundedRect>();
    r->w_ = w;
    r->h_ = h;
    r->radius_ = radius;
    r->setPosition(x, y);
    if (parent) parent->insert(r);
    return r;
}

void RoundedRect::draw(RenderContext& rc, const Affine& m, float alpha) const {
    Bounds b = localBounds();
    float rPx = radius_ * shape_geometry::scaleOf(m);
    // The count is for a full circle and a corner is a quarter of one: radius 10 at scale 2 is 20
    // pixels, which gives 42 segments and 10 per corner.
    int perCorner = std::max(1, shape_geometry::segmentsFor(rPx) / 4);
    auto outline = shape_geometry::roundedRect(b, radius_, perCorner);
    Color top, bottom;
    fillColors(alpha, top, bottom);
    if (top.a > 0 || bottom.a > 0) rc.fillPolygon(m, outline, top, bottom);
    if (hasStroke()) rc.strokePolyline(m, outline, true, strokeWidth_, strokeDrawColor(alpha));
}

}  // namespace engine
