#include "game/data/SheetPlan.h"

namespace game::sheets {
namespace {

const char* const kFish[] = {
    "fish_blackheadfish", "fish_bluefin", "fish_bluefish", "fish_blueheadfish",
    "fish_bluesnapper", "fish_greensnapper", "fish_greenswimmer", "fish_greentail",
    "fish_orangesnapper", "fish_purplefish", "fish_purpletail", "fish_rainbowfin",
    "fish_redfin", "fish_redfish", "fish_redheadfish", "fish_redswimmer", "fish_redtail",
    "fish_yellowswimmer",
};

// The fish faces left in a 50 x 50 cell; the swim flexes its tail.
SheetPlan fishPlan(const std::string& name) {
    PlanBuilder b(name, SheetFamily::Fish, 50, 50);
    unsigned h = nameHash(name);
    int w = name == "fish_bluefin" ? 32 : 28 + 4 * int(h % 3);
    int ht = name == "fish_bluefin" ? 28 : 20 + 4 * int((h >> 3) % 3);
    int y = ht > 24 ? 12 : 16;
    b.newFrame({8, y, w, ht}, "swim", 1);
    b.newFrame({8, y, w + 4, ht}, "swim", 2);
    b.newFrame({8, y, w, ht - 4 >= 20 ? ht - 4 : ht}, "swim", 3);
    return b.finish();
}

// The pond: three ripple states of one wide surface. The frames are as wide as
// their cell so nothing is drawn past its own cell.
SheetPlan waterPlan() {
    PlanBuilder b("fx_water", SheetFamily::Water, 616, 300);
    for (int i = 1; i <= 3; ++i) b.newFrame({0, 12, 616, 288}, "ripple", i);
    return b.finish();
}

}  // namespace

void addFishPlans(PlanTable& t) {
    for (const char* n : kFish) {
        std::string name = n;
        t.emplace_back(name, [name] { return fishPlan(name); });
    }
    t.emplace_back("fx_water", waterPlan);
}

}  // namespace game::sheets
