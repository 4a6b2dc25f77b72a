#pragma once
// A picture of a map drawn the way the game stacks its layers, for people to
// judge the maps by eye (mapgen --preview).
#include <string>

#include "game/map/MapFile.h"

namespace mapgen {

// Draws `map` from the tile sheet and marker images under `resources` into a PNG;
// with `markers` the invisible markers are tinted over it. False when an image
// cannot be read or the file cannot be written.
bool writePreview(const game::MapFile& map, const std::string& resources, const std::string& pngPath,
                  bool markers);

}  // namespace mapgen
