#pragma once
#include <string>

#include "tools/artgen/Canvas.h"

namespace artgen {

// A fish facing left filling `box`; `phase` 0..2 bends the tail.
void paintFish(Canvas& c, Box box, const std::string& kind, int phase);

// A monster of the given sheet name standing on the bottom of `box`, in `group` at
// progress t (0..1), step counting within the group of `groupSize` frames. `rest` is the
// size of the sheet's resting picture: the figure keeps it, and spends what the box has
// beyond it on breathing, reaching and leaning (empty: the figure fills `box`).
void paintMonster(Canvas& c, Box box, const std::string& sheet, const std::string& group, int step, float t,
                  int groupSize = 1, Box rest = {});

}  // namespace artgen
