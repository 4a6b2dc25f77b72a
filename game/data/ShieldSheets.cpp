/*
 * Plans the shield sheets, each with four "ready" frames in a 96 x 96 cell. addShieldPlans adds a
 * name and a closure for each table entry, and a sheet is laid out only when its closure runs.
 * shieldPlan then walks the letter pattern, giving each new letter a picture and sending repeats
 * back to it. firstBox settles the box of the first picture, and shieldBox places the later,
 * slightly larger ones.
 */
#include <algorithm>
#include <map>

#include "game/data/SheetPlan.h"

namespace game::sheets {
namespace {

struct ShieldEntry {
    const char* name;
    const char* pattern;  // frames 1-4; equal letters share a picture
};

const ShieldEntry kShields[] = {
    {"shield_adamandshield", "AAAA"}, {"shield_aspis", "AAAA"},
    {"shield_blackshield", "ABCB"}, {"shield_bloodshield", "AAAA"},
    {"shield_bocoboshield", "AAAA"}, {"shield_boneshield", "AAAA"},
    {"shield_buckler", "AAAA"}, {"shield_cosmicshield", "ABCD"},
    {"shield_darklordshield", "ABCB"}, {"shield_escutcheon", "AAAA"},
    {"shield_fireshield", "ABCD"}, {"shield_frostshield", "ABCB"},
    {"shield_goldshield", "ABCB"}, {"shield_heatershield", "AAAA"},
    {"shield_heroshield", "AAAA"}, {"shield_holyshield", "ABCB"},
    {"shield_ironshield", "AAAA"}, {"shield_kiteshield", "AAAA"},
    {"shield_metalslimeshield", "ABCB"}, {"shield_nusdisk", "AAAA"},
    {"shield_onyxshield", "AAAA"}, {"shield_potlid", "AAAA"},
    {"shield_scutum", "AAAA"}, {"shield_shieldofdarkness", "ABCB"},
    {"shield_shieldoflight", "ABCB"}, {"shield_shieldofvara", "AAAA"},
    {"shield_slimeshield", "ABCB"}, {"shield_thundershield", "ABCD"},
    {"shield_titansbulwark", "ABCD"}, {"shield_wood", "AAAA"},
};

// Shields sit right of the centre, about (58, 52), inside x 40..76, y 32..72.
Box shieldBox(int w, int h) {
    // std::clamp needs its low bound no higher than its high one, so w may be at most 36 and h at
    // most 40; the callers keep to that.
    int x = std::clamp(down4(58 - w / 2), 40, 76 - w);
    int y = std::clamp(down4(52 - h / 2), 32, 72 - h);
    return {x, y, w, h};
}

// The sheets whose image size is known by name (every shield image lies within
// 16 x 32 and 64 x 128).
struct ImageSize {
    const char* name;
    int w, h;
};
const ImageSize kImages[] = {
    {"shield_kiteshield", 16, 32}, {"shield_blackshield", 64, 64},
    {"shield_shieldofdarkness", 32, 128}, {"shield_frostshield", 64, 128},
};

Box firstBox(const std::string& name) {
    if (name == "shield_adamandshield") return {48, 48, 20, 16};
    if (name == "shield_kiteshield") return {52, 44, 12, 20};
    if (name == "shield_blackshield") return {48, 40, 20, 24};
    if (name == "shield_potlid") return shieldBox(16, 16);
    if (name == "shield_titansbulwark" || name == "shield_scutum") return shieldBox(28, 36);
    if (name == "shield_shieldofdarkness") return shieldBox(20, 28);
    unsigned hh = nameHash(name);
    // Bits 0-1 of the hash pick the width and bits 4-5 the height: a hash of 0x21 gives 20 x 24.
    const int sizes[4] = {16, 20, 24, 28};
    return shieldBox(sizes[hh % 4], sizes[(hh >> 4) % 4]);
}

SheetPlan shieldPlan(const std::string& name, const std::string& pattern) {
    PlanBuilder b(name, SheetFamily::Shield, 96, 96);
    for (const ImageSize& i : kImages)
        if (name == i.name) b.setImage(i.w, i.h);
    Box base = firstBox(name);
    // Tall shields pulse in height only, so two pictures still stand side by side.
    bool tall = name == "shield_titansbulwark" || name == "shield_shieldofdarkness";
    std::map<char, int> pictureOf;
    int distinct = 0;
    for (int i = 0; i < 4; ++i) {
        // The pattern must hold four letters, one for each frame.
        char c = pattern[i];
        // In "ABCB" frame 4 finds B here and shows the picture made for frame 2, so the sheet has
        // three pictures.
        auto it = pictureOf.find(c);
        if (it != pictureOf.end()) {
            b.frame(it->second, "ready", i + 1);
            continue;
        }
        int k = distinct++;
        Box bx = base;
        if (k > 0) {  // a glint or pulse: the picture grows a little
            // From a 20 x 24 base, k = 1 gives 24 x 24, k = 2 gives 28 x 28 and k = 3 gives 24 x
            // 28. The caps of 36 and 40 are the largest sizes shieldBox can place.
            int w = tall ? base.w : std::min(36, base.w + 4 * (k % 2 ? 1 : 2));
            int h = std::min(40, base.h + 4 * (k >= 2 ? 1 : 0));
            bx = shieldBox(w, h);
        }
        pictureOf[c] = b.newFrame(bx, "ready", i + 1);
    }
    if (name == "shield_buckler")
        b.nameFrames([](int i) { return twoDigits(i); });
    else
        b.nameFrames([](int i) { return "A - Ready/" + twoDigits(i); });
    return b.finish();
}

}  // namespace

void addShieldPlans(PlanTable& t) {
    for (const ShieldEntry& e : kShields) {
        // Both strings are copied into the closure, since these locals are gone by the time it
        // runs.
        std::string name = e.name, pattern = e.pattern;
        t.emplace_back(name, [name, pattern] { return shieldPlan(name, pattern); });
    }
}

}  // namespace game::sheets
