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
    if (pts_.empty()) return {0, 0, -1, -1};
    Bounds b{pts_[0].x, pts_[0].y, pts_[0].x, pts_[0].y};
    for (const Point& p : pts_) {
        b.xMin = std::min(b.xMin, p.x);
        b.yMin = std::min(b.yMin, p.y);
        b.xMax = std::max(b.xMax, p.x);
        b.yMax = std::max(b.yMax, p.y);
    }
    return b;
}

void Line::draw(RenderContext& rc, const Affine& m, float alpha) const {
    if (pts_.size() < 2 || width_ <= 0) return;
    Color c = modulate(color_, alpha);
    if (c.a <= 0) return;
    rc.strokePolyline(m, pts_, closed_, width_, c);
}

}  // namespace engine
