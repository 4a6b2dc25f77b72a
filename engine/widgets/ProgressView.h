#pragma once
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"

namespace engine {

// A horizontal bar filled from the left by its progress (0..1), e.g. a cast bar.
class ProgressView : public DisplayObject {
public:
    static constexpr float kHeight = 6;

    static std::shared_ptr<ProgressView> create(const GroupPtr& parent, float width, float x = 0,
                                                float y = 0);
    float progress() const { return progress_; }
    // Clamped to 0..1 (a value that is not a number reads as 0).
    void setProgress(float v);
    void setWidth(float w) {
        width_ = w < 0 ? 0 : w;
        geometryChanged();
    }
    void setColors(const Color& track, const Color& fill) { track_ = track; fill_ = fill; }

    float width() const override { return width_; }
    float height() const override { return kHeight; }
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    float width_ = 100, progress_ = 0;
    Color track_ = Color::rgb(0.2f, 0.2f, 0.2f, 0.8f);
    Color fill_ = Color::rgb(0.25f, 0.55f, 1.f);
};

}  // namespace engine
