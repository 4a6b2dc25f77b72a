#pragma once
#include <vector>

#include "game/data/SheetPlan.h"

namespace game::sheets {

struct EffectRun {
    const char* group;
    int first, last;
};

// An effect whose pictures grow (or shrink) from one size to another over its
// frames, centred in its cell; `same` lists frames that repeat an earlier picture.
struct EffectEntry {
    const char* name;
    SheetFamily family;
    int frames;
    int cellW, cellH;
    int w0, h0, w1, h1;
    std::vector<EffectRun> runs;
    std::vector<std::vector<int>> same = {};
};

SheetPlan effectPlan(const EffectEntry& e);
// The run (group, step) a frame belongs to.
std::pair<const char*, int> effectRunOf(const EffectEntry& e, int frame);

}  // namespace game::sheets
