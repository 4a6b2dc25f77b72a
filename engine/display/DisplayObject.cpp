#include "engine/display/DisplayObject.h"

#include <algorithm>

#include "engine/display/Group.h"

namespace engine {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // One dropped without removeSelf() ends what runs on it (its transitions)
    // all the same: nothing is left pointing at it.
    if (!removed_) {
        removed_ = true;
        removeHooks_.dispatch();
        removeHooks_.clear();
    }
    // An object dropped without removeSelf() (a whole tree going away) still takes
    // its body with it, or the body would stay in the world with nothing to show.
    if (body_) {
        auto link = std::move(body_);
        link->objectRemoved(*this);
    }
}

void DisplayObject::notifyTransform() {
    geometryChanged();
    if (body_) body_->transformSet(*this);
}

void DisplayObject::geometryChanged() {
    if (geometryNoted_) return;
    geometryNoted_ = true;
    if (parentGroup_) parentGroup_->childGeometryChanged();
}

void DisplayObject::setX(float v) {
    if (removed_) return;
    x_ = v;
    notifyTransform();
}

void DisplayObject::setY(float v) {
    if (removed_) return;
    y_ = v;
    notifyTransform();
}

void DisplayObject::setPosition(float x, float y) {
    if (removed_) return;
    x_ = x;
    y_ = y;
    notifyTransform();
}

void DisplayObject::setRotation(float deg) {
    if (removed_) return;
    rotation_ = deg;
    notifyTransform();
}

void DisplayObject::setXScale(float v) {
    if (removed_) return;
    xScale_ = v;
    geometryChanged();
}

void DisplayObject::setYScale(float v) {
    if (removed_) return;
    yScale_ = v;
    geometryChanged();
}

void DisplayObject::setAlpha(float a) {
    if (removed_) return;
    alpha_ = std::clamp(a, 0.f, 1.f);
}

void DisplayObject::setVisible(bool v) {
    if (removed_) return;
    visible_ = v;
}

void DisplayObject::setHitTestable(bool v) {
    if (removed_) return;
    hitTestable_ = v;
}

void DisplayObject::setTint(const Color& c) {
    if (removed_) return;
    tint_ = c;
}

void DisplayObject::setAnchor(float ax, float ay) {
    if (removed_) return;
    anchorX_ = ax;
    anchorY_ = ay;
    geometryChanged();
}

void DisplayObject::setTransformFromBody(float x, float y, float rotationDeg) {
    if (removed_) return;
    x_ = x;
    y_ = y;
    rotation_ = rotationDeg;
    geometryChanged();
}

void DisplayObject::setBody(std::shared_ptr<BodyLink> link) {
    if (removed_) {
        if (link) link->objectRemoved(*this);
        return;
    }
    body_ = std::move(link);
}

Color DisplayObject::modulate(const Color& c, float parentAlpha) const {
    return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * alpha_ * parentAlpha};
}

Bounds DisplayObject::localBounds() const {
    float w = width(), h = height();
    float x0 = -anchorX_ * w, y0 = -anchorY_ * h;
    return {x0, y0, x0 + w, y0 + h};
}

Affine DisplayObject::localTransform() const {
    return Affine::fromTRS(x_, y_, rotation_, xScale_, yScale_);
}

Affine DisplayObject::localToScreen() const {
    Affine m = localTransform();
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) m = p->localTransform() * m;
    return m;
}

Bounds DisplayObject::contentBounds() const {
    Bounds lb = localBounds();
    if (lb.empty()) {
        Point o = localToScreen().apply({0, 0});
        return {o.x, o.y, o.x, o.y};
    }
    return localToScreen().mapBounds(lb);
}

Point DisplayObject::screenToLocal(float sx, float sy) const {
    Affine inv;
    // A zero scale somewhere up the tree collapses the object to a line or a
    // point: nothing maps back, so answer a point that no bounds contain.
    if (!localToScreen().invert(inv)) return {1e30f, 1e30f};
    return inv.apply({sx, sy});
}

bool DisplayObject::hitLocal(float lx, float ly) const {
    // A zero-sized object (an image whose file is missing, an empty text) is not
    // a target, even exactly at its position.
    Bounds b = localBounds();
    return b.xMax > b.xMin && b.yMax > b.yMin && b.contains(lx, ly);
}

void DisplayObject::removeSelf() {
    if (removed_) return;
    removed_ = true;
    // Whoever called us may hold the last reference only through the parent.
    auto keepAlive = weak_from_this().lock();
    if (auto p = parent_.lock()) p->detach(this);
    parent_.reset();
    parentGroup_ = nullptr;

    removeHooks_.dispatch();
    removeHooks_.clear();

    onRemove();

    touch_.clear();
    tap_.clear();
    if (body_) {
        auto link = std::move(body_);
        link->objectRemoved(*this);
    }
}

void DisplayObject::toFront() {
    if (removed_) return;
    auto p = parent_.lock();
    auto self = weak_from_this().lock();
    if (p && self) p->insert(self);
}

void DisplayObject::toBack() {
    if (removed_) return;
    auto p = parent_.lock();
    auto self = weak_from_this().lock();
    if (p && self) p->insert(0, self);
}

Subscription DisplayObject::addTouchListener(TouchListener fn) {
    if (removed_) return {};
    return touch_.add(std::move(fn));
}

Subscription DisplayObject::addTapListener(TapListener fn) {
    if (removed_) return {};
    return tap_.add(std::move(fn));
}

// Listeners may add or remove listeners (or remove the object) while they run;
// one whose object an earlier listener removed is not called.
template <typename Event, typename List>
static bool dispatchTo(List& list, const DisplayObject& obj, Event& e) {
    bool taken = false;
    list.visit([&](auto& fn) {
        if (obj.removed()) return false;
        taken = fn(e);
        return !taken;
    });
    return taken;
}

bool DisplayObject::dispatchTouch(TouchEvent& e) {
    if (removed_ || touch_.empty()) return false;
    auto keepAlive = weak_from_this().lock();
    if (keepAlive) e.target = keepAlive;
    return dispatchTo(touch_, *this, e);
}

bool DisplayObject::dispatchTap(TapEvent& e) {
    if (removed_ || tap_.empty()) return false;
    auto keepAlive = weak_from_this().lock();
    if (keepAlive) e.target = keepAlive;
    return dispatchTo(tap_, *this, e);
}

Subscription DisplayObject::onRemoved(std::function<void()> fn) {
    if (removed_) return {};
    return removeHooks_.add(std::move(fn));
}

}  // namespace engine
