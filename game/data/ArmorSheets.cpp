/*
 * Turns a list of armor names into sheet plans that are built on demand. Registration stores only
 * a name and a closure; when the closure runs, the name alone decides the walk frames' sizes, and
 * two armors get extra poses after their walks. Those poses refer to earlier frames by number, so
 * the walks have to be added first.
 */
#include <cstdio>

#include "game/data/WalkLayout.h"

namespace game::sheets {
namespace {

const char* const kArmor[] = {
    "armor_adamandplatemail", "armor_adventurearmor", "armor_adventureclothes",
    "armor_apprenticesgarb", "armor_arcanumrobe", "armor_armorofni", "armor_assistantsgarment",
    "armor_bday", "armor_blackchain", "armor_blackharness", "armor_blackleather",
    "armor_blackloincloth", "armor_blackrobe", "armor_bocoboarmor", "armor_bonearmor",
    "armor_boss1", "armor_bovine", "armor_bracersofwrath", "armor_bronzearmor", "armor_brown",
    "armor_burlapsack", "armor_calvexshat", "armor_chainmail", "armor_darklordarmor",
    "armor_flaremark", "armor_foironarmor", "armor_fourleafclover", "armor_furrobe",
    "armor_greenleather", "armor_heroplate", "armor_holyrobe", "armor_ironarmor", "armor_leather",
    "armor_leathercloak", "armor_leatherharness", "armor_leatherpants", "armor_linencuirass",
    "armor_linenrobe", "armor_loincloth", "armor_loinclothofvara", "armor_magicshirt",
    "armor_metalslimearmor", "armor_mirrorarmor", "armor_musclebelt", "armor_nightstalker",
    "armor_nushide", "armor_oldrobe", "armor_oraclerobe", "armor_orcishbeads",
    "armor_orcishleather", "armor_paddedleather", "armor_paddedvest", "armor_platemail",
    "armor_quessalysangeljacket", "armor_rabbitsfoot", "armor_robeofdarkness", "armor_robeofomens",
    "armor_roguearmor", "armor_rubberarmor", "armor_safarioutfit", "armor_scalevest",
    "armor_sergeantsregalia", "armor_silkrobe", "armor_soiledloincloth", "armor_thunderplate",
    "armor_titanplate", "armor_tribal", "armor_vampirecape", "armor_warharness", "armor_warpaint",
    "armor_warrior", "armor_woodarmor",
};

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Rules run from general to particular and a later one overwrites an earlier one, so their order
// matters. The name's hash gives a starting size, words in the name adjust it, and exact names
// come last. Renaming an armor can therefore change its look.
WalkLook lookFor(const std::string& name) {
    unsigned h = nameHash(name);
    WalkLook l;
    const int widths[4] = {32, 32, 36, 40};
    const int heights[4] = {36, 40, 36, 44};
    // Different parts of the hash drive the three choices. With h = 45, 45 % 4 = 1 gives width 32,
    // 45 >> 3 = 5 is odd and gives side width 24, and 45 >> 5 = 1 gives height 40.
    l.downW = widths[h % 4];
    l.sideW = (h >> 3) % 2 ? 24 : 20;
    l.h = heights[(h >> 5) % 4];
    // Silhouettes follow the kind of garment.
    if (has(name, "robe") || has(name, "garb") || has(name, "garment")) l.downW = 36, l.h = 40;
    if (has(name, "plate") || has(name, "boss1") || has(name, "titan")) l.downW = 40, l.h = 44;
    // Only the front width changes here; a cape or cloak keeps the height chosen by the hash.
    if (has(name, "cape") || has(name, "cloak")) l.downW = 40;
    if (has(name, "loincloth") || has(name, "belt") || has(name, "warpaint") ||
        has(name, "tribal") || has(name, "beads") || has(name, "foot") || has(name, "clover"))
        l.downW = 32, l.h = 36;
    if (has(name, "hat")) l.h = 48;
    // Replaces the whole look with the defaults, hashed sizes included, so it must stay below the
    // hash and the word rules.
    if (name == "armor_chainmail") l = WalkLook{};
    if (name == "armor_bday") l.downW = 32, l.sideW = 20, l.h = 32;
    if (name == "armor_robeofdarkness") l.standBottom = 68;
    if (name == "armor_boss1") l.ownDown3 = true;
    if (name == "armor_quessalysangeljacket" || name == "armor_nightstalker" ||
        name == "armor_sergeantsregalia")
        l.ownLeftFrames = {9, 10, 11, 12};
    if (name == "armor_ironarmor") l.ownLeftFrames = {10};
    return l;
}

// The walks take frames 1 to 16, so these poses start at 17 and a repeat uses up a number as well.
// That makes "look up" 2 and 3 frames 25 and 26, the ones repeated below; a pose inserted before
// them would shift both numbers. Top plus height is 64 in each new box, which keeps the lower edge
// level while the figure changes height.
void addBdayPoses(PlanBuilder& b) {
    b.newFrame({36, 40, 24, 24}, "get up", 1);
    b.newFrame({36, 36, 24, 28}, "get up", 2);
    b.newFrame({32, 32, 32, 32}, "get up", 3);
    b.repeatFrame(1, "get up", 4);
    b.newFrame({32, 32, 32, 32}, "get up", 5);
    b.newFrame({32, 32, 32, 32}, "get up", 6);  // "Rub" 1
    b.newFrame({32, 32, 32, 32}, "get up", 7);  // "Rub" 2
    b.repeatFrame(1, "look up", 1);
    b.newFrame({32, 32, 32, 32}, "look up", 2);
    b.newFrame({32, 28, 32, 36}, "look up", 3);
    b.repeatFrame(26, "look up", 4);
    b.repeatFrame(25, "look back", 1);
    b.repeatFrame(1, "look back", 2);
}

// The cast begins and ends on walk frame 1, so it joins the standing pose at both ends. The lower
// edge stays at 68 through step 6 while the picture grows upward, and drops to 72 in step 7.
void addBossCast(PlanBuilder& b) {
    b.repeatFrame(1, "cast", 1);
    b.newFrame({28, 24, 40, 44}, "cast", 2);
    b.newFrame({28, 20, 40, 48}, "cast", 3);
    b.newFrame({24, 16, 44, 52}, "cast", 4);
    b.newFrame({24, 8, 48, 60}, "cast", 5);
    b.newFrame({20, 4, 56, 64}, "cast", 6);
    b.newFrame({24, 12, 48, 60}, "cast", 7);
    b.repeatFrame(1, "cast", 8);
}

SheetPlan armorPlan(const std::string& name) {
    PlanBuilder b(name, SheetFamily::Armor, 96, 96);
    addWalks(b, lookFor(name));
    if (name == "armor_bday") addBdayPoses(b);
    if (name == "armor_boss1") addBossCast(b);
    b.nameFrames([](int i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Armor - 01- %02d", i);
        return std::string(buf);
    });
    return b.finish();
}

}  // namespace

void addArmorPlans(PlanTable& t) {
    for (const char* n : kArmor) {
        std::string name = n;
        // The closure keeps its own copy of the name because it runs long after this loop has
        // ended.
        t.emplace_back(name, [name] { return armorPlan(name); });
    }
}

}  // namespace game::sheets
