/*
 * Converts an effect's table entry into a sheet plan, giving every frame a centred picture or a
 * repeat of an earlier one.
 */
#include "game/data/EffectLayout.h"

#include <map>

namespace game::sheets {

// With runs 1-4 and 5-8, frame 6 is step 2 of the second. A frame outside all runs counts from the
// first run, so runs must not be empty.
std::pair<const char*, int> effectRunOf(const EffectEntry& e, int frame) {
    const EffectRun* run = &e.runs.front();
    for (const EffectRun& r : e.runs)
        if (frame >= r.first && frame <= r.last) run = &r;
    return {run->group, frame - run->first + 1};
}

SheetPlan effectPlan(const EffectEntry& e) {
    PlanBuilder b(e.name, e.family, e.cellW, e.cellH);
    b.setImage(e.imageW, e.imageH);
    std::map<int, int> firstOf;
    // A group {3, 7, 9} makes frames 7 and 9 repeat 3.
    for (const auto& group : e.same)
        for (size_t i = 1; i < group.size(); ++i) firstOf[group[i]] = group[0];
    for (int f = 1; f <= e.frames(); ++f) {
        auto [group, step] = effectRunOf(e, f);
        auto rep = firstOf.find(f);
        if (rep != firstOf.end()) {
            b.repeatFrame(rep->second, group, step);
            continue;
        }
        const PictureSize& p = e.pictures[static_cast<size_t>(f - 1)];
        b.newFrame(middleBox(p.w, p.h, e.cellW, e.cellH), group, step);
    }
    return b.finish();
}

}  // namespace game::sheets
