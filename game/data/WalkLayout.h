#pragma once
#include <set>

#include "game/data/SheetPlan.h"

namespace game::sheets {

// How a walking figure sits in its 96 x 96 cell.
struct WalkLook {
    int downW = 32;        // width of the down / up standing picture
    int sideW = 20;        // width of the right / left standing picture
    int h = 36;            // picture height
    int standBottom = 64;  // lowest row of the standing pictures
    int strideBottom = 68;
    bool ownDown3 = false;          // the down walk's third frame is a picture of its own
    std::set<int> ownLeftFrames;    // left-walk frames (9..12) not drawn as the right walk mirrored
};

// Frames 1-16: down, right, left, up; in each, stand, stride, stand again, other stride.
void addWalks(PlanBuilder& b, const WalkLook& look);

// The same sixteen frames for a camp figure whose pictures keep one box per facing
// (the stride moves the legs inside it): down and up `frontW` wide, the sides `sideW`,
// all `h` high and standing on row `bottom - 1`; the left walk mirrors the right.
void addFigureWalks(PlanBuilder& b, int frontW, int sideW, int h, int bottom);

}  // namespace game::sheets
