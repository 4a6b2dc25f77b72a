/*
 * Places a sheet frame around an object's anchor and hands the matching texture rectangle to the
 * render context. Both draw functions take their destination from sheetFramePixels, which builds
 * on sheetFrameCell, so a frame and its filtered copy line up. Nothing is drawn for a fully
 * transparent tint.
 */
#include "engine/sprite/FrameDraw.h"

#include <algorithm>

namespace engine {

Bounds sheetFrameCell(const SheetFrameRect& f, float anchorX, float anchorY) {
    float cw = static_cast<float>(f.cellWidth()), ch = static_cast<float>(f.cellHeight());
    // An anchor of 0.5 on a cell 80 wide puts its left edge at -40 and its right edge at 40.
    float left = -anchorX * cw, top = -anchorY * ch;
    return {left, top, left + cw, top + ch};
}

Bounds sheetFramePixels(const SheetFrameRect& f, float anchorX, float anchorY) {
    Bounds cell = sheetFrameCell(f, anchorX, anchorY);
    float left = cell.xMin + (f.trimmed ? static_cast<float>(f.sourceX) : 0.f);
    float top = cell.yMin + (f.trimmed ? static_cast<float>(f.sourceY) : 0.f);
    return {left, top, left + static_cast<float>(f.w), top + static_cast<float>(f.h)};
}

void drawSheetFrame(RenderContext& rc, const Affine& m, const ImageSheet& sheet, int n,
                    float anchorX, float anchorY, const Color& tint) {
    if (sheet.frameCount() == 0 || tint.a <= 0) return;
    const SheetFrameRect& f = sheet.frame(n);
    if (f.w <= 0 || f.h <= 0) return;
    auto tex = sheet.texture();
    if (!tex) return;
    Bounds dst = sheetFramePixels(f, anchorX, anchorY);

    // Cut the source rectangle to the image and move the destination with it.
    float sx0 = static_cast<float>(f.x), sy0 = static_cast<float>(f.y);
    float sx1 = sx0 + static_cast<float>(f.w), sy1 = sy0 + static_cast<float>(f.h);
    float cx0 = std::max(sx0, 0.f), cy0 = std::max(sy0, 0.f);
    float cx1 = std::min(sx1, static_cast<float>(tex->width()));
    float cy1 = std::min(sy1, static_cast<float>(tex->height()));
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // One source pixel covers one local unit, so each side moves by just what was cut. A frame at
    // x 90, 20 wide, on an image 100 wide loses 10 on the right, and xMax drops by 10.
    Bounds d{dst.xMin + (cx0 - sx0), dst.yMin + (cy0 - sy0), dst.xMax - (sx1 - cx1),
             dst.yMax - (sy1 - cy1)};
    rc.drawTexture(*tex, cx0, cy0, cx1 - cx0, cy1 - cy0, m, d, tint);
}

void drawFrameTexture(RenderContext& rc, const Affine& m, const Texture& tex,
                      const SheetFrameRect& f, float anchorX, float anchorY, float growX,
                      float growY, const Color& tint) {
    if (tint.a <= 0 || tex.width() <= 0 || tex.height() <= 0) return;
    Bounds dst = sheetFramePixels(f, anchorX, anchorY);
    // The growth has to match the border already in the texture, or the picture is stretched: a
    // frame 20 wide blurred with radius 3 is 26 wide and needs growX 3.
    dst.xMin -= growX;
    dst.xMax += growX;
    dst.yMin -= growY;
    dst.yMax += growY;
    rc.drawTexture(tex, 0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height()),
                   m, dst, tint);
}

}  // namespace engine
