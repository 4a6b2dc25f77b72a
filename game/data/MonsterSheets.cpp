/*
 * Plans the monster sheets from one table row per monster. monsterPlan walks the frame numbers in
 * order, finds the run each one belongs to, and either repeats an earlier frame's picture or draws
 * a new box whose size varies slightly from its neighbours. The names from monsterNames are put on
 * once all the frames exist. The rows live in a static list that the registered callables refer
 * to, and a plan is built only when its callable runs.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "game/data/SheetPlan.h"

namespace game::sheets {
namespace {

// An animation's frame range, 1-based with both ends included. The step within the group is
// counted from first.
struct Run {
    const char* group;
    int first, last;
};

struct MonsterEntry {
    const char* name;
    int frames;
    int w, h;                            // the figure's usual picture size
    std::vector<Run> runs;               // what each frame range shows
    // The first number in each group is the frame that gets drawn and has to be the lowest,
    // because repeatFrame can only copy a frame that has already been added.
    std::vector<std::vector<int>> same;  // frames that show one picture
    int cell = 96;
    int bottom = 64;  // lowest row of the figure in the cell
};

const std::vector<MonsterEntry>& monsters() {
    static const std::vector<MonsterEntry> list = {
        {"monster_zuro", 39, 64, 72,
         {{"walk down", 1, 4}, {"cast", 5, 9}, {"attack", 10, 14}, {"cast2", 15, 26},
          {"transform", 27, 38}, {"large form", 39, 39}},
         {{1, 3, 10, 15, 26}, {6, 12}, {21, 22}}, 96, 84},
        {"monster_bat", 4, 32, 24, {{"idle", 1, 2}, {"move right", 3, 4}}, {}, 96, 56},
        {"monster_bigslime", 4, 40, 32, {{"idle", 1, 2}, {"move right", 3, 4}}, {}},
        {"monster_elemental_frost", 8, 40, 48, {{"idle", 1, 3}, {"attack", 4, 8}}, {}},
        {"monster_flyskull", 3, 28, 28, {{"idle", 1, 3}}, {}, 96, 56},
        {"monster_guardian", 2, 44, 56, {{"idle", 1, 2}}, {}, 96, 72},
        {"monster_homalice", 2, 32, 44, {{"idle", 1, 2}}, {}},
        {"monster_imp", 2, 28, 36, {{"idle", 1, 2}}, {}},
        {"monster_imp_mage", 2, 28, 40, {{"idle", 1, 2}}, {}},
        {"monster_krystal", 18, 60, 64,
         {{"ready", 1, 1}, {"unused", 2, 4}, {"cast3", 5, 8}, {"cast", 9, 10}, {"cast2", 11, 14},
          {"yawn", 15, 18}},
         {{1, 3, 5}, {12, 14}, {16, 18}}, 96, 80},
        {"monster_muncher", 3, 40, 36, {{"idle", 1, 3}}, {}},
        {"monster_orc", 2, 36, 48, {{"idle", 1, 2}}, {}, 96, 68},
        {"monster_orc_mage", 2, 36, 48, {{"idle", 1, 2}}, {}, 96, 68},
        {"monster_orc_priest", 2, 36, 48, {{"idle", 1, 2}}, {}, 96, 68},
        {"monster_dovuz", 4, 56, 72, {{"ready", 1, 1}, {"cast", 2, 2}, {"surprise", 3, 4}}, {},
         96, 84},
        {"monster_rasteslime", 9, 152, 124, {{"pulse", 1, 5}, {"suck", 6, 9}},
         {{1, 5, 6}, {2, 4}}, 250, 180},
        {"monster_redeye", 4, 32, 32, {{"idle", 1, 4}}, {{2, 4}}, 96, 60},
        {"monster_skeleton", 7, 28, 44, {{"idle", 1, 2}, {"bone", 3, 7}}, {{1, 7}}, 96, 68},
        {"monster_skeleton_knight", 5, 32, 48, {{"idle", 1, 2}, {"attack", 3, 5}}, {}, 96, 68},
        {"monster_skeleton_mage", 2, 28, 44, {{"idle", 1, 2}}, {}, 96, 68},
        {"monster_slime", 2, 24, 16, {{"idle", 1, 2}}, {}},
        {"monster_slime_cold", 2, 24, 16, {{"idle", 1, 2}}, {}},
        {"monster_slime_frost", 4, 32, 24, {{"idle", 1, 2}, {"move right", 3, 4}}, {}},
        {"monster_spider", 2, 36, 24, {{"idle", 1, 2}}, {}},
        {"monster_spider_widow", 2, 40, 28, {{"idle", 1, 2}}, {}},
    };
    return list;
}

std::vector<std::string> monsterNames(const MonsterEntry& m) {
    std::string n = m.name;
    std::vector<std::string> out;
    for (int i = 1; i <= m.frames; ++i) {
        // Numbering differs by sheet: the frost elemental and the skeleton knight count on across
        // their folders (the knight's frame 3 is "B - Attack/03"), while rasteslime starts again,
        // so its frame 6 is "suck/s01".
        if (n == "monster_imp_mage") out.push_back(std::to_string(i));
        else if (n == "monster_imp") out.push_back(i == 1 ? "imp" : "imp" + std::to_string(i));
        else if (n == "monster_elemental_frost")
            out.push_back((i <= 3 ? "A - Ready/" : "B - Cast/") + twoDigits(i));
        else if (n == "monster_skeleton_knight")
            out.push_back((i <= 2 ? "A - Ready/" : "B - Attack/") + twoDigits(i));
        else if (n == "monster_rasteslime")
            out.push_back(i <= 5 ? twoDigits(i) : "suck/s" + twoDigits(i - 5));
        else out.push_back(twoDigits(i));
    }
    return out;
}

SheetPlan monsterPlan(const MonsterEntry& m) {
    PlanBuilder b(m.name, SheetFamily::Monster, m.cell, m.cell);
    std::map<int, int> firstOf;  // frame -> earlier frame with the same picture
    for (const auto& group : m.same)
        for (size_t i = 1; i < group.size(); ++i) firstOf[group[i]] = group[0];
    int distinct = 0;
    for (int f = 1; f <= m.frames; ++f) {
        // A frame that no run covers falls back to the first run. If runs overlapped, the later
        // one would win.
        const Run* run = &m.runs.front();
        for (const Run& r : m.runs)
            if (f >= r.first && f <= r.last) run = &r;
        int step = f - run->first + 1;
        auto rep = firstOf.find(f);
        if (rep != firstOf.end()) {
            // The picture comes from the earlier frame but the group and step are this frame's
            // own: monster_zuro's frame 12 shows frame 6's picture as attack step 3.
            b.repeatFrame(rep->second, run->group, step);
            continue;
        }
        if (std::string(m.name) == "monster_zuro" && f == 39) {
            // Frames record the cell size when they are added, so the 38 before this one keep 96 x
            // 96. The new size would hold for any frame added afterwards; this is the last.
            b.setCell(200, 200);  // the grown form needs a bigger cell
            b.newFrame({56, 44, 88, 112}, run->group, step);
            continue;
        }
        // Breathing and striding: each new picture differs a little from the last.
        int k = distinct++;
        // Width alternates with each new picture and height with each pair, but only for figures
        // at least 40 tall. For a 32 x 48 figure the sizes run 32 x 48, 36 x 48, 32 x 52, 36 x 52
        // before any widening. Steps of 4 keep the boxes on the 4-pixel grid.
        int w = m.w + 4 * (k % 2);
        int h = m.h + 4 * ((k / 2) % 2) * (m.h >= 40 ? 1 : 0);
        // Whole names are compared, so "cast2" and "cast3" are not widened.
        if (std::string(run->group) == "attack" || std::string(run->group) == "cast" ||
            std::string(run->group) == "suck")
            w += 8;
        b.newFrame(centredBox(w, h, m.cell / 2, m.bottom, m.cell, m.cell), run->group, step);
    }
    b.nameFrames(monsterNames(m));
    return b.finish();
}

}  // namespace

void addMonsterPlans(PlanTable& t) {
    for (const MonsterEntry& m : monsters()) t.emplace_back(m.name, [&m] { return monsterPlan(m); });
}

}  // namespace game::sheets
