/*
 * Works out collision boxes that fit the drawn figure, from a sheet frame's rectangle or a traced
 * picture outline. Both fall back to the full size, centred on the origin.
 */
#include "game/levels/PropBodies.h"

#include <algorithm>

#include "engine/physics/ImageOutline.h"

namespace game {

engine::FixtureDef figureEdges(const engine::Sprite& s) {
    const float w = s.width(), h = s.height();
    if (!s.sheet() || s.sheet()->frameCount() == 0) return edges(-w / 2, w / 2, -h / 2, h / 2);
    const engine::SheetFrameRect& f = s.sheet()->frame(s.sheetFrame());
    // In a 64-wide cell, a 24-wide figure starting at 20 runs from -12 to 12.
    const float left = f.trimmed ? static_cast<float>(f.sourceX) - f.sourceW / 2.f : -f.w / 2.f;
    const float top = f.trimmed ? static_cast<float>(f.sourceY) - f.sourceH / 2.f : -f.h / 2.f;
    return edges(left, left + static_cast<float>(f.w), top, top + static_cast<float>(f.h));
}

engine::FixtureDef figureEdges(const std::string& imagePath, float width, float height) {
    const std::vector<engine::Point> outline = engine::traceImageOutline(imagePath, 1);
    if (outline.empty()) return edges(-width / 2, width / 2, -height / 2, height / 2);
    // Starting from the first point, not zero, keeps the origin from stretching the box.
    float left = outline[0].x, right = left, top = outline[0].y, bottom = top;
    for (const engine::Point& p : outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return edges(left, right, top, bottom);
}

}  // namespace game
