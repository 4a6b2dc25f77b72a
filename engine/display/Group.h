#pragma once
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

// A group draws its children in order: the last child is on top.
class Group : public DisplayObject {
public:
    static std::shared_ptr<Group> create(const std::shared_ptr<Group>& parent = nullptr);

    // Adds on top (moving the object out of any group it was in).
    void insert(const DisplayObjectPtr& obj);
    // Adds at a 0-based index (clamped to 0..numChildren()).
    void insert(int index, const DisplayObjectPtr& obj);
    // Removes (removeSelf) every child.
    void removeAll();
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr child(int i) const;  // 0-based; nullptr out of range
    int indexOf(const DisplayObject* obj) const;  // -1 when not a child
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    Bounds localBounds() const override;
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;
    bool hitLocal(float, float) const override { return false; }
    bool isGroup() const override { return true; }

protected:
    void onRemove() override;

private:
    friend class DisplayObject;
    void detach(DisplayObject* obj);
    std::vector<DisplayObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
