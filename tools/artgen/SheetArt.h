#pragma once
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

// One picture of a sheet as drawn, for contact sheets.
struct DrawnFrame {
    int frame;
    std::string label;
    Canvas cell;  // the whole untrimmed cell, holding only what the game shows
    Box box;      // where the stored rectangle lies in the cell
};

struct DrawnSheet {
    std::string name, imagePath;
    std::string family;
    Canvas image;
    std::vector<DrawnFrame> frames;  // one per distinct picture
};

// Draws every frame of a descriptor into an image of the descriptor's content size,
// each picture copied from its cell into its rectangle.
DrawnSheet drawSheet(const std::string& baseName);

}  // namespace artgen
