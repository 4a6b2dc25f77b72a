#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"

namespace engine {

class Texture;

enum class TextAlign { Left, Center, Right };

struct TextOptions {
    std::string text;
    std::string font = "default";  // a name registered with Fonts::registerFont
    float size = 16;
    float width = 0;   // wrap width in points; 0 = one line, no wrap
    float height = 0;  // text area height (0 = measured height)
    TextAlign align = TextAlign::Left;
};

// Text in a registered font. Width and height answer the measured size (or the
// area's when width/height were given). Every size is that of the glyphs as the
// window draws them (at textScale(), see TextScale.h), turned back into points:
// a pixel font does not grow in step with its size, so a text measured at its
// logical size would be drawn wider than it was laid out.
class Text : public DisplayObject {
public:
    static std::shared_ptr<Text> create(const GroupPtr& parent, const TextOptions& opts,
                                        float x = 0, float y = 0);
    const std::string& text() const { return opts_.text; }
    void setText(const std::string& s);
    const TextOptions& options() const { return opts_; }
    void setColor(const Color& c) { color_ = c; }
    const Color& color() const { return color_; }
    void setFontSize(float s);

    float width() const override;
    float height() const override;
    // The laid-out text's own size in points, whatever the area.
    float measuredWidth() const;
    float measuredHeight() const;
    // The lines as wrapped at the current scale (empty when the font failed).
    const std::vector<std::string>& lines() const;
    // The box the glyphs cover in local points (a centred line inside a wide
    // area covers only its middle); Bounds::none() for no glyphs.
    Bounds glyphBounds() const;
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    void layoutAt(float scale) const;
    void relayout() const;
    void rasterize() const;
    int areaPixels() const;
    TextOptions opts_;
    mutable std::vector<std::string> lines_;
    mutable bool fontOk_ = false;
    Color color_{};
    mutable bool dirty_ = true;
    mutable float mw_ = 0, mh_ = 0;
    mutable std::shared_ptr<Texture> tex_;
    mutable float layoutScale_ = 1;
    mutable Bounds glyphs_ = Bounds::none();  // in points from the block's top left
};

// Fonts by name: registerFont("minecraft", "fonts/DotGothic16-Regular.ttf").
// Relative paths are looked up in the resource directory. "default" is registered
// at start to DejaVu Sans when present.
class Fonts {
public:
    static void registerFont(const std::string& name, const std::string& path);
    static bool has(const std::string& name);
    static std::string pathOf(const std::string& name);
    // Only the built-in "default" is left (see ProcessState.h).
    static void reset();
};

}  // namespace engine
