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
// area's when width/height were given).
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
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    void relayout() const;
    void rasterize(float scale) const;
    TextOptions opts_;
    mutable std::vector<std::string> lines_;
    mutable bool fontOk_ = false;
    Color color_{};
    mutable bool dirty_ = true;
    mutable float mw_ = 0, mh_ = 0;
    mutable std::shared_ptr<Texture> tex_;
    mutable float texScale_ = 1;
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
