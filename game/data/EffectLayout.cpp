#include "game/data/EffectLayout.h"

#include <map>

namespace game::sheets {

std::pair<const char*, int> effectRunOf(const EffectEntry& e, int frame) {
    const EffectRun* run = &e.runs.front();
    for (const EffectRun& r : e.runs)
        if (frame >= r.first && frame <= r.last) run = &r;
    return {run->group, frame - run->first + 1};
}

SheetPlan effectPlan(const EffectEntry& e) {
    PlanBuilder b(e.name, e.family, e.cellW, e.cellH);
    std::map<int, int> firstOf;
    for (const auto& group : e.same)
        for (size_t i = 1; i < group.size(); ++i) firstOf[group[i]] = group[0];
    for (int f = 1; f <= e.frames; ++f) {
        auto [group, step] = effectRunOf(e, f);
        auto rep = firstOf.find(f);
        if (rep != firstOf.end()) {
            b.repeatFrame(rep->second, group, step);
            continue;
        }
        double t = e.frames > 1 ? double(f - 1) / (e.frames - 1) : 0.0;
        int w = near4(int(e.w0 + (e.w1 - e.w0) * t));
        int h = near4(int(e.h0 + (e.h1 - e.h0) * t));
        b.newFrame(middleBox(std::max(4, w), std::max(4, h), e.cellW, e.cellH), group, step);
    }
    return b.finish();
}

}  // namespace game::sheets
