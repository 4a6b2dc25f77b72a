#pragma once
#include <vector>

#include "game/data/SheetPlan.h"

namespace game::sheets {

struct EffectRun {
    const char* group;
    int first, last;
};

// A picture's size in its cell; the picture sits in the middle of the cell.
struct PictureSize {
    int w, h;
};

// An effect sheet: its frames' pictures, each centred in the cell, packed into the
// image the sheet is known by. `same` lists frames that repeat an earlier picture.
struct EffectEntry {
    const char* name;
    SheetFamily family;
    int cellW, cellH;
    int imageW, imageH;                // 0 x 0: the smallest image that holds the pictures
    std::vector<PictureSize> pictures;  // one per frame, in frame order (repeats included)
    std::vector<EffectRun> runs;
    std::vector<std::vector<int>> same = {};
    int frames() const { return static_cast<int>(pictures.size()); }
};

SheetPlan effectPlan(const EffectEntry& e);
// The run (group, step) a frame belongs to.
std::pair<const char*, int> effectRunOf(const EffectEntry& e, int frame);

}  // namespace game::sheets
