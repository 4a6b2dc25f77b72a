/*
 * Maps a position along a track to a whole number from 0 to 100 and back. Touches go through
 * valueAt() to the stored value and then to the listener, while drawing goes from the value
 * through handleCentre() to the knob. The two mappings are inverses and must change together. One
 * touch id owns the slider from its start until it ends or is cancelled.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/RenderContext.h"

namespace engine {

std::shared_ptr<Slider> Slider::create(const GroupPtr& parent, SliderOptions opts, float x, float y) {
    auto s = std::make_shared<Slider>();
    // A length of at least 1 keeps the track from collapsing, as valueAt() divides by it.
    opts.length = std::max(1.f, opts.length);
    s->opts_ = std::move(opts);
    // Reads the stored copy, because opts has just been moved from.
    s->setValue(s->opts_.value);
    s->setPosition(x, y);
    if (parent) parent->insert(s);
    // The slider holds this listener itself, so a strong pointer could keep it alive forever.
    std::weak_ptr<Slider> weak = s;
    s->scope_ += s->addTouchListener([weak](TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->onTouch(e) : false;
    });
    return s;
}

void Slider::setValue(int v) { value_ = std::clamp(v, 0, 100); }

float Slider::width() const { return opts_.horizontal ? opts_.length : kThickness; }
float Slider::height() const { return opts_.horizontal ? kThickness : opts_.length; }

// Grows the track by the handle's radius on all sides: a 150 x 6 track takes touches over 170 x
// 26.
bool Slider::hitLocal(float lx, float ly) const {
    Bounds b = localBounds();
    const float r = kHandleRadius;
    return lx >= b.xMin - r && lx <= b.xMax + r && ly >= b.yMin - r && ly <= b.yMax + r;
}

Bounds Slider::drawnBounds() const {
    Bounds b = localBounds();
    if (b.empty()) return b;
    const float r = kHandleRadius;
    return {b.xMin - r, b.yMin - r, b.xMax + r, b.yMax + r};
}

// A touch 60 units along a horizontal 150 track gives 0.4, so 40; past either end it gives 0 or
// 100. Vertical sliders measure up from yMax, the bottom edge.
int Slider::valueAt(float sx, float sy) const {
    Point p = screenToLocal(sx, sy);
    Bounds b = localBounds();
    float t = opts_.horizontal ? (p.x - b.xMin) / (b.xMax - b.xMin)
                               : (b.yMax - p.y) / (b.yMax - b.yMin);
    // Rounding a NaN to an integer has no defined result, so the present value is kept.
    if (!std::isfinite(t)) return value_;
    return static_cast<int>(std::lround(std::clamp(t, 0.f, 1.f) * 100.f));
}

Point Slider::handleCentre() const {
    Bounds b = localBounds();
    float t = value_ / 100.f;
    if (opts_.horizontal) return {b.xMin + t * (b.xMax - b.xMin), (b.yMin + b.yMax) / 2};
    return {(b.xMin + b.xMax) / 2, b.yMax - t * (b.yMax - b.yMin)};
}

bool Slider::onTouch(TouchEvent& e) {
    auto send = [this](SliderPhase ph) {
        if (!opts_.listener) return;
        auto fn = opts_.listener;  // the listener may replace itself
        fn(SliderEvent{ph, value_, this});
    };
    switch (e.phase) {
    case TouchPhase::Began:
        if (touchId_ >= 0 && touchId_ != e.id) return true;
        touchId_ = e.id;
        if (Engine::exists())
            Engine::get().touch().setFocus(shared_from_this(), e.id);
        value_ = valueAt(e.x, e.y);
        send(SliderPhase::Moved);
        return true;
    case TouchPhase::Moved:
        if (e.id != touchId_) return false;
        value_ = valueAt(e.x, e.y);
        send(SliderPhase::Moved);
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (e.id != touchId_) return false;
        touchId_ = -1;
        if (Engine::exists()) Engine::get().touch().setFocus(nullptr, e.id);
        // A cancelled touch keeps the value of its last move; its own position is not used.
        if (e.phase == TouchPhase::Ended) value_ = valueAt(e.x, e.y);
        send(SliderPhase::Ended);
        return true;
    }
    return false;
}

void Slider::draw(RenderContext& rc, const Affine& m, float alpha) const {
    Bounds b = localBounds();
    Color track = modulate(Color::rgb(0.35f, 0.35f, 0.35f), alpha);
    Color fill = modulate(Color::rgb(0.25f, 0.55f, 1.f), alpha);
    Color knob = modulate(Color::rgb(0.95f, 0.95f, 0.95f), alpha);
    // All three colours take the same alpha, so nothing would be visible.
    if (track.a <= 0) return;
    rc.fillRect(m, b, track, track);
    Point h = handleCentre();
    // The fill ends at the handle's centre: from the left edge, or from the bottom when vertical.
    Bounds filled = opts_.horizontal ? Bounds{b.xMin, b.yMin, h.x, b.yMax}
                                     : Bounds{b.xMin, h.y, b.xMax, b.yMax};
    rc.fillRect(m, filled, fill, fill);
    std::vector<Point> circle;
    constexpr int kSegments = 20;
    for (int i = 0; i < kSegments; ++i) {
        float a = 2 * 3.14159265f * i / kSegments;
        circle.push_back({h.x + kHandleRadius * std::cos(a), h.y + kHandleRadius * std::sin(a)});
    }
    rc.fillPolygon(m, circle, knob, knob);
}

}  // namespace engine
