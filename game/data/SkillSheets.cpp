/*
 * Plans the skill effect sheets. Plain effects are table rows that effectPlan turns into plans,
 * while three sheets that reuse pictures, change phase or need off-centre boxes are built by hand
 * with PlanBuilder. addSkillPlans gathers both kinds in a local list, sorts it by name and moves
 * it into the caller's table. What it stores are functions, so a plan is made only when its
 * function is called.
 */
#include <algorithm>

#include "game/data/EffectLayout.h"

namespace game::sheets {
namespace {

using F = SheetFamily;

// Pictures are sized to what each effect shows and to the image each sheet is known by:
// ground bursts of the big cells are flattened, as seen from above at a slant.
const std::vector<EffectEntry>& skills() {
    // Each row gives the name, family, cell size, image size, picture sizes in frame order and the
    // named group. The group's last number matches the count of sizes, such as 13 for skill_rage,
    // so adding a picture means changing both. Every size fits inside its cell.
    static const std::vector<EffectEntry> list = {
        {"skill_blast2", F::Skill, 96, 96, 128, 256, {{24, 24}, {40, 40}, {56, 56}, {68, 68}, {72, 72}}, {{"burst", 1, 5}}},
        {"skill_corp", F::Skill, 96, 96, 256, 256, {{40, 40}, {64, 64}, {88, 88}, {92, 92}}, {{"burst", 1, 4}}},
        {"skill_cross", F::Skill, 96, 96, 128, 256,
         {{28, 28}, {40, 40}, {52, 52}, {60, 60}, {60, 60}, {60, 60}, {60, 60}}, {{"slash", 1, 7}}},
        {"skill_divinejudgement", F::Skill, 300, 300, 512, 512,
         {{24, 24}, {36, 36}, {48, 40}, {72, 56}, {92, 72}, {200, 120}, {212, 128}, {220, 136}, {272, 164},
          {284, 168}, {284, 168}},
         {{"burst", 1, 11}}},
        {"skill_evis", F::Skill, 96, 96, 128, 128, {{28, 36}, {40, 40}, {48, 48}, {56, 52}, {60, 56}}, {{"slash", 1, 5}}},
        {"skill_fc", F::Skill, 96, 96, 128, 128, {{60, 40}, {60, 40}, {60, 40}, {60, 40}}, {{"ring", 1, 4}}},
        {"skill_feedback", F::Skill, 96, 96, 128, 128, {{28, 28}, {40, 40}, {52, 52}, {60, 60}, {60, 60}}, {{"burst", 1, 5}}},
        {"skill_greaterheal", F::Skill, 96, 96, 128, 256,
         {{40, 44}, {44, 52}, {48, 60}, {52, 64}, {56, 68}, {56, 72}, {56, 72}}, {{"glow", 1, 7}}},
        {"skill_heal", F::Skill, 96, 96, 128, 64, {{28, 40}, {28, 48}, {28, 56}, {28, 56}}, {{"glow", 1, 4}}},
        {"skill_holy", F::Skill, 96, 96, 128, 128, {{40, 24}, {64, 28}, {80, 28}, {96, 32}}, {{"band", 1, 4}}},
        {"skill_icelance", F::Skill, 96, 96, 128, 128, {{20, 56}, {20, 60}, {20, 56}}, {{"flight", 1, 3}}},
        {"skill_leap", F::Skill, 96, 96, 128, 256, {{56, 32}, {72, 40}, {88, 48}, {92, 52}}, {{"burst", 1, 4}}},
        {"skill_nova", F::Skill, 300, 300, 256, 512, {{120, 72}, {176, 104}, {224, 132}, {252, 152}}, {{"burst", 1, 4}}},
        {"skill_rage", F::Skill, 96, 96, 256, 256,
         {{32, 32}, {40, 40}, {48, 48}, {56, 56}, {60, 60}, {60, 60}, {60, 60}, {60, 60}, {60, 60}, {56, 56},
          {52, 52}, {48, 48}, {44, 44}},
         {{"burst", 1, 13}}},
        {"skill_slow", F::Skill, 96, 96, 256, 256, {{32, 32}, {44, 44}, {52, 52}, {60, 60}, {68, 68}, {72, 72}}, {{"burst", 1, 6}}},
        {"skill_smash", F::Skill, 96, 96, 128, 256, {{48, 32}, {64, 40}, {80, 48}, {88, 56}}, {{"burst", 1, 4}}},
        {"skill_thrust", F::Skill, 100, 100, 64, 64, {{16, 48}, {16, 56}, {16, 56}}, {{"thrust", 1, 3}}},
        {"skill_wail", F::Skill, 96, 96, 256, 128, {{48, 24}, {64, 32}, {80, 40}, {88, 44}, {88, 48}}, {{"wave", 1, 5}}},
        {"skill_wave", F::Skill, 300, 300, 512, 1024,
         {{100, 100}, {124, 124}, {144, 144}, {168, 168}, {188, 188}, {212, 212}, {232, 232}, {256, 256}, {280, 280}},
         {{"wave", 1, 9}}},
        {"skill_ww", F::Skill, 300, 300, 256, 512, {{180, 112}, {220, 120}, {244, 124}, {252, 124}}, {{"spin", 1, 4}}},
    };
    return list;
}

// "Battle Shout" reuses two pictures higher in the cell, and ends held on one.
SheetPlan battleShoutPlan() {
    PlanBuilder b("skill_bs", F::Skill, 96, 96);
    b.setImage(128, 256);
    b.newFrame(middleBox(32, 32, 96, 96), "shout", 1);
    b.newFrame(middleBox(40, 36, 96, 96), "shout", 2);
    b.newFrame(middleBox(48, 40, 96, 96), "shout", 3);
    // The picture numbers are kept so that frames 6 and 7 can show the same pictures again: p4
    // moves up from y 44 to 36, and p5 from 40 to 36.
    int p4 = b.newFrame({20, 44, 56, 40}, "shout", 4);
    int p5 = b.newFrame({16, 40, 64, 48}, "shout", 5);
    b.frameAt(p4, 20, 36, "shout", 6);
    b.frameAt(p5, 16, 36, "shout", 7);
    b.newFrame(middleBox(72, 56, 96, 96), "shout", 8);
    // The 8 counts frames, not pictures: only six pictures exist by now.
    b.repeatFrame(8, "shout", 9);
    b.repeatFrame(8, "shout", 10);
    return b.finish();
}

// Flight, then the burst; two burst frames fill the whole cell.
SheetPlan fireballPlan() {
    PlanBuilder b("skill_fball", F::Skill, 96, 96);
    b.setImage(256, 512);
    b.newFrame(middleBox(24, 32, 96, 96), "flight", 1);
    b.newFrame(middleBox(28, 36, 96, 96), "flight", 2);
    b.newFrame(middleBox(24, 32, 96, 96), "flight", 3);
    // Steps start again at 1 with the new group, so the fourth frame of the sheet is step 1 of the
    // explosion.
    b.newFrame(middleBox(48, 48, 96, 96), "explosion", 1);
    b.frame(b.wholePicture(), "explosion", 2);
    b.frame(b.wholePicture(), "explosion", 3);
    b.newFrame(middleBox(72, 72, 96, 96), "explosion", 4);
    return b.finish();
}

// A bolt running right from 64 px into its long cell.
SheetPlan lightningPlan() {
    PlanBuilder b("skill_lightning", F::Skill, 450, 96);
    b.setImage(256, 256);
    // The left edge stays at 64 while the right edge falls at 224, 216, 228 and 220, so the root
    // holds still and the far end flickers.
    b.newFrame({64, 16, 160, 56}, "bolt", 1);
    b.newFrame({64, 16, 152, 60}, "bolt", 2);
    b.newFrame({64, 16, 164, 64}, "bolt", 3);
    b.newFrame({64, 20, 156, 56}, "bolt", 4);
    return b.finish();
}

}  // namespace

void addSkillPlans(PlanTable& t) {
    // Catalogue order is alphabetical; the hand-made ones slot in by name.
    std::vector<std::pair<std::string, PlanFn>> all;
    // The closure keeps a reference to the row, which stays valid because skills() returns a
    // static list that is never changed. A list returned by value would leave it dangling.
    for (const EffectEntry& e : skills()) all.emplace_back(e.name, [&e] { return effectPlan(e); });
    all.emplace_back("skill_bs", battleShoutPlan);
    all.emplace_back("skill_fball", fireballPlan);
    all.emplace_back("skill_lightning", lightningPlan);
    // Only this local list is sorted, so entries already in t keep their places. skill_bs lands
    // between skill_blast2 and skill_corp, and skill_fball between skill_evis and skill_fc.
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& p : all) t.push_back(std::move(p));
}

}  // namespace game::sheets
