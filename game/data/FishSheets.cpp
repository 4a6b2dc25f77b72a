#include "game/data/SheetPlan.h"

namespace game::sheets {
namespace {

// Each kind's picture size (it faces left in a 50 x 50 cell, head at x 8) and, where
// the sheet is known by one, its image size.
struct FishEntry {
    const char* name;
    int w, h;
    int imageW = 0, imageH = 0;
};

const FishEntry kFish[] = {
    {"fish_blackheadfish", 32, 24, 64, 64}, {"fish_bluefin", 32, 28, 64, 64},
    {"fish_bluefish", 36, 20}, {"fish_blueheadfish", 32, 24},
    {"fish_bluesnapper", 32, 28, 64, 64}, {"fish_greensnapper", 36, 28},
    {"fish_greenswimmer", 40, 20}, {"fish_greentail", 36, 24, 128, 32},
    {"fish_orangesnapper", 36, 28}, {"fish_purplefish", 28, 28},
    {"fish_purpletail", 40, 24}, {"fish_rainbowfin", 32, 28},
    {"fish_redfin", 32, 24}, {"fish_redfish", 36, 24},
    {"fish_redheadfish", 32, 24}, {"fish_redswimmer", 40, 20},
    {"fish_redtail", 36, 20}, {"fish_yellowswimmer", 40, 20},
};

// The swim: the body straight, then the tail flicked up and down, which draws the
// fish a little shorter from head to tail.
SheetPlan fishPlan(const FishEntry& e) {
    PlanBuilder b(e.name, SheetFamily::Fish, 50, 50);
    b.setImage(e.imageW, e.imageH);
    int y = e.h > 24 ? 12 : 16;
    b.newFrame({8, y, e.w, e.h}, "swim", 1);
    b.newFrame({8, y, e.w - 4, e.h}, "swim", 2);
    b.newFrame({8, y, e.w - 4, e.h}, "swim", 3);
    return b.finish();
}

// The pond: three ripple states of one wide surface. The frames are as wide as
// their cell so nothing is drawn past its own cell.
SheetPlan waterPlan() {
    PlanBuilder b("fx_water", SheetFamily::Water, 616, 300);
    b.setImage(1024, 1024);
    for (int i = 1; i <= 3; ++i) b.newFrame({0, 12, 616, 288}, "ripple", i);
    return b.finish();
}

}  // namespace

void addFishPlans(PlanTable& t) {
    for (const FishEntry& e : kFish) t.emplace_back(e.name, [&e] { return fishPlan(e); });
    t.emplace_back("fx_water", waterPlan);
}

}  // namespace game::sheets
