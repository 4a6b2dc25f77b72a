#pragma once
#include <functional>
#include <memory>

#include "engine/core/Scope.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"

namespace engine {

enum class SliderPhase { Moved, Ended };

struct SliderEvent {
    SliderPhase phase = SliderPhase::Moved;
    int value = 0;
    class Slider* slider = nullptr;
};

struct SliderOptions {
    float length = 150;
    bool horizontal = true;
    int value = 50;  // 0..100
    std::function<void(const SliderEvent&)> listener;
};

// A track with a handle; its value runs 0..100 in whole steps (0 at the left, or
// at the bottom of a vertical slider). A touch on the track or the handle moves
// the handle there and keeps following the finger: "moved" for the touch's start
// and every move, "ended" when the finger leaves (a cancelled touch ends too, so
// what was applied while moving is always followed by an end).
class Slider : public DisplayObject {
public:
    static constexpr float kThickness = 6;
    static constexpr float kHandleRadius = 10;

    static std::shared_ptr<Slider> create(const GroupPtr& parent, SliderOptions opts, float x = 0,
                                          float y = 0);
    int value() const { return value_; }
    void setValue(int v);  // clamped; sends no event
    float length() const { return opts_.length; }
    bool isHorizontal() const { return opts_.horizontal; }
    void setListener(std::function<void(const SliderEvent&)> fn) { opts_.listener = std::move(fn); }

    float width() const override;
    float height() const override;
    // The handle reaches past the track, so touches just beside it count.
    bool hitLocal(float lx, float ly) const override;
    // The handle reaches past the track, where it is drawn and touched.
    Bounds drawnBounds() const override;
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    bool onTouch(TouchEvent& e);
    int valueAt(float sx, float sy) const;
    Point handleCentre() const;
    SliderOptions opts_;
    int value_ = 50;
    int touchId_ = -1;
    Scope scope_;
};

}  // namespace engine
