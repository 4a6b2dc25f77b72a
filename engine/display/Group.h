#pragma once
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

// A group draws its children in order: the last child is on top, and a child
// wholly outside what the window shows (bars included) is skipped. A group of
// many children (a floor of tiles) keeps them in a grid by where they lie, so a
// frame costs what the screen shows, not what the group holds.
class Group : public DisplayObject {
public:
    static constexpr std::size_t kIndexedFrom = 64;

    static std::shared_ptr<Group> create(const std::shared_ptr<Group>& parent = nullptr);
    Group();
    ~Group() override;

    // Adds on top (moving the object out of any group it was in).
    void insert(const DisplayObjectPtr& obj);
    // Adds at a 0-based index (clamped to 0..numChildren()).
    void insert(int index, const DisplayObjectPtr& obj);
    // Removes (removeSelf) every child, in one pass over the list: removing a
    // large group's children one by one would search the list once for each.
    void removeAll();
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr child(int i) const;  // 0-based; nullptr out of range
    int indexOf(const DisplayObject* obj) const;  // -1 when not a child
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // The children whose drawn bounds may hold the point (the group's own
    // coordinates), in child order: for a large group only those near it, so a
    // touch costs the same on a floor of ten tiles or of a quarter million.
    // Nothing drawn outside its drawnBounds() can be hit, so none is missed.
    void childrenNear(Point local, std::vector<DisplayObjectPtr>& out) const;

    Bounds localBounds() const override;
    // Cached; kept up to date by the children's geometryChanged().
    Bounds drawnBounds() const override;
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;
    bool hitLocal(float, float) const override { return false; }
    bool isGroup() const override { return true; }

protected:
    void onRemove() override;

private:
    friend class DisplayObject;
    struct ChildGrid;
    void detach(DisplayObject* obj);
    void childGeometryChanged();
    void childrenChanged();
    const ChildGrid& grid() const;
    void drawChild(const DisplayObject& c, RenderContext& rc, const Affine& m, const Bounds& view, float a) const;

    std::vector<DisplayObjectPtr> children_;
    mutable Bounds drawn_ = Bounds::none();
    mutable bool drawnValid_ = false;
    mutable float cachedScale_ = 0;
    void noteTextScale() const;
    mutable std::unique_ptr<ChildGrid> grid_;  // for kIndexedFrom children and more
    mutable bool gridValid_ = false;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
