#include "engine/render/TextBoxes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"

namespace engine {
namespace {

// A modal backdrop (75 %) dims what lies under it to the background.
constexpr float kHidingAlpha = 0.745f, kWidth = 480, kHeight = 320;

Bounds intersect(const Bounds& a, const Bounds& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
}

// Draws nothing; keeps the clips as SdlRenderContext does and notes each text.
// Culling sees the whole window, as drawing does.
class TextBoxContext final : public RenderContext {
public:
    TextBoxContext(const Affine& logical, const Bounds& window) : logical_(logical), window_(window) {
        if (!logical.invert(toLogical_)) toLogical_ = {};
    }
    // A fill over the whole screen that lets almost nothing through (a modal
    // screen's backdrop) hides every text drawn before it.
    void fillRect(const Affine& m, const Bounds& local, const Color& top, const Color& bottom) override {
        if (std::min(top.a, bottom.a) < kHidingAlpha) return;
        const Bounds b = m.mapBounds(local), screen = logical_.mapBounds({0, 0, kWidth, kHeight});
        if (b.xMin <= screen.xMin && b.yMin <= screen.yMin && b.xMax >= screen.xMax && b.yMax >= screen.yMax)
            out.clear();
    }
    void fillPolygon(const Affine&, const std::vector<Point>&, const Color&, const Color&) override {}
    void strokePolyline(const Affine&, const std::vector<Point>&, bool, float, const Color&) override {}
    void drawTexture(const Texture&, float, float, float, float, const Affine&, const Bounds&,
                     const Color&) override {}
    // Whole pixels, as the window clips.
    void pushClip(const Bounds& r) override {
        const Bounds px{std::floor(r.xMin), std::floor(r.yMin), std::ceil(r.xMax), std::ceil(r.yMax)};
        clips_.push_back(clips_.empty() ? px : intersect(clips_.back(), px));
    }
    void popClip() override {
        if (!clips_.empty()) clips_.pop_back();
    }
    const Affine& logicalToWindow() const override { return logical_; }
    Bounds visibleRect() const override { return clips_.empty() ? window_ : clips_.back(); }
    void textDrawn(const std::string& text, const Affine& m, const Bounds& glyphs) override {
        // Only a list's clip cuts the box: a text running off the window is reported
        // whole, so a check can tell that it does.
        const Bounds drawn = m.mapBounds(glyphs);
        const Bounds shown = clips_.empty() ? drawn : intersect(drawn, clips_.back());
        if (shown.xMax <= shown.xMin || shown.yMax <= shown.yMin) return;
        out.push_back({text, toLogical_.mapBounds(shown)});
    }

    std::vector<DrawnText> out;

private:
    Affine logical_, toLogical_;
    Bounds window_;
    std::vector<Bounds> clips_;
};

}  // namespace

std::vector<DrawnText> DrawnTexts(const Group& stage, const Affine& logicalToWindow, const Bounds& window) {
    TextBoxContext rc(logicalToWindow, window);
    if (stage.isVisible() && !stage.removed()) stage.draw(rc, logicalToWindow * stage.localTransform(), 1.f);
    return std::move(rc.out);
}

}  // namespace engine
