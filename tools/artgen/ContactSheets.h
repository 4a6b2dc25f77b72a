#pragma once
#include <string>
#include <vector>

#include "tools/artgen/Anchors.h"
#include "tools/artgen/SheetArt.h"
#include "tools/artgen/StaticArt.h"

namespace artgen {

// The hero's cell with weapon and shield cells laid on it as the game places them
// for that facing and walk position, in the game's back-to-front order.
Canvas composeHero(const Canvas& hero, const Canvas* weapon, const Canvas* shield, Facing f, Pose p);

// One labelled PNG per family, one of the static images and one of the dressed hero.
bool writeContactSheets(const std::vector<DrawnSheet>& sheets, const std::vector<StaticImage>& statics,
                        const std::string& dir, int zoom = 1);

// The named sheets alone, magnified, on one page: for looking closely at a few.
bool writePreview(const std::vector<DrawnSheet>& sheets, const std::vector<std::string>& names, const std::string& file,
                  int zoom);

}  // namespace artgen
