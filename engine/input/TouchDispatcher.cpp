/*
 * Carries queued touches to the display tree. Each touch of a batch updates its finger's record,
 * then goes to the focus object or, without one, through a fresh hit test and on to the runtime
 * listeners if no object takes it. A finger's end drops its focus and record and may yield a tap,
 * which gets a hit test of its own. Listeners run in the middle of this and may remove objects or
 * change the focus, so such state is looked up again after they have run.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Whether an object takes part in hit testing at all: shown, or asked to be hit
// while hidden.
bool hittable(const DisplayObject& o) {
    if (o.removed()) return false;
    if (o.isHitTestable()) return true;
    return o.isVisible() && o.alpha() > 0;
}

// Topmost first: children from the last (drawn on top) down; a group follows the
// hit children inside it. Answers whether anything in obj was hit.
bool collect(const DisplayObjectPtr& obj, const Affine& parentToScreen, float x, float y,
             std::vector<DisplayObjectPtr>& out) {
    if (!hittable(*obj)) return false;
    // Maps the object's own coordinates to the screen; the inverse brings the point back. A matrix
    // without an inverse, as from a zero scale, leaves the object and its children out of the hit.
    Affine m = parentToScreen * obj->localTransform();
    if (obj->isGroup()) {
        Affine inv;
        if (!m.invert(inv)) return false;
        Point local = inv.apply({x, y});
        if (!obj->hitChildren(local.x, local.y)) return false;
        // A copy: a group drawn or hit later may rebuild its index.
        std::vector<DisplayObjectPtr> kids;
        static_cast<const Group&>(*obj).childrenNear(local, kids);
        bool any = false;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (collect(*it, m, x, y, out)) any = true;
        if (any) out.push_back(obj);
        return any;
    }
    Affine inv;
    if (!m.invert(inv)) return false;
    Point local = inv.apply({x, y});
    if (!obj->hitLocal(local.x, local.y)) return false;
    out.push_back(obj);
    return true;
}

}  // namespace

void TouchDispatcher::queue(TouchPhase phase, int id, float x, float y) { queue_.push_back({phase, id, x, y}); }

void TouchDispatcher::dispatchQueued(const GroupPtr& stage, double nowMs) {
    if (queue_.empty()) return;
    // Listeners may queue touches of their own; those wait for the next frame.
    std::vector<Pending> batch;
    batch.swap(queue_);
    for (const auto& p : batch) dispatchOne(stage, p, nowMs);
}

bool TouchDispatcher::reachable(const DisplayObject& obj) {
    if (!hittable(obj)) return false;
    for (auto p = obj.parent(); p; p = p->parent())
        if (!hittable(*p)) return false;
    return true;
}

std::vector<DisplayObjectPtr> TouchDispatcher::hitTest(const GroupPtr& stage, float x, float y) {
    std::vector<DisplayObjectPtr> out;
    if (stage) collect(stage, Affine{}, x, y, out);
    return out;
}

void TouchDispatcher::dispatchOne(const GroupPtr& stage, const Pending& p, double nowMs) {
    if (p.phase == TouchPhase::Began) active_[p.id] = {p.x, p.y, nowMs, true};
    auto act = active_.find(p.id);
    TouchEvent e;
    e.phase = p.phase;
    e.id = p.id;
    e.x = p.x;
    e.y = p.y;
    // A touch with no record, such as a Moved without a Began, counts as starting where it is and
    // gives no tap.
    e.xStart = act != active_.end() ? act->second.xStart : p.x;
    e.yStart = act != active_.end() ? act->second.yStart : p.y;
    // Once lost, the tap stays lost: from (100, 100) to (108, 109) is about 12 points, and sliding
    // back does not restore it.
    if (act != active_.end() && std::hypot(p.x - e.xStart, p.y - e.yStart) > kTapMaxDistance)
        act->second.tapCandidate = false;

    // Read before the listeners run, so a focus set during Began takes effect from the finger's
    // next event.
    DisplayObjectPtr focused = focus(p.id);
    if (focused) {
        focused->dispatchTouch(e);
    } else {
        bool taken = false;
        for (const auto& obj : hitTest(stage, p.x, p.y)) {
            if (obj->removed()) continue;  // an earlier listener took it away
            if (obj->dispatchTouch(e)) {
                taken = true;
                break;
            }
        }
        if (!taken) runtimeTouch_.dispatch(e);
    }

    if (p.phase != TouchPhase::Ended && p.phase != TouchPhase::Cancelled) return;
    focus_.erase(p.id);
    // Looked up again because a listener may have called clear(), which would leave the earlier
    // iterator invalid.
    act = active_.find(p.id);
    if (act == active_.end()) return;
    Active a = act->second;
    active_.erase(act);
    // nowMs is the time of dispatch, so a Began and an Ended in one batch are 0 ms apart. Exactly
    // 500 ms still counts as a tap.
    if (p.phase != TouchPhase::Ended || !a.tapCandidate || nowMs - a.startMs > kTapMaxMs) return;

    TapEvent tap;
    tap.id = p.id;
    tap.x = p.x;
    tap.y = p.y;
    for (const auto& obj : hitTest(stage, p.x, p.y)) {
        if (obj->removed()) continue;
        if (obj->dispatchTap(tap)) return;
    }
    runtimeTap_.dispatch(tap);
}

void TouchDispatcher::setFocus(const DisplayObjectPtr& obj, int touchId) {
    if (!obj)
        focus_.erase(touchId);
    else
        focus_[touchId] = obj;
}

DisplayObjectPtr TouchDispatcher::focus(int touchId) const {
    auto it = focus_.find(touchId);
    if (it == focus_.end()) return nullptr;
    // A focus object that has died or been removed reads as none, and the touch goes back to hit
    // testing.
    auto obj = it->second.lock();
    return obj && !obj->removed() ? obj : nullptr;
}

void TouchDispatcher::clear() {
    queue_.clear();
    active_.clear();
    focus_.clear();
    runtimeTouch_.clear();
    runtimeTap_.clear();
}

}  // namespace engine
