#pragma once
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Looks.h"

namespace artgen {

// A weapon picture laid diagonally in `box` of the cell: grip at the box's lower-right
// corner, point toward its upper-left. `phase` (0..3) animates a glowing blade;
// `swing` (0 = carried, 1..4 = steps of a swing) adds the blur of the stroke.
void paintWeapon(Canvas& cell, Box box, const WeaponLook& look, int phase, int swing);

// A shield picture filling `box`; `phase` (0..3) animates a shining face.
void paintShield(Canvas& cell, Box box, const ShieldLook& look, int phase);

}  // namespace artgen
