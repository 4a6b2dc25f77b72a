#pragma once
#include "tools/artgen/Canvas.h"

namespace artgen {

// The scenery behind race course `course` (1 to 5; GFX/Race/backdrop<k>.png), drawn on a
// transparent sky so the course's own sky colours show through.
void paintRaceBackdrop(Canvas& c, int course);

}  // namespace artgen
