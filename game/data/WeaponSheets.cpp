/*
 * Plans the weapon sheets, eight frames each: four "ready", then four "swing". addWeaponPlans adds
 * a name and a closure for each table entry, and the closure runs weaponPlan when it is called.
 * weaponPlan reads the pattern letter by letter, starts from the size readySize gives, varies it
 * for each new letter and has gripBox place the result. Repeated letters reuse their picture, and
 * the frames are named at the end, once all eight exist.
 */
#include <algorithm>
#include <map>
#include <set>

#include "game/data/SheetPlan.h"

namespace game::sheets {
namespace {

// Every weapon in catalogue order, with its picture pattern: one letter per frame
// (1-4 ready, 5-8 swing); equal letters share a picture, '-' is an empty frame.
struct WeaponEntry {
    const char* name;
    const char* pattern;
};

const WeaponEntry kWeapons[] = {
    {"weapon_axe", "AAAAAAAA"}, {"weapon_blackenedblade", "ABCBDDDD"},
    {"weapon_blackstaff", "ABCBDDDD"}, {"weapon_blaze", "AAAABBBB"},
    {"weapon_blessedblade", "AAAABCDE"}, {"weapon_bolas", "AAAA----"},
    {"weapon_boneshiv", "AAAAAAAA"}, {"weapon_bustersword", "AAAAAAAA"},
    {"weapon_claymore", "AAAAAAAA"}, {"weapon_coldsteel", "ABCBDEED"},
    {"weapon_dagger", "AAAABBBB"}, {"weapon_darklordsblade", "AAAABBBB"},
    {"weapon_dualblade", "AAAABCDE"}, {"weapon_fang", "AAAABBBB"},
    {"weapon_femur", "AAAABBBB"}, {"weapon_firescepter", "ABCDEFGH"},
    {"weapon_firesteel", "ABCBDEED"}, {"weapon_firestorm", "ABCDABCD"},
    {"weapon_flashingsteel", "ABCADEED"}, {"weapon_flimsy", "AAAAAAAA"},
    {"weapon_frostsaber", "ABCBDDDD"}, {"weapon_glacialblade", "AAAABBBB"},
    {"weapon_glacialscepter", "ABCBDDDD"}, {"weapon_gladius", "AAAAAAAA"},
    {"weapon_goldenaxe", "AAAABBBB"}, {"weapon_gravhammer", "ABCDEEEE"},
    {"weapon_hastestaff", "AAAAAAAA"}, {"weapon_heavyaxe", "AAAAAAAA"},
    {"weapon_heavysword", "AAAAAAAA"}, {"weapon_herodagger", "AAAABBBB"},
    {"weapon_herostave", "AAAABBBB"}, {"weapon_herosword", "AAAABBBB"},
    {"weapon_hiddenblade", "----AAAA"}, {"weapon_holystaff", "ABCBDDDD"},
    {"weapon_knife", "AAAAAAAA"}, {"weapon_kris", "AAAABBBB"},
    {"weapon_lightningedge", "ABCDEFGF"}, {"weapon_longsword", "AAAAAAAA"},
    {"weapon_magestaff", "ABCBDDDD"}, {"weapon_magisend", "ABCBDDDD"},
    {"weapon_metalslimesword", "AAAAAAAA"}, {"weapon_misericorde", "AAAABBBB"},
    {"weapon_nightblade", "ABCBDDDD"}, {"weapon_pellidorsstaff", "AAAAAAAA"},
    {"weapon_piercinglight", "ABCBDEFE"}, {"weapon_poisonsword", "AAAABBBB"},
    {"weapon_protectionstave", "AAAABBBB"}, {"weapon_ragethebloodletter", "AAAABCDE"},
    {"weapon_saber", "AAAABBBB"}, {"weapon_shiv", "AAAABBBB"},
    {"weapon_slowstaff", "AAAABBBB"}, {"weapon_spellblade", "ABCBDDDD"},
    {"weapon_staff", "AAAABBBB"}, {"weapon_stiletto", "AAAABBBB"},
    {"weapon_swordoflight", "ABCBDDDD"}, {"weapon_swordofthespirit", "ABCDEEEE"},
    {"weapon_thechickening", "AAAAABCB"}, {"weapon_thunderstaff", "ABCDEFGF"},
    {"weapon_volcanicshard", "ABCBDDDD"}, {"weapon_vorthelsaxe", "AAAABBBB"},
    {"weapon_whiteblade", "AAAABBBB"}, {"weapon_wood", "AAAABBBB"},
    {"weapon_ystranesstaff", "ABCBABCB"},
    // In the folder, loaded by nothing.
    {"weapon_iron", "AAAAABBA"},
};

// Sheets whose frames are named by number alone, with no "A - Ready/" or "B - Swing/" in front.
const std::set<std::string> kNumberNamed = {
    "weapon_axe", "weapon_blaze", "weapon_femur", "weapon_firescepter", "weapon_firestorm",
    "weapon_flimsy", "weapon_glacialblade", "weapon_gladius", "weapon_heavyaxe", "weapon_knife",
    "weapon_longsword", "weapon_swordofthespirit", "weapon_whiteblade", "weapon_ystranesstaff"};

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The sheets whose image size is known by name; every weapon image stays within
// 128 x 128, so the eight pictures of the fire scepter keep to a 40 x 40 slot each.
struct ImageSize {
    const char* name;
    int w, h;
};
const ImageSize kImages[] = {
    {"weapon_knife", 16, 16}, {"weapon_heavyaxe", 64, 32}, {"weapon_blackstaff", 128, 128},
    {"weapon_holystaff", 128, 128}, {"weapon_longsword", 32, 32}, {"weapon_bolas", 32, 32},
    {"weapon_hiddenblade", 32, 32}, {"weapon_firescepter", 128, 128},
};
constexpr int kFireScepterSlot = 40;

// The carried picture's size by the kind of weapon.
Box readySize(const std::string& n) {
    // The first match wins, so the order matters: blackstaff must be tested before the general
    // staff test, and heavyaxe before axe, which its name also contains. Only w and h of the
    // result are used.
    if (n == "weapon_knife") return {0, 0, 12, 12};
    if (n == "weapon_longsword") return {0, 0, 20, 20};
    if (n == "weapon_bolas") return {0, 0, 20, 20};
    if (n == "weapon_blackstaff" || n == "weapon_holystaff") return {0, 0, 48, 52};
    if (has(n, "dagger") || has(n, "shiv") || has(n, "stiletto") || has(n, "kris") ||
        has(n, "misericorde") || has(n, "fang") || has(n, "hidden"))
        return {0, 0, 16, 16};
    if (has(n, "staff") || has(n, "stave") || has(n, "scepter") || has(n, "magisend"))
        return {0, 0, 36, 36};
    if (has(n, "heavyaxe")) return {0, 0, 32, 24};
    if (has(n, "axe") || has(n, "hammer") || has(n, "femur")) return {0, 0, 28, 28};
    if (has(n, "claymore") || has(n, "buster") || has(n, "heavysword") || has(n, "chickening"))
        return {0, 0, 32, 32};
    if (has(n, "flimsy") || has(n, "wood") || has(n, "gladius")) return {0, 0, 20, 20};
    return {0, 0, 24, 24};
}

// Pictures hang from a grip corner below and left of the cell's centre.
Box gripBox(int w, int h, int cornerX, int cornerY) {
    // With w at most 52 and h at most 60, the clamps below cannot pull the corner in past the
    // picture's size, so x never goes under 0 or y under 16.
    w = std::min(w, 52);
    h = std::min(h, 60);
    // The point (cx, cy) is the picture's bottom right corner. A 28 x 28 axe keeps the corner (40,
    // 56) and starts at (12, 28); a 52 x 60 staff pushes it to (52, 76) and starts at (0, 16).
    int cx = std::clamp(std::max(cornerX, w), 40, 52);
    int cy = std::clamp(std::max(cornerY, 16 + h), 56, 76);
    return {cx - w, cy - h, w, h};
}

SheetPlan weaponPlan(const std::string& name, const std::string& pattern) {
    PlanBuilder b(name, SheetFamily::Weapon, 96, 96);
    for (const ImageSize& i : kImages)
        if (name == i.name) b.setImage(i.w, i.h);
    Box base = readySize(name);
    int cornerX = 40, cornerY = 56;
    if (name == "weapon_bolas") cornerX = 44, cornerY = 60;
    std::map<char, int> pictureOf;
    int distinct = 0;
    for (int i = 0; i < 8; ++i) {
        const char* group = i < 4 ? "ready" : "swing";
        int step = i % 4 + 1;
        char c = pattern[i];
        // An empty frame takes its step but leaves distinct alone, so in "----AAAA" the A still
        // counts as picture 0 in the size cycle.
        if (c == '-') {
            b.emptyFrame(group, step);
            continue;
        }
        // A letter first met in the ready frames keeps that picture in the swing: "ABCDABCD" needs
        // four pictures, and none of them gets the swing's extra size.
        auto it = pictureOf.find(c);
        if (it != pictureOf.end()) {
            b.frame(it->second, group, step);
            continue;
        }
        // Each new picture differs a little in size so the loop reads as motion.
        int k = distinct++;
        // The added width and height run (0, 0), (4, 0), (0, 4), (4, 4), then start over at k = 4.
        int w = base.w + 4 * (k % 2);
        int h = base.h + 4 * ((k / 2) % 2);
        // weapon_hiddenblade has no ready picture, so its one swing picture stays at the carried
        // size of 16 x 16.
        if (i >= 4 && name != "weapon_hiddenblade") w += 4, h += 4;  // the swing's blur
        // This must follow the growth above: from a 36 x 36 base, frame 6 would otherwise reach 44
        // x 40 and overrun its slot.
        if (name == "weapon_firescepter") w = std::min(w, kFireScepterSlot), h = std::min(h, kFireScepterSlot);
        pictureOf[c] = b.newFrame(gripBox(w, h, cornerX, cornerY), group, step);
    }
    if (kNumberNamed.count(name)) {
        b.nameFrames([](int i) { return twoDigits(i); });
    } else if (name == "weapon_iron") {
        b.nameFrames([](int i) {
            // Swing numbers start again here, so frame 5 becomes "B - Swing/01", where the branch
            // below gives "B - Swing/05".
            return (i <= 4 ? "A - Ready/" : "B - Swing/") + twoDigits((i - 1) % 4 + 1);
        });
    } else {
        b.nameFrames([](int i) { return (i <= 4 ? "A - Ready/" : "B - Swing/") + twoDigits(i); });
    }
    return b.finish();
}

}  // namespace

void addWeaponPlans(PlanTable& t) {
    for (const WeaponEntry& e : kWeapons) {
        // The closure holds its own copies, so it can run after this loop has ended.
        std::string name = e.name, pattern = e.pattern;
        t.emplace_back(name, [name, pattern] { return weaponPlan(name, pattern); });
    }
}

}  // namespace game::sheets
