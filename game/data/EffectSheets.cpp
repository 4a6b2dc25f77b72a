#include "game/data/EffectLayout.h"

namespace game::sheets {
namespace {

using F = SheetFamily;

const std::vector<EffectEntry>& effects() {
    static const std::vector<EffectEntry> list = {
        {"break", F::Effect, 5, 96, 96, 48, 40, 80, 72, {{"shatter", 1, 5}}},
        {"campfire", F::Ambient, 4, 150, 150, 56, 64, 60, 72, {{"flame", 1, 4}}},
        {"fx_faerie", F::Effect, 6, 96, 96, 16, 16, 20, 24, {{"flutter", 1, 6}}},
        {"fx_gsplode", F::Effect, 4, 96, 96, 24, 24, 48, 40, {{"splash", 1, 4}}},
        {"fx_hit", F::Effect, 3, 96, 96, 24, 24, 40, 40, {{"spark", 1, 3}}},
        {"fx_icespike", F::Effect, 7, 96, 96, 16, 24, 40, 48, {{"burst", 1, 7}}},
        {"fx_permafrost", F::Effect, 10, 96, 96, 24, 32, 88, 88, {{"burst", 1, 10}}, {{6, 7}}},
        {"fx_slash", F::Effect, 3, 96, 96, 8, 60, 8, 28, {{"streak", 1, 3}}},
        {"fx_splash", F::Effect, 4, 96, 96, 24, 16, 48, 32, {{"puff", 1, 4}}},
        {"fx_splode", F::Effect, 2, 96, 96, 48, 48, 64, 64, {{"burst", 1, 2}}},
        {"splode", F::Effect, 8, 96, 96, 32, 32, 80, 80, {{"green burst", 1, 4}, {"orange burst", 5, 8}}},
    };
    return list;
}

SheetPlan namedEffect(const EffectEntry& e) {
    SheetPlan p = effectPlan(e);
    std::string n = e.name;
    for (size_t i = 0; i < p.frames.size(); ++i) {
        int k = static_cast<int>(i) + 1;
        if (n == "fx_hit") p.frames[i].name = "hit" + std::to_string(k);
        if (n == "fx_slash" || n == "fx_splode") p.frames[i].name = std::to_string(k);
    }
    if (n == "splode") {  // the two bursts each grow from small
        PlanBuilder b(n, F::Effect, 96, 96);
        for (int f = 1; f <= 8; ++f) {
            int k = (f - 1) % 4, s = 32 + 16 * k;
            b.newFrame(middleBox(s, s, 96, 96), f <= 4 ? "green burst" : "orange burst", k + 1);
        }
        p = b.finish();
    }
    if (n == "break") p.frames[0].sourceX = 28, p.frames[0].sourceY = 32;
    return p;
}

// A tuft: three whole-cell frames, then the cut stub and a flying blade.
SheetPlan grassPlan() {
    PlanBuilder b("grass", F::Ambient, 32, 32);
    b.frame(b.wholePicture(), "sway", 1);
    b.frame(b.wholePicture(), "sway", 2);
    b.frame(b.wholePicture(), "sway", 3);
    b.newFrame({0, 12, 32, 16}, "cut", 1);
    b.newFrame({8, 12, 16, 12}, "clipping", 1);
    return b.finish();
}

}  // namespace

void addEffectPlans(PlanTable& t) {
    for (const EffectEntry& e : effects()) t.emplace_back(e.name, [&e] { return namedEffect(e); });
    t.emplace_back("grass", grassPlan);
}

}  // namespace game::sheets
