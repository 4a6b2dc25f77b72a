#include <algorithm>

#include "game/data/EffectLayout.h"

namespace game::sheets {
namespace {

using F = SheetFamily;

const std::vector<EffectEntry>& skills() {
    static const std::vector<EffectEntry> list = {
        {"skill_blast2", F::Skill, 5, 96, 96, 24, 24, 72, 72, {{"burst", 1, 5}}},
        {"skill_corp", F::Skill, 4, 96, 96, 40, 40, 88, 88, {{"burst", 1, 4}}},
        {"skill_cross", F::Skill, 7, 96, 96, 24, 48, 64, 64, {{"slash", 1, 7}}},
        {"skill_divinejudgement", F::Skill, 11, 300, 300, 120, 96, 284, 168, {{"burst", 1, 11}}},
        {"skill_evis", F::Skill, 5, 96, 96, 32, 40, 64, 56, {{"slash", 1, 5}}},
        {"skill_fc", F::Skill, 4, 96, 96, 64, 64, 72, 72, {{"ring", 1, 4}}},
        {"skill_feedback", F::Skill, 5, 96, 96, 32, 32, 80, 80, {{"burst", 1, 5}}},
        {"skill_greaterheal", F::Skill, 7, 96, 96, 40, 48, 64, 88, {{"glow", 1, 7}}},
        {"skill_heal", F::Skill, 4, 96, 96, 40, 48, 56, 72, {{"glow", 1, 4}}},
        {"skill_holy", F::Skill, 4, 96, 96, 40, 24, 96, 32, {{"band", 1, 4}}},
        {"skill_icelance", F::Skill, 3, 96, 96, 12, 40, 16, 44, {{"flight", 1, 3}}},
        {"skill_leap", F::Skill, 4, 96, 96, 48, 24, 88, 40, {{"burst", 1, 4}}},
        {"skill_nova", F::Skill, 4, 300, 300, 120, 120, 256, 256, {{"burst", 1, 4}}},
        {"skill_rage", F::Skill, 13, 96, 96, 32, 40, 88, 88, {{"burst", 1, 13}}},
        {"skill_slow", F::Skill, 6, 96, 96, 32, 32, 64, 64, {{"burst", 1, 6}}},
        {"skill_smash", F::Skill, 4, 96, 96, 48, 32, 88, 56, {{"burst", 1, 4}}},
        {"skill_thrust", F::Skill, 3, 100, 100, 24, 48, 28, 60, {{"thrust", 1, 3}}},
        {"skill_wail", F::Skill, 5, 96, 96, 40, 16, 88, 32, {{"wave", 1, 5}}},
        {"skill_wave", F::Skill, 9, 300, 300, 100, 100, 280, 280, {{"wave", 1, 9}}},
        {"skill_ww", F::Skill, 4, 300, 300, 160, 160, 260, 260, {{"spin", 1, 4}}},
    };
    return list;
}

// "Battle Shout" reuses two pictures higher in the cell, and ends held on one.
SheetPlan battleShoutPlan() {
    PlanBuilder b("skill_bs", F::Skill, 96, 96);
    b.newFrame(middleBox(32, 32, 96, 96), "shout", 1);
    b.newFrame(middleBox(40, 36, 96, 96), "shout", 2);
    b.newFrame(middleBox(48, 40, 96, 96), "shout", 3);
    int p4 = b.newFrame({20, 44, 56, 40}, "shout", 4);
    int p5 = b.newFrame({16, 40, 64, 48}, "shout", 5);
    b.frameAt(p4, 20, 36, "shout", 6);
    b.frameAt(p5, 16, 36, "shout", 7);
    b.newFrame(middleBox(72, 56, 96, 96), "shout", 8);
    b.repeatFrame(8, "shout", 9);
    b.repeatFrame(8, "shout", 10);
    return b.finish();
}

// Flight, then the burst; two burst frames fill the whole cell.
SheetPlan fireballPlan() {
    PlanBuilder b("skill_fball", F::Skill, 96, 96);
    b.newFrame(middleBox(16, 16, 96, 96), "flight", 1);
    b.newFrame(middleBox(20, 20, 96, 96), "flight", 2);
    b.newFrame(middleBox(16, 20, 96, 96), "flight", 3);
    b.newFrame(middleBox(48, 48, 96, 96), "explosion", 1);
    b.frame(b.wholePicture(), "explosion", 2);
    b.frame(b.wholePicture(), "explosion", 3);
    b.newFrame(middleBox(72, 72, 96, 96), "explosion", 4);
    return b.finish();
}

// A bolt running right from 64 px into its long cell.
SheetPlan lightningPlan() {
    PlanBuilder b("skill_lightning", F::Skill, 450, 96);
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
    for (const EffectEntry& e : skills()) all.emplace_back(e.name, [&e] { return effectPlan(e); });
    all.emplace_back("skill_bs", battleShoutPlan);
    all.emplace_back("skill_fball", fireballPlan);
    all.emplace_back("skill_lightning", lightningPlan);
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& p : all) t.push_back(std::move(p));
}

}  // namespace game::sheets
