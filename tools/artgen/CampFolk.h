#pragma once
#include <string>

#include "tools/artgen/Canvas.h"

namespace artgen {

enum class FolkFacing { Down, Right, Left, Up };

// One of the camp's inhabitants ("raredav", "skin_tiny", "emi", "enchanter") standing
// on the bottom of `box` in its cell, facing that way, at walk position `pose` (1 stand,
// 2 and 4 strides); `step` is the frame within the enchanter's idle loop.
void paintFolk(Canvas& c, const std::string& sheet, Box box, FolkFacing facing, int pose, int step);

// The merchant's counter portrait (GFX/shop.png): Raredav behind his counter.
void paintShopPortrait(Canvas& c);

}  // namespace artgen
