#pragma once
#include <string>

#include "tools/artgen/Canvas.h"

namespace artgen {

// A fish facing left filling `box`; `phase` 0..2 bends the tail.
void paintFish(Canvas& c, Box box, const std::string& kind, int phase);

// A monster of the given sheet name filling `box`, in `group` at progress t (0..1),
// step counting within the group.
void paintMonster(Canvas& c, Box box, const std::string& sheet, const std::string& group, int step, float t);

}  // namespace artgen
