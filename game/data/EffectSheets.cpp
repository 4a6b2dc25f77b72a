/*
 * Builds the frame plans for the effect sheets, the campfire and the grass tuft, and registers
 * them under their sheet names. A fixed table holds the figures; effectPlan turns a row into a
 * plan, and namedEffect then changes a few frame names and one offset. Grass has no row and is put
 * together frame by frame with PlanBuilder. Registration stores callables only, so a plan is built
 * when its table entry is called.
 */
#include "game/data/EffectLayout.h"

namespace game::sheets {
namespace {

using F = SheetFamily;

const std::vector<EffectEntry>& effects() {
    static const std::vector<EffectEntry> list = {
        {"break", F::Effect, 96, 96, 128, 128, {{48, 40}, {48, 40}, {72, 56}, {60, 36}, {56, 24}}, {{"shatter", 1, 5}}},
        {"campfire", F::Ambient, 150, 150, 128, 128, {{56, 60}, {56, 60}, {56, 60}, {56, 60}}, {{"flame", 1, 4}}},
        {"fx_faerie", F::Effect, 96, 96, 64, 128, {{28, 36}, {28, 36}, {28, 36}, {28, 36}, {28, 36}, {28, 36}}, {{"flutter", 1, 6}}},
        {"fx_gsplode", F::Effect, 96, 96, 64, 128, {{28, 20}, {40, 24}, {52, 32}, {60, 36}}, {{"splash", 1, 4}}},
        {"fx_hit", F::Effect, 96, 96, 64, 64, {{20, 20}, {28, 28}, {28, 28}}, {{"spark", 1, 3}}},
        {"fx_icespike", F::Effect, 96, 96, 128, 128, {{16, 24}, {20, 28}, {24, 32}, {28, 36}, {32, 40}, {36, 44}, {40, 48}}, {{"burst", 1, 7}}},
        {"fx_permafrost", F::Effect, 96, 96, 256, 256,
         {{24, 32}, {32, 40}, {44, 48}, {52, 56}, {60, 64}, {68, 72}, {68, 72}, {76, 76}, {80, 80}, {88, 88}},
         {{"burst", 1, 10}}, {{6, 7}}},
        {"fx_slash", F::Effect, 96, 96, 32, 64, {{8, 60}, {8, 44}, {8, 28}}, {{"streak", 1, 3}}},
        {"fx_splash", F::Effect, 96, 96, 0, 0, {{24, 16}, {32, 24}, {40, 28}, {48, 32}}, {{"puff", 1, 4}}},
        {"fx_splode", F::Effect, 96, 96, 128, 128, {{48, 48}, {64, 64}}, {{"burst", 1, 2}}},
        {"splode", F::Effect, 96, 96, 256, 256,
         {{32, 32}, {48, 48}, {64, 64}, {80, 80}, {32, 32}, {48, 48}, {64, 64}, {80, 80}},
         {{"green burst", 1, 4}, {"orange burst", 5, 8}}},
    };
    return list;
}

SheetPlan namedEffect(const EffectEntry& e) {
    SheetPlan p = effectPlan(e);
    std::string n = e.name;
    for (size_t i = 0; i < p.frames.size(); ++i) {
        int k = static_cast<int>(i) + 1;
        if (n == "fx_hit") p.frames[i].name = "hit" + std::to_string(k);
        // Bare numbers, "1" and not the "01" that twoDigits would give; frame lookup matches the
        // name exactly.
        if (n == "fx_slash" || n == "fx_splode") p.frames[i].name = std::to_string(k);
    }
    if (n == "break") p.frames[0].sourceX = 28, p.frames[0].sourceY = 32;
    return p;
}

// A tuft: three whole-cell frames, then the cut stub and a flying blade.
SheetPlan grassPlan() {
    PlanBuilder b("grass", F::Ambient, 32, 32);
    b.setImage(64, 128);
    // Each wholePicture call makes a picture of its own, so the three sways take three 32 x 32
    // rectangles. In 64 x 128 they stack at y 2, 36 and 70, and the stub and the blade share the
    // row at y 104.
    b.frame(b.wholePicture(), "sway", 1);
    b.frame(b.wholePicture(), "sway", 2);
    b.frame(b.wholePicture(), "sway", 3);
    b.newFrame({0, 12, 32, 16}, "cut", 1);
    b.newFrame({8, 12, 16, 12}, "clipping", 1);
    return b.finish();
}

}  // namespace

void addEffectPlans(PlanTable& t) {
    // The captured reference stays valid because effects() returns a static list.
    for (const EffectEntry& e : effects()) t.emplace_back(e.name, [&e] { return namedEffect(e); });
    t.emplace_back("grass", grassPlan);
}

}  // namespace game::sheets
