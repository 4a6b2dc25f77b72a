#pragma once
#include "engine/display/Color.h"
#include "engine/display/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/sprite/ImageSheet.h"

namespace engine {

// Where a frame's stored pixels land in an object's local coordinates: the
// untrimmed cell is placed by the anchor, the pixels at their offset in it.
Bounds sheetFrameCell(const SheetFrameRect& f, float anchorX, float anchorY);
Bounds sheetFramePixels(const SheetFrameRect& f, float anchorX, float anchorY);

// Draws frame n of a sheet (loading the sheet's image on first use). The source
// rectangle is cut to the image, so a rectangle that runs past the image's edge
// draws its inside part instead of sampling outside the texture.
void drawSheetFrame(RenderContext& rc, const Affine& m, const ImageSheet& sheet, int n,
                    float anchorX, float anchorY, const Color& tint);

// The same for a texture holding one frame's pixels (a filtered copy), drawn over
// the frame's pixel rectangle grown by (growX, growY) on each side.
void drawFrameTexture(RenderContext& rc, const Affine& m, const Texture& tex,
                      const SheetFrameRect& f, float anchorX, float anchorY, float growX,
                      float growY, const Color& tint);

}  // namespace engine
