/*
 * Builds a clipped, draggable area from four children stacked in insertion order: background,
 * content, scroll bar and tap guard. Scrolling means moving the content group; the offset is not
 * stored but read back from that group's position. Drags arrive through the background's touch
 * listener and programmed scrolls through scrollTo(), and both clamp the wanted offset before
 * applying it. The bar is laid out afresh at each draw. A drag also arms the guard, which the next
 * tap or a short timer disarms.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

std::shared_ptr<Rect> cornerRect(const GroupPtr& parent, float x, float y, float w, float h) {
    auto r = Rect::create(parent, x, y, w, h);
    // With the anchor at (0, 0), x and y name the rectangle's top-left corner, which is what
    // create() passes in.
    r->setAnchor(0, 0);
    return r;
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(const GroupPtr& parent, const ScrollViewOptions& opts,
                                               float x, float y) {
    auto v = std::make_shared<ScrollView>();
    v->opts_ = opts;
    // Negative sizes become 0, so the later arithmetic works on a view that is at worst empty.
    v->opts_.width = std::max(0.f, opts.width);
    v->opts_.height = std::max(0.f, opts.height);
    v->setPosition(x, y);
    if (parent) parent->insert(v);

    Point tl = v->viewTopLeft();
    float w = v->opts_.width, h = v->opts_.height;
    // The background takes the drags: content objects sit above it and see
    // touches first, and whatever they let through scrolls the view.
    v->background_ = cornerRect(v, tl.x, tl.y, w, h);
    v->background_->setFillColor(opts.backgroundColor);
    if (opts.hideBackground) {
        v->background_->setVisible(false);
        // The drag listener hangs on the background, so it is explicitly kept hit-testable while
        // invisible.
        v->background_->setHitTestable(true);
    }
    // The listeners hold the view weakly: the view owns the rectangles, so a strong pointer in
    // their listeners could close an ownership cycle.
    std::weak_ptr<ScrollView> weak = v;
    v->scope_ += v->background_->addTouchListener([weak](TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->onTouch(e) : false;
    });

    v->content_ = Group::create(v);
    v->content_->setPosition(tl.x + opts.leftPadding, tl.y + opts.topPadding);

    // Size and position are placeholders; updateScrollBar() sets both whenever it shows the bar.
    v->scrollBar_ = cornerRect(v, 0, 0, kScrollBarThickness, kScrollBarThickness);
    v->scrollBar_->setFillColor(opts.scrollBarColor);
    v->scrollBar_->setVisible(false);

    // Armed after a drag: swallows the tap that the dragging touch produces when
    // it is lifted, so the content under the finger does not take it as a tap.
    v->tapGuard_ = cornerRect(v, tl.x, tl.y, w, h);
    v->tapGuard_->setVisible(false);
    // Stays off until a drag crosses the threshold, since the guard lies above the content and
    // covers the whole view.
    v->tapGuard_->setHitTestable(false);
    v->scope_ += v->tapGuard_->addTapListener([weak](TapEvent&) {
        auto self = weak.lock();
        if (!self || !self->guardArmed_) return false;
        // One arming swallows one tap; after that, taps pass through to the content again.
        self->guardArmed_ = false;
        self->tapGuard_->setHitTestable(false);
        return true;
    });
    return v;
}

void ScrollView::add(const DisplayObjectPtr& obj) { content_->insert(obj); }

// The origin of local coordinates is the anchor: a 200 x 100 view anchored at (0.5, 0.5) has its
// corner at (-100, -50).
Point ScrollView::viewTopLeft() const {
    return {-anchorX() * opts_.width, -anchorY() * opts_.height};
}

Bounds ScrollView::localBounds() const { return DisplayObject::localBounds(); }

// Exact inverse of setOffset(); change the two together. Reading the live position gives the right
// offset in the middle of an animation too.
Point ScrollView::contentPosition() const {
    Point tl = viewTopLeft();
    return {content_->x() - tl.x - opts_.leftPadding, content_->y() - tl.y - opts_.topPadding};
}

void ScrollView::setContentSize(float w, float h) {
    opts_.scrollWidth = std::max(0.f, w);
    opts_.scrollHeight = std::max(0.f, h);
    // A smaller content size can leave the current offset beyond the new limit, so it is clamped
    // again.
    setOffset(clampOffset(contentPosition()));
}

// The extent is measured from the content's origin, not from its leftmost object: bounds from -20
// to 300 count as 300.
Point ScrollView::contentSize() const {
    Bounds b = content_->localBounds();
    float w = b.empty() ? 0 : std::max(0.f, b.xMax);
    float h = b.empty() ? 0 : std::max(0.f, b.yMax);
    return {std::max(opts_.scrollWidth, w), std::max(opts_.scrollHeight, h)};
}

// For a height of 200, content of 500 and padding of 10 at both ends, the total is 520 and the
// lowest offset -320. Content that fits, or an axis that does not scroll, gives 0.
Point ScrollView::minOffset() const {
    Point size = contentSize();
    float totalW = opts_.leftPadding + size.x + opts_.rightPadding;
    float totalH = opts_.topPadding + size.y + opts_.bottomPadding;
    return {opts_.horizontalScroll ? std::min(0.f, opts_.width - totalW) : 0.f,
            opts_.verticalScroll ? std::min(0.f, opts_.height - totalH) : 0.f};
}

Point ScrollView::clampOffset(Point p) const {
    Point lo = minOffset();
    // minOffset() never exceeds 0, which keeps clamp's limits in order. A value that is not finite
    // goes back to the start.
    auto fix = [](float v, float min) { return std::isfinite(v) ? std::clamp(v, min, 0.f) : 0.f; };
    return {fix(p.x, lo.x), fix(p.y, lo.y)};
}

void ScrollView::setOffset(Point p) {
    Point tl = viewTopLeft();
    content_->setPosition(tl.x + opts_.leftPadding + p.x, tl.y + opts_.topPadding + p.y);
}

void ScrollView::scrollTo(float x, float y, double timeMs) {
    if (removed()) return;
    Point cur = contentPosition();
    Point target = clampOffset({opts_.horizontalScroll ? x : cur.x, opts_.verticalScroll ? y : cur.y});
    // A transition still running would go on moving the content and fight the new target.
    scrollMove_.cancel();
    if (timeMs <= 0 || !Engine::exists()) {
        setOffset(target);
        return;
    }
    Point tl = viewTopLeft();
    TransitionParams p;
    p.time = timeMs;
    p.easing = Easing::OutQuad;
    // The transition animates the group's position, not the offset, so corner and padding are
    // added just as in setOffset().
    p.x = tl.x + opts_.leftPadding + target.x;
    p.y = tl.y + opts_.topPadding + target.y;
    scrollMove_ = Engine::get().transitions().to(content_, p);
}

bool ScrollView::onTouch(TouchEvent& e) {
    switch (e.phase) {
    case TouchPhase::Began: {
        if (touchId_ >= 0 && touchId_ != e.id) return true;  // one finger drives it
        touchId_ = e.id;
        dragging_ = false;
        startTouch_ = screenToLocal(e.x, e.y);
        startOffset_ = contentPosition();
        scrollMove_.cancel();
        if (Engine::exists()) Engine::get().touch().setFocus(background_, e.id);
        return true;
    }
    case TouchPhase::Moved: {
        if (e.id != touchId_) return false;
        // The distance is measured in the event's own coordinates, while scrolling uses local
        // ones. A move of (3, 4) is 5 long and stays a tap.
        if (!dragging_ && std::hypot(e.x - e.xStart, e.y - e.yStart) > kDragThreshold) {
            dragging_ = true;
            guardArmed_ = true;
            tapGuard_->setHitTestable(true);
        }
        if (dragging_) {
            Point p = screenToLocal(e.x, e.y);
            // Each move is worked out from the touch's start, not from the previous move. A finger
            // that overshoots the end and comes back therefore finds the content under the same
            // spot again.
            setOffset(clampOffset({startOffset_.x + (p.x - startTouch_.x),
                                   startOffset_.y + (p.y - startTouch_.y)}));
        }
        return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        if (e.id != touchId_) return false;
        touchId_ = -1;
        if (Engine::exists()) Engine::get().touch().setFocus(nullptr, e.id);
        if (dragging_) {
            dragging_ = false;
            // The tap (if the dispatcher sends one) follows this phase at once;
            // should none come, the guard stands down on the next frame.
            if (Engine::exists()) {
                std::weak_ptr<ScrollView> weak =
                    std::static_pointer_cast<ScrollView>(shared_from_this());
                guardTimer_ = Engine::get().timers().performWithDelay(1, [weak](TimerEvent&) {
                    if (auto self = weak.lock()) {
                        self->guardArmed_ = false;
                        self->tapGuard_->setHitTestable(false);
                    }
                });
            }
        }
        return true;
    }
    }
    return false;
}

// Shows a single bar, and the vertical one wins when both axes overflow. With height 200 and total
// 500 it is 80 long; at offset -150 of -300 it sits halfway along the remaining 120, so 60 from
// the top. The lo < 0 tests also keep the divisions from dividing by zero.
void ScrollView::updateScrollBar() const {
    if (opts_.hideScrollBar) return;
    Point size = contentSize();
    Point off = contentPosition(), lo = minOffset();
    Point tl = viewTopLeft();
    const float t = kScrollBarThickness;
    if (opts_.verticalScroll && lo.y < 0) {
        float total = opts_.topPadding + size.y + opts_.bottomPadding;
        float len = std::max(12.f, opts_.height * opts_.height / total);
        float frac = std::clamp(off.y / lo.y, 0.f, 1.f);
        scrollBar_->setSize(t, len);
        scrollBar_->setPosition(tl.x + opts_.width - t - 1, tl.y + frac * (opts_.height - len));
        scrollBar_->setVisible(true);
    } else if (opts_.horizontalScroll && lo.x < 0) {
        float total = opts_.leftPadding + size.x + opts_.rightPadding;
        float len = std::max(12.f, opts_.width * opts_.width / total);
        float frac = std::clamp(off.x / lo.x, 0.f, 1.f);
        scrollBar_->setSize(len, t);
        scrollBar_->setPosition(tl.x + frac * (opts_.width - len), tl.y + opts_.height - t - 1);
        scrollBar_->setVisible(true);
    } else {
        scrollBar_->setVisible(false);
    }
}

void ScrollView::draw(RenderContext& rc, const Affine& m, float alpha) const {
    // Must precede Group::draw(), which draws the bar along with the other children.
    updateScrollBar();
    rc.pushClip(m.mapBounds(localBounds()));
    Group::draw(rc, m, alpha);
    rc.popClip();
}

}  // namespace engine
