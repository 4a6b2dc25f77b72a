#pragma once
#include <string>
#include <vector>

#include "engine/display/Color.h"
#include "engine/display/Transform.h"
#include "engine/render/Texture.h"

namespace engine {

// Handed to DisplayObject::draw. Matrices map an object's local coordinates to
// window pixels; colours already include tint and alpha.
class RenderContext {
public:
    virtual ~RenderContext() = default;
    // A local rectangle filled with a vertical gradient (top == bottom for flat).
    virtual void fillRect(const Affine& m, const Bounds& local, const Color& top, const Color& bottom) = 0;
    // A convex or concave polygon fan-filled from its first vertex (convex expected).
    virtual void fillPolygon(const Affine& m, const std::vector<Point>& pts, const Color& top,
                             const Color& bottom) = 0;
    virtual void strokePolyline(const Affine& m, const std::vector<Point>& pts, bool closed,
                                float width, const Color& c) = 0;
    // Source rectangle (sx, sy, sw, sh) of the texture onto the local rectangle dst.
    virtual void drawTexture(const Texture& tex, float sx, float sy, float sw, float sh,
                             const Affine& m, const Bounds& dst, const Color& tint) = 0;
    // Clip to a rectangle in window pixels; nested clips intersect.
    virtual void pushClip(const Bounds& windowRect) = 0;
    virtual void popClip() = 0;
    // A text was just drawn: its glyphs' box in the local space of m. For
    // contexts that report what was drawn (see TextBoxes.h); drawing ignores it.
    virtual void textDrawn(const std::string& text, const Affine& m, const Bounds& glyphs) {
        (void)text, (void)m, (void)glyphs;
    }
    // Logical screen -> window pixels (scale and letterbox offset).
    virtual const Affine& logicalToWindow() const = 0;
    // The window pixels a draw can reach now: the logical screen (never the
    // bars around it), within the current clip.
    virtual Bounds visibleRect() const = 0;
};

}  // namespace engine
