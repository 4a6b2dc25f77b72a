#include "engine/display/Group.h"

#include <algorithm>
#include <cmath>

#include "engine/display/TextScale.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

bool overlaps(const Bounds& a, const Bounds& b) {
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

// The box around a child's drawn bounds in its group's coordinates.
Bounds inGroup(const DisplayObject& c, const Bounds& own) {
    if (own.empty()) return own;
    return c.localTransform().mapBounds(own);
}

}  // namespace

// The children by where they lie in the group: cells of a uniform grid over their
// extent, each listing (in child order) the children that reach into it. A child
// too large for a few cells sits in `loose` and is always looked at.
struct Group::ChildGrid {
    static constexpr int kMaxCells = 1 << 16;
    static constexpr int kMaxCellsPerChild = 16;

    float x0 = 0, y0 = 0, cell = 1;
    int cols = 0, rows = 0;
    std::vector<int> start;  // cols * rows + 1 offsets into items
    std::vector<int> items;
    std::vector<int> loose;
    // Marks the children already taken by one query.
    mutable std::vector<unsigned> seen;
    mutable unsigned stamp = 0;

    void build(const std::vector<Bounds>& boxes) {
        start.clear();
        items.clear();
        loose.clear();
        seen.assign(boxes.size(), 0);
        stamp = 0;
        Bounds all = Bounds::none();
        double sizeSum = 0;
        int counted = 0;
        for (const Bounds& b : boxes) {
            if (b.empty()) continue;
            all.include({b.xMin, b.yMin});
            all.include({b.xMax, b.yMax});
            sizeSum += std::max(b.xMax - b.xMin, b.yMax - b.yMin);
            ++counted;
        }
        cols = rows = 0;
        if (counted == 0) return;
        // Cells about twice a typical child: most children sit in one to four.
        cell = std::max(1.f, static_cast<float>(2 * sizeSum / counted));
        const float w = all.xMax - all.xMin, h = all.yMax - all.yMin;
        while ((std::floor(w / cell) + 1) * (std::floor(h / cell) + 1) > kMaxCells) cell *= 2;
        x0 = all.xMin;
        y0 = all.yMin;
        cols = static_cast<int>(std::floor(w / cell)) + 1;
        rows = static_cast<int>(std::floor(h / cell)) + 1;

        std::vector<int> count(static_cast<size_t>(cols) * rows + 1, 0);
        auto span = [&](const Bounds& b, int& cx0, int& cy0, int& cx1, int& cy1) {
            cx0 = cellX(b.xMin);
            cy0 = cellY(b.yMin);
            cx1 = cellX(b.xMax);
            cy1 = cellY(b.yMax);
            return (cx1 - cx0 + 1) * (cy1 - cy0 + 1) <= kMaxCellsPerChild;
        };
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int cx0, cy0, cx1, cy1;
            if (boxes[i].empty()) continue;
            if (!span(boxes[i], cx0, cy0, cx1, cy1)) {
                loose.push_back(static_cast<int>(i));
                continue;
            }
            for (int y = cy0; y <= cy1; ++y)
                for (int x = cx0; x <= cx1; ++x) ++count[static_cast<size_t>(y) * cols + x + 1];
        }
        for (std::size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
        start = count;
        items.resize(static_cast<size_t>(start.back()));
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int cx0, cy0, cx1, cy1;
            if (boxes[i].empty() || !span(boxes[i], cx0, cy0, cx1, cy1)) continue;
            for (int y = cy0; y <= cy1; ++y)
                for (int x = cx0; x <= cx1; ++x) items[static_cast<size_t>(fill[static_cast<size_t>(y) * cols + x]++)] = static_cast<int>(i);
        }
    }

    int cellX(float x) const { return std::clamp(static_cast<int>(std::floor((x - x0) / cell)), 0, cols - 1); }
    int cellY(float y) const { return std::clamp(static_cast<int>(std::floor((y - y0) / cell)), 0, rows - 1); }

    // The children that may reach into `area` (group coordinates), in child order.
    void query(const Bounds& area, std::vector<int>& out) const {
        out.clear();
        if (cols == 0) return;
        if (++stamp == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            stamp = 1;
        }
        auto take = [&](int i) {
            if (seen[static_cast<size_t>(i)] == stamp) return;
            seen[static_cast<size_t>(i)] = stamp;
            out.push_back(i);
        };
        for (int i : loose) take(i);
        if (area.xMax >= x0 && area.yMax >= y0 && area.xMin <= x0 + cols * cell && area.yMin <= y0 + rows * cell) {
            const int cx0 = cellX(area.xMin), cx1 = cellX(area.xMax);
            const int cy0 = cellY(area.yMin), cy1 = cellY(area.yMax);
            for (int y = cy0; y <= cy1; ++y)
                for (int x = cx0; x <= cx1; ++x) {
                    const size_t c = static_cast<size_t>(y) * cols + x;
                    for (int k = start[c]; k < start[c + 1]; ++k) take(items[static_cast<size_t>(k)]);
                }
        }
        std::sort(out.begin(), out.end());
    }
};

std::shared_ptr<Group> Group::create(const std::shared_ptr<Group>& parent) {
    auto g = std::make_shared<Group>();
    if (parent) parent->insert(g);
    return g;
}

Group::Group() = default;

Group::~Group() {
    // Children held elsewhere outlive the group: they must not call back into it.
    for (auto& c : children_) c->parentGroup_ = nullptr;
}

void Group::insert(const DisplayObjectPtr& obj) { insert(numChildren(), obj); }

void Group::insert(int index, const DisplayObjectPtr& given) {
    // A copy: the caller's pointer may live in the children list that detach() edits.
    const DisplayObjectPtr obj = given;
    if (removed() || !obj || obj->removed() || obj.get() == this) return;
    // A group cannot go inside its own subtree: that would make a cycle of owners.
    for (auto p = parent(); p; p = p->parent())
        if (p.get() == obj.get()) return;

    auto self = std::static_pointer_cast<Group>(weak_from_this().lock());
    if (auto old = obj->parent()) old->detach(obj.get());
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, obj);
    obj->parent_ = self;
    obj->parentGroup_ = this;
    obj->geometryNoted_ = false;  // a new parent: tell it of every change
    childrenChanged();
}

void Group::detach(DisplayObject* obj) {
    // Searched from the top: what goes is most often what came last (a shot, a
    // popup, a left floor emptied from its last child), found without a scan.
    auto rit = std::find_if(children_.rbegin(), children_.rend(),
                            [obj](const DisplayObjectPtr& c) { return c.get() == obj; });
    if (rit == children_.rend()) return;
    auto it = std::next(rit).base();
    (*it)->parent_.reset();
    (*it)->parentGroup_ = nullptr;
    children_.erase(it);
    childrenChanged();
}

void Group::removeAll() {
    auto kids = std::move(children_);
    children_.clear();
    childrenChanged();
    for (auto& c : kids) {
        c->parent_.reset();
        c->parentGroup_ = nullptr;
        c->removeSelf();
    }
}

void Group::onRemove() { removeAll(); }

void Group::childGeometryChanged() {
    drawnValid_ = false;
    gridValid_ = false;
    geometryChanged();
}

void Group::childrenChanged() {
    drawnValid_ = false;
    gridValid_ = false;
    // The list itself changed: tell the parent even if it was told already.
    geometryNoted_ = false;
    geometryChanged();
}

DisplayObjectPtr Group::child(int i) const {
    if (i < 0 || i >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

int Group::indexOf(const DisplayObject* obj) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == obj) return static_cast<int>(i);
    return -1;
}

Bounds Group::localBounds() const {
    Bounds out = Bounds::none();
    for (const auto& c : children_) {
        Bounds cb = c->localBounds();
        if (cb.empty()) continue;
        const Bounds mapped = c->localTransform().mapBounds(cb);
        out.include({mapped.xMin, mapped.yMin});
        out.include({mapped.xMax, mapped.yMax});
    }
    return out;
}

Bounds Group::drawnBounds() const {
    noteTextScale();
    if (drawnValid_) return drawn_;
    drawn_ = Bounds::none();
    for (const auto& c : children_) {
        const Bounds b = inGroup(*c, c->boundsForParent());
        if (b.empty()) continue;
        drawn_.include({b.xMin, b.yMin});
        drawn_.include({b.xMax, b.yMax});
    }
    drawnValid_ = true;
    return drawn_;
}

void Group::childrenNear(Point local, std::vector<DisplayObjectPtr>& out) const {
    out.clear();
    if (children_.size() < kIndexedFrom) {
        out = children_;
        return;
    }
    std::vector<int> picked;
    grid().query(Bounds{local.x, local.y, local.x, local.y}, picked);
    out.reserve(picked.size());
    for (int i : picked) out.push_back(children_[static_cast<size_t>(i)]);
}

// Texts size themselves at the text scale, so boxes cached at another are stale.
void Group::noteTextScale() const {
    if (cachedScale_ == textScale()) return;
    cachedScale_ = textScale();
    drawnValid_ = false;
    gridValid_ = false;
}

const Group::ChildGrid& Group::grid() const {
    noteTextScale();
    if (!grid_) grid_ = std::make_unique<ChildGrid>();
    if (!gridValid_) {
        std::vector<Bounds> boxes;
        boxes.reserve(children_.size());
        for (const auto& c : children_) boxes.push_back(inGroup(*c, c->boundsForParent()));
        grid_->build(boxes);
        gridValid_ = true;
    }
    return *grid_;
}

void Group::drawChild(const DisplayObject& c, RenderContext& rc, const Affine& m, const Bounds& view,
                      float a) const {
    if (!c.isVisible() || c.removed() || c.alpha() <= 0) return;
    const Bounds own = c.drawnBounds();
    if (own.empty()) return;
    const Affine cm = m * c.localTransform();
    if (!overlaps(cm.mapBounds(own), view)) return;
    c.draw(rc, cm, a);
}

void Group::draw(RenderContext& rc, const Affine& m, float alpha) const {
    float a = alpha * this->alpha();
    if (a <= 0) return;
    const Bounds view = rc.visibleRect();
    Affine toGroup;
    if (children_.size() < kIndexedFrom || !m.invert(toGroup)) {
        for (const auto& c : children_) drawChild(*c, rc, m, view, a);
        return;
    }
    // A child drawn may change the tree (a scroll view places its bar): walk a
    // copy of the children the grid picked.
    std::vector<int> picked;
    grid().query(toGroup.mapBounds(view), picked);
    std::vector<DisplayObjectPtr> visit;
    visit.reserve(picked.size());
    for (int i : picked) visit.push_back(children_[static_cast<size_t>(i)]);
    for (const auto& c : visit) drawChild(*c, rc, m, view, a);
}

}  // namespace engine
