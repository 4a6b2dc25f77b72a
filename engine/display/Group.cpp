#include "engine/display/Group.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Group> Group::create(const std::shared_ptr<Group>& parent) {
    auto g = std::make_shared<Group>();
    if (parent) parent->insert(g);
    return g;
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
}

void Group::detach(DisplayObject* obj) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [obj](const DisplayObjectPtr& c) { return c.get() == obj; });
    if (it == children_.end()) return;
    (*it)->parent_.reset();
    children_.erase(it);
}

void Group::removeAll() {
    auto kids = std::move(children_);
    children_.clear();
    for (auto& c : kids) {
        c->parent_.reset();
        c->removeSelf();
    }
}

void Group::onRemove() { removeAll(); }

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

void Group::draw(RenderContext& rc, const Affine& m, float alpha) const {
    float a = alpha * this->alpha();
    if (a <= 0) return;
    for (const auto& c : children_) {
        if (!c->isVisible() || c->removed() || c->alpha() <= 0) continue;
        c->draw(rc, m * c->localTransform(), a);
    }
}

}  // namespace engine
