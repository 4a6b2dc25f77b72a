/*
 * Converts a descriptor's frames into engine rectangles, in the same order so that frame numbers
 * keep their meaning, and creates the image sheet from them.
 */
#include "game/anim/SheetFromDescriptor.h"

namespace game {

engine::ImageSheetPtr makeImageSheet(const SheetDescriptor& d, const std::string& imagePath) {
    std::vector<engine::SheetFrameRect> rects;
    rects.reserve(d.getSheet().frames.size());
    for (const SheetFrame& f : d.getSheet().frames) {
        engine::SheetFrameRect r;
        r.x = f.x;
        r.y = f.y;
        r.w = f.width;
        r.h = f.height;
        r.trimmed = f.trimmed();
        // The source values are optional and are read only for a trimmed frame.
        if (r.trimmed) {
            r.sourceX = *f.sourceX;
            r.sourceY = *f.sourceY;
            r.sourceW = *f.sourceWidth;
            r.sourceH = *f.sourceHeight;
        }
        rects.push_back(r);
    }
    return engine::ImageSheet::create(imagePath, std::move(rects));
}

}  // namespace game
