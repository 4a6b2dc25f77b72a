/*
 * Lays out sixteen walk frames, four for each facing, by passing boxes to a PlanBuilder. addWalks
 * takes separate standing and stride boxes from frontBoxes or sideBoxes, while addFigureWalks
 * keeps one box per facing. In both, the left boxes start as the right ones mirrored across the 96
 * px cell.
 */
#include "game/data/WalkLayout.h"

#include <algorithm>

namespace game::sheets {
namespace {

// For v of 0 or more this rounds up to a multiple of 4: 34 gives 36, and 36 stays.
int up4(int v) { return (v + 3) / 4 * 4; }

struct Three {
    Box stand, strideA, strideB;
};

Three frontBoxes(const WalkLook& l) {
    // With downW 32 both strides are 28 wide and start at 34 before rounding, which goes up to 36
    // for one and down for the other.
    int sw = l.downW - 4;
    return {{down4(48 - l.downW / 2), l.standBottom - l.h, l.downW, l.h},
            {up4(48 - sw / 2), l.strideBottom - l.h, sw, l.h},
            {down4(48 - sw / 2), l.strideBottom - l.h, sw, l.h}};
}

Three sideBoxes(const WalkLook& l) {
    int bw = l.sideW + 4;
    return {{down4(46 - l.sideW / 2), l.standBottom - l.h, l.sideW, l.h},
            {down4(46 - l.sideW / 2), l.strideBottom - l.h, l.sideW, l.h},
            {down4(46 - bw / 2), l.strideBottom - l.h, bw, l.h}};
}

Box mirrored(Box b) { return {96 - b.x - b.w, b.y, b.w, b.h}; }

}  // namespace

void addWalks(PlanBuilder& b, const WalkLook& look) {
    const char* groups[4] = {"walk down", "walk right", "walk left", "walk up"};
    for (int dir = 0; dir < 4; ++dir) {
        Three t = dir == 0 || dir == 3 ? frontBoxes(look) : sideBoxes(look);
        int first = dir * 4 + 1;
        // Here first is 9, so frames 9, 10 and 12 can be shifted; frame 11 shows the standing
        // picture again and has no box of its own.
        if (dir == 2) {
            Box* boxes[3] = {&t.stand, &t.strideA, &t.strideB};
            for (Box* bx : boxes) *bx = mirrored(*bx);
            // Sheets drawn with a left walk of their own lean it differently.
            if (look.ownLeftFrames.count(first)) t.stand.x = std::max(0, t.stand.x - 4);
            if (look.ownLeftFrames.count(first + 1)) t.strideA.x = std::max(0, t.strideA.x - 4);
            if (look.ownLeftFrames.count(first + 3)) t.strideB.x = std::max(0, t.strideB.x - 4);
        }
        int stand = b.newFrame(t.stand, groups[dir], 1);
        // Each setPose call follows the frame it marks, giving poses 1, 2, 1, 4.
        b.setPose(1);
        b.newFrame(t.strideA, groups[dir], 2);
        b.setPose(2);
        if (dir == 0 && look.ownDown3)
            b.newFrame(t.stand, groups[dir], 3);
        else
            b.frame(stand, groups[dir], 3);
        b.setPose(1);
        b.newFrame(t.strideB, groups[dir], 4);
        b.setPose(4);
    }
}

void addFigureWalks(PlanBuilder& b, int frontW, int sideW, int h, int bottom) {
    const char* groups[4] = {"walk down", "walk right", "walk left", "walk up"};
    for (int dir = 0; dir < 4; ++dir) {
        int w = dir == 0 || dir == 3 ? frontW : sideW;
        Box box{down4(48 - w / 2), bottom - h, w, h};
        if (dir == 2) box = mirrored(box);
        int stand = b.newFrame(box, groups[dir], 1);
        b.setPose(1);
        // The box is the same but the picture is new, so each facing has three pictures for its
        // four frames.
        b.newFrame(box, groups[dir], 2);
        b.setPose(2);
        b.frame(stand, groups[dir], 3);
        b.setPose(1);
        b.newFrame(box, groups[dir], 4);
        b.setPose(4);
    }
}

}  // namespace game::sheets
