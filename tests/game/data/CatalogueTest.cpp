/*
 * Checks the catalogue of sprite sets that LoadAnim builds: its size and order, the frames its
 * sequences use, and the item names that lead to its sets. Open() turns the set definitions into
 * sets, each with an image sheet and named sequences. The look lists then map an item's name to a
 * set's base name, and the worn looks ask bound callbacks for that item name. LoadAnim is shared
 * by the whole program, so each test opens it afresh and resets it afterwards. The totals are
 * fixed, so adding a set, a sequence or a look means changing the numbers here.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/anim/LoadAnim.h"
#include "game/anim/LookLists.h"
#include "game/data/SheetDescriptor.h"

using game::LoadAnim;
using game::SetGroup;
using game::SpriteSet;

namespace {

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // Open() builds nothing when the catalogue is already open, so an earlier user's sets have
        // to be cleared first.
        LoadAnim.reset();
        LoadAnim.Open();
    }
    void TearDown() override { LoadAnim.reset(); }

    // A name with no set throws, so the test fails with that name in the message and no null
    // pointer is followed. The reference comes from the catalogue, so don't hold it across a
    // reset.
    static const SpriteSet& set(const std::string& base) {
        const SpriteSet* s = LoadAnim.find(base);
        if (!s) throw std::runtime_error("no set " + base);
        return *s;
    }
    static std::string firstSequence(const std::string& base) { return set(base).sequences.front().name; }
};

// Positions in a sequence count from 1. Every position is looked at, not just the last, because a
// frame list may run downwards: "Reverse" of monster_zuro starts at frame 38 and ends at 27.
int highestFrame(const game::SpriteSequence& s) {
    int top = 0;
    for (int i = 1; i <= s.frameCount(); ++i) top = std::max(top, s.sheetFrame(i));
    return top;
}

}  // namespace

TEST_F(Catalogue, OpenBuildsTheTileSheetAndEverySetInOrder) {
    ASSERT_NE(game::Tess1Info, nullptr);
    ASSERT_NE(game::Tess1Sheet, nullptr);
    EXPECT_EQ(game::Tess1Sheet->frameCount(), 42);
    EXPECT_EQ(game::Tess1Sheet->imagePath(), "GFX/Tiles/tess_1.png");
    EXPECT_EQ(game::sheetInfo, nullptr);

    const auto& sets = LoadAnim.sets();
    ASSERT_EQ(sets.size(), 229u);
    int sequences = 0;
    for (const SpriteSet* s : sets) sequences += static_cast<int>(s->sequences.size());
    EXPECT_EQ(sequences, 570);

    // Sets and sequences per group, in build order.
    std::vector<std::tuple<SetGroup, int, int>> groups;
    for (const game::SetDefinition& d : game::setDefinitions()) {
        // A new entry starts whenever the group changes, so a group whose definitions are not all
        // side by side would appear twice and fail the comparison.
        if (groups.empty() || std::get<0>(groups.back()) != d.group) groups.emplace_back(d.group, 0, 0);
        ++std::get<1>(groups.back());
        std::get<2>(groups.back()) += static_cast<int>(d.sequences.size());
    }
    const std::vector<std::tuple<SetGroup, int, int>> want = {
        {SetGroup::Armor, 72, 292},      {SetGroup::Shield, 30, 30}, {SetGroup::Weapon, 63, 126},
        {SetGroup::Monster, 25, 64},     {SetGroup::SkillEffect, 24, 27},
        {SetGroup::Ambient, 2, 2},       {SetGroup::Character, 5, 20}, {SetGroup::Effect, 8, 9}};
    // The rows add up to the totals above: 229 sets and 570 sequences.
    EXPECT_EQ(groups, want);
    EXPECT_EQ(sets.front()->name, "armor_bday");
    EXPECT_EQ(sets.back()->name, "fx_permafrost");

    // The ambient sets go by their own names only.
    EXPECT_EQ(set("fx_campfire").sheet->imagePath(), "GFX/Fx/campfire.png");
    EXPECT_EQ(set("fx_grass").sheet->imagePath(), "GFX/Fx/grass.png");
    EXPECT_EQ(LoadAnim.find("campfire"), nullptr);
    EXPECT_EQ(LoadAnim.find("grass"), nullptr);
    EXPECT_EQ(LoadAnim.find("weapon_iron"), nullptr);
    EXPECT_EQ(LoadAnim.find("fx_water"), nullptr);

    // Opening again builds nothing new: the same sheets stay.
    auto sheet = set("monster_slime").sheet;
    LoadAnim.Open();
    EXPECT_EQ(set("monster_slime").sheet, sheet);
}

TEST_F(Catalogue, EverySequenceStaysInsideItsSheet) {
    // Sheets whose last frames no sequence shows.
    const std::map<std::string, int> shortOfTheEnd = {
        {"monster_zuro", 38}, {"skill_wave", 7}, {"fx_grass", 4}, {"armor_bday", 27}};
    for (const SpriteSet* s : LoadAnim.sets()) {
        const game::SheetDescriptor* d = game::DATA::load(s->descriptor);
        ASSERT_NE(d, nullptr) << s->name;
        EXPECT_EQ(s->sheet->imagePath(), d->imagePath()) << s->name;
        int frames = s->sheet->frameCount();
        // The built sheet must have as many frames as its descriptor lists; the sequence checks
        // below rely on that count.
        ASSERT_EQ(frames, static_cast<int>(d->getSheet().frames.size())) << s->name;
        // Each frame's right and bottom edges must lie within the content size the descriptor
        // gives for the image.
        for (const auto& r : s->sheet->frames()) {
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.w, d->getSheet().sheetContentWidth) << s->name;
            EXPECT_LE(r.y + r.h, d->getSheet().sheetContentHeight) << s->name;
        }
        ASSERT_FALSE(s->sequences.empty()) << s->name;
        std::set<std::string> names;
        int top = 0;
        for (const auto& q : s->sequences) {
            // Sequences are fetched by name, so a name used twice in one set would make that
            // lookup ambiguous. The insert reports false for a repeat.
            EXPECT_TRUE(names.insert(q.name).second) << s->name << " repeats " << q.name;
            EXPECT_GE(q.sheetFrame(1), 1) << s->name << " " << q.name;
            EXPECT_LE(highestFrame(q), frames) << s->name << " " << q.name;
            top = std::max(top, highestFrame(q));
        }
        auto it = shortOfTheEnd.find(s->name);
        // The highest frame used must be the sheet's last, unless the set is listed above. For
        // skill_wave, "Ready" starts at 1 and has 7 frames, so 7 is expected. A sequence cut short
        // by mistake shows up here even though it stays inside the sheet.
        EXPECT_EQ(top, it == shortOfTheEnd.end() ? frames : it->second) << s->name;
    }
}

TEST_F(Catalogue, SetsStartOnTheirNamedFirstSequence) {
    for (const game::SetDefinition& d : game::setDefinitions()) {
        // "Ready" is the rule and the lines below pick out the exceptions: armor, characters and
        // monster_zuro begin with "WalkDown", splode with "Green".
        std::string want = "Ready";
        if (d.group == SetGroup::Armor || d.group == SetGroup::Character || d.base == "monster_zuro")
            want = "WalkDown";
        if (d.base == "splode") want = "Green";
        EXPECT_EQ(firstSequence(d.base), want) << d.base;
        // The other monsters have "Ready2" as their second sequence; at(1) throws if a set has
        // just one.
        if (d.group == SetGroup::Monster && d.base != "monster_dovuz" && d.base != "monster_rasteslime" &&
            d.base != "monster_krystal" && d.base != "monster_zuro") {
            EXPECT_EQ(set(d.base).sequences.at(1).name, "Ready2") << d.base;
        }
    }
    // The one frame-list sequence runs the transformation backwards.
    const auto* reverse = set("monster_zuro").sequence("Reverse");
    ASSERT_NE(reverse, nullptr);
    // Frames 38 down to 27, both ends included, make 12.
    EXPECT_EQ(reverse->frameCount(), 12);
    EXPECT_EQ(reverse->sheetFrame(1), 38);
    EXPECT_EQ(reverse->sheetFrame(12), 27);
    EXPECT_EQ(reverse->loopDirection, engine::LoopDirection::Bounce);

    struct Row {
        const char* set;
        const char* seq;
        // A sequence covers the frames from start to start + count - 1: "GetUp" of armor_bday runs
        // from 17 to 23, and "Rub" reuses the last two, 22 and 23.
        int start, count, time, loops;
    };
    const Row rows[] = {
        {"armor_bday", "GetUp", 17, 7, 1000, 1},  {"armor_bday", "Rub", 22, 2, 500, 0},
        {"armor_boss1", "SetAbility", 17, 8, 900, 1}, {"weapon_firescepter", "Attack", 6, 3, 149, 1},
        {"weapon_ragethebloodletter", "Ready", 1, 4, 500, 0},
        {"weapon_swordofthespirit", "Ready", 1, 4, 300, 0}, {"weapon_longsword", "Attack", 5, 4, 149, 1},
        {"shield_wood", "Ready", 1, 4, 500, 0},   {"monster_krystal", "Cast", 9, 2, 200, 1},
        {"monster_bat", "Ready2", 3, 2, 200, 0},  {"skill_rage", "Debuff2", 9, 5, 400, 1},
        {"skill_wave", "Ready", 1, 7, 400, 2},    {"skin_dud", "Ready Wind", 28, 3, 700, 0},
        {"fx_grass", "Ready", 1, 4, 400, 1},
    };
    for (const Row& r : rows) {
        const auto* q = set(r.set).sequence(r.seq);
        ASSERT_NE(q, nullptr) << r.set << " " << r.seq;
        EXPECT_EQ(std::make_tuple(q->start, q->count, int(q->time), q->loopCount),
                  std::make_tuple(r.start, r.count, r.time, r.loops))
            << r.set << " " << r.seq;
    }
    // Armor sets don't all have the same sequences: armor_boss1 has "SetAbility" and this one does
    // not. Code that asks for a sequence by name must be ready for null.
    EXPECT_EQ(set("armor_chainmail").sequence("Ready"), nullptr);
    EXPECT_EQ(set("armor_chainmail").sequence("SetAbility"), nullptr);
}

TEST_F(Catalogue, LooksFindTheirSetsByExactName) {
    // A failed lookup becomes "-", so hits and misses fit in one table of strings.
    auto weapon = [](const char* n) { auto* s = LoadAnim.TargetWeaponLoad(n); return s ? s->name : "-"; };
    auto shield = [](const char* n) { auto* s = LoadAnim.TargetShieldLoad(n); return s ? s->name : "-"; };
    auto armor = [](const char* n) { auto* s = LoadAnim.TargetArmorLoad(n); return s ? s->name : "-"; };
    auto icon = [](const char* n) { return LoadAnim.ArmorStatic(n).value_or("-"); };
    // The item's name has to match to the letter: a different case, a space at the end or the
    // set's own name finds nothing. The base can't be worked out from the item's name either, as
    // Flame Shield leads to shield_fireshield. Icons have a list of their own, where Adventure
    // Clothes has the file armor_treasurehunter.png while its set is armor_adventureclothes.
    const std::pair<std::string, std::string> rows[] = {
        {weapon("Flimsy Sword"), "weapon_flimsy"},
        {weapon("Holy Scepter"), "weapon_holystaff"},
        {weapon("Long Sword"), "weapon_longsword"},
        {weapon("Rage, The Bloodletter"), "weapon_ragethebloodletter"},
        {weapon("Magi's End"), "weapon_magisend"},
        {weapon("long sword"), "-"},
        {weapon("Long Sword "), "-"},
        {weapon("LongSword"), "-"},
        {weapon("wood sword"), "-"},
        {weapon("weapon_longsword"), "-"},
        {shield("Flame Shield"), "shield_fireshield"},
        {shield("Titan's Bulwark"), "shield_titansbulwark"},
        {shield("None"), "-"},
        {armor("Dovuz's Defense"), "armor_boss1"},
        {armor("Dud"), "skin_dud"},
        {armor("Bday"), "armor_bday"},
        {armor("Wood Sword"), "-"},
        {armor("Brown Shirt"), "armor_brown"},
        {armor("Adventure Clothes"), "armor_adventureclothes"},
        {icon("Adventure Clothes"), "GFX/Items/armor_treasurehunter.png"},
        {icon("Leather Armor"), "GFX/Items/armor_leather.png"},
        {icon("Dovuz's Defense"), "GFX/Items/armor_boss1.png"},
        {icon("Chain Mail"), "GFX/Items/armor_chainmail.png"},
        {icon("Dud"), "-"},
        {icon("Bday"), "-"},
        {icon("Long Sword"), "-"},
    };
    for (const auto& [got, want] : rows) EXPECT_EQ(got, want);

    // Every equipment set is reached by exactly one look, and every look reaches a set.
    std::map<std::string, int> reached;
    for (auto f : {game::LookFamily::Weapon, game::LookFamily::Shield, game::LookFamily::Armor})
        for (const game::LookRow& r : game::lookRows(f)) {
            EXPECT_NE(LoadAnim.find(r.base), nullptr) << r.name;
            ++reached[r.base];
        }
    EXPECT_EQ(game::lookRows(game::LookFamily::Weapon).size(), 63u);
    EXPECT_EQ(game::lookRows(game::LookFamily::Shield).size(), 30u);
    // One more than the 72 armor sets, because the Dud look leads to skin_dud, which is counted by
    // itself below. The icon list is two shorter, with no entry for Dud or Bday.
    EXPECT_EQ(game::lookRows(game::LookFamily::Armor).size(), 73u);
    EXPECT_EQ(game::armorIconRows().size(), 71u);
    for (const game::SetDefinition& d : game::setDefinitions())
        if (d.group == SetGroup::Armor || d.group == SetGroup::Shield || d.group == SetGroup::Weapon) {
            // A base that no look names is created here with the count 0, so the check fails for
            // it just as it does for a base named twice.
            EXPECT_EQ(reached[d.base], 1) << d.base;
        }
    EXPECT_EQ(reached["skin_dud"], 1);

    // The lookups hand out the registered set itself.
    EXPECT_EQ(LoadAnim.TargetArmorLoad("Chain Mail"), LoadAnim.find("armor_chainmail"));
}

TEST_F(Catalogue, WornLooksFollowThePlayerRecord) {
    EXPECT_EQ(LoadAnim.ArmorSpriteLoad(), nullptr);  // nothing bound yet
    std::string weapon = "Wood Sword", armor = "Bday";
    // The callbacks are called at each lookup, so changing the two strings below changes the
    // answers without binding again. They refer to locals of this test, which must live as long as
    // the binding is used.
    LoadAnim.bindWornLooks({[&] { return weapon; }, [] { return std::string("None"); }, [&] { return armor; }});
    EXPECT_EQ(LoadAnim.WeaponSpriteLoad()->name, "weapon_wood");
    // "None" is in no shield list, so an empty shield hand gives null and not a set.
    EXPECT_EQ(LoadAnim.ShieldSpriteLoad(), nullptr);
    EXPECT_EQ(LoadAnim.ArmorSpriteLoad()->name, "armor_bday");
    weapon = "Hero Sword";
    armor = "Dud";
    EXPECT_EQ(LoadAnim.WeaponSpriteLoad()->name, "weapon_herosword");
    EXPECT_EQ(LoadAnim.ArmorSpriteLoad()->name, "skin_dud");

    // Before Open no set exists, so even a bound look answers nothing.
    LoadAnim.reset();
    EXPECT_EQ(LoadAnim.TargetArmorLoad("Chain Mail"), nullptr);
    EXPECT_EQ(game::Tess1Sheet, nullptr);
}
