#pragma once
#include <string>

#include "tools/artgen/Canvas.h"

namespace artgen {

// The HUD's buttons, the d-pad arrows and the logo, by file stem ("icon_attack",
// "dpadleft", "om2").
bool isHudImage(const std::string& name);
void paintHud(Canvas& c, const std::string& name);

// The light-like pictures under "GFX/Fx/" ("energy", "holy", "impulse", "protect",
// "skill_blast", "shadow"); false for the others.
bool paintFxImage(Canvas& c, const std::string& name);

}  // namespace artgen
