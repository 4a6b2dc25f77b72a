/*
 * Keeps the places of the on-screen controls in one list, where an entry without a control is the
 * pad and one with a control points to a display object. Lookups work positions out afresh, so an
 * object that has moved or been hidden is answered for as it stands now.
 */
#include "engine/input/ControlPoints.h"

#include "engine/display/Group.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Subscription ControlPoints::placePad(Point centre, float reach, bool diagonals) {
    auto e = std::make_shared<Entry>();
    e->pad = {centre, reach, diagonals};
    return entries_.add(std::move(e));
}

Subscription ControlPoints::bind(Control control, const DisplayObjectPtr& object) {
    if (!object) return {};
    auto e = std::make_shared<Entry>();
    e->control = control;
    e->object = object;
    // The callback holds the entry weakly: the entry owns the removal subscription, and a strong
    // pointer here could keep both alive in a cycle.
    std::weak_ptr<Entry> weak = e;
    e->removal = object->onRemoved([weak] {
        if (auto entry = weak.lock()) entry->cancel();
    });
    return entries_.add(std::move(e));
}

std::optional<ControlPoints::Pad> ControlPoints::pad() {
    std::optional<Pad> found;
    entries_.walk([&](Entry& e) {
        if (!e.control) found = e.pad;
        return true;
    });
    return found;
}

std::optional<Point> ControlPoints::centre(Control control) {
    std::optional<Point> found;
    entries_.walk([&](Entry& e) {
        if (e.control != control) return true;
        auto obj = e.object.lock();
        if (!obj || !TouchDispatcher::reachable(*obj)) return true;
        const Bounds b = obj->contentBounds();
        found = Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        return true;
    });
    return found;
}

}  // namespace engine
