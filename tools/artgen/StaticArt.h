#pragma once
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

struct StaticImage {
    std::string path;
    int width, height;
};

// The fixed list, then one icon per armor look and per distinct `Pic` of the item
// database at `itemsJson` (skipped when the file cannot be read).
std::vector<StaticImage> staticImages(const std::string& itemsJson);
Canvas drawStatic(const StaticImage& s);

}  // namespace artgen
