/*
 * Lays out the character sheets by hand, one function per sheet, and registers those functions so
 * that a plan is built only when asked for. Each function adds its frames in order and may then
 * give a rule that turns a frame number, counted from 1, into a picture name.
 */
#include <cstdio>

#include "game/data/WalkLayout.h"

namespace game::sheets {
namespace {

std::string armorName(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Armor - 01- %02d", n);
    return buf;
}

SheetPlan raredavPlan() {
    PlanBuilder b("raredav", SheetFamily::Character, 96, 96);
    b.setImage(128, 256);
    addFigureWalks(b, 40, 32, 44, 68);
    const char* folders[4] = {"A - Down", "B - Right", "C - Left", "D - Up"};
    // Four frames share a folder: frame 5 gives (5 - 1) / 4 = 1, hence "Raredav/B - Right/Armor -
    // 01- 05". Frame 17 would index past the four folders, so the walks must stay at 16 frames.
    b.nameFrames([&](int i) { return std::string("Raredav/") + folders[(i - 1) / 4] + "/" + armorName(i); });
    return b.finish();
}

SheetPlan tinyPlan() {
    PlanBuilder b("skin_tiny", SheetFamily::Character, 96, 96);
    b.setImage(128, 256);
    addFigureWalks(b, 40, 32, 48, 68);
    return b.finish();
}

SheetPlan enchanterPlan() {
    PlanBuilder b("enchanter", SheetFamily::Character, 96, 96);
    b.setImage(128, 256);
    b.newFrame({12, 8, 68, 76}, "walk down", 1);
    b.newFrame({12, 8, 68, 76}, "walk down", 2);
    b.newFrame({12, 4, 68, 80}, "walk down", 3);
    // Step 4 shows frame 2 again, so the walk swings 1, 2, 3, 2 with three pictures.
    b.repeatFrame(2, "walk down", 4);
    // Picture numbers run four ahead of the frames: frames 1 to 4 use 5 to 8.
    b.nameFrames([](int i) { return twoDigits(i + 4); });
    return b.finish();
}

SheetPlan emiPlan() {
    PlanBuilder b("emi", SheetFamily::Character, 96, 96);
    b.setImage(64, 128);
    b.newFrame({32, 24, 32, 44}, "walk down", 1);
    b.newFrame({36, 24, 24, 44}, "walk right", 1);
    b.nameFrames([](int i) { return std::to_string(i); });
    return b.finish();
}

// The hero in the fishing outfit: the armor walks, then the fishing poses.
SheetPlan dudPlan() {
    PlanBuilder b("skin_dud", SheetFamily::Character, 96, 96);
    b.setImage(256, 256);
    addWalks(b, WalkLook{});
    b.newFrame({32, 28, 32, 36}, "jump", 1);  // 17: standing at the water
    b.newFrame({32, 20, 32, 40}, "jump", 2);
    b.newFrame({32, 12, 32, 44}, "jump", 3);
    b.newFrame({28, 8, 40, 44}, "jump", 4);
    // A repeat takes a frame number of its own: this is frame 21 showing frame 19, which is why
    // the cast starts at 24. Adding or removing a pose moves the later numbers, and the repeats of
    // 17, 19 and 26 must follow.
    b.repeatFrame(19, "jump", 5);
    b.newFrame({32, 24, 32, 40}, "jump", 6);
    b.repeatFrame(17, "jump", 7);
    b.newFrame({28, 28, 40, 36}, "cast", 1);  // 24: charging the cast
    b.newFrame({24, 24, 48, 40}, "cast", 2);
    b.newFrame({28, 28, 44, 36}, "cast", 3);  // 26: the line out, also "pull" 1
    b.newFrame({24, 28, 44, 36}, "pull", 2);
    b.repeatFrame(17, "wind", 1);
    b.newFrame({32, 28, 36, 36}, "wind", 2);
    b.newFrame({28, 28, 36, 36}, "wind", 3);
    b.repeatFrame(26, "fish wind", 1);
    b.newFrame({28, 28, 48, 36}, "fish wind", 2);
    b.newFrame({24, 28, 48, 36}, "fish wind", 3);
    // Picture numbers 17 to 22 are skipped: frame 16 uses 16, frame 17 uses 23 and the last, frame
    // 33, uses 39.
    b.nameFrames([](int i) { return armorName(i <= 16 ? i : i + 6); });
    return b.finish();
}

}  // namespace

void addCharacterPlans(PlanTable& t) {
    t.emplace_back("emi", emiPlan);
    t.emplace_back("enchanter", enchanterPlan);
    t.emplace_back("raredav", raredavPlan);
    t.emplace_back("skin_dud", dudPlan);
    t.emplace_back("skin_tiny", tinyPlan);
}

}  // namespace game::sheets
