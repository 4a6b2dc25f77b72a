// The shipped databases, checked whole: what the rest of the game relies on.
#include <algorithm>
#include <map>
#include <set>

#include "game/anim/LookLists.h"
#include "game/core/Compendium.h"
#include "game/data/SheetDescriptor.h"
#include "game/core/sound/SoundFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

// The looks the animation catalogue draws, from its own lists.
std::vector<std::string> looksOf(LookFamily f) {
    // The rows come back in table order, repeats included. The look test sorts them itself before
    // it compares.
    std::vector<std::string> names;
    for (const auto& row : lookRows(f)) names.push_back(row.name);
    return names;
}

bool isMonsterSheet(const std::string& base) {
    // rfind with position 0 matches only at the start, so this is a prefix test. The sheet is
    // loaded only when the prefix fits, and a name passes only if that load gives a sheet.
    return base.rfind("monster_", 0) == 0 && DATA::load(base) != nullptr;
}

// Names are compared letter for letter. "None" has to be in the set because a weapon must carry an
// OnHit even when it has no effect.
const std::set<std::string> kOnHit = {
    "None", "Lifesteal", "Melt Armor", "Feedback", "Root", "Freeze", "Curse", "Poison", "Slow", "Stagger",
    "Burn", "Deep Wounds", "Silence", "Holy", "Double Strike", "Impulse", "Blast", "Crush",
    "Chain Lightning"};
const std::set<std::string> kAmp = {"Strength", "Agility", "Intelligence"};
const std::set<std::string> kWeaponElements = {"Physical", "Fire", "Water", "Holy"};
// Armor may have any weapon element and, beyond those, "Iron" and "All". A weapon with either of
// these two fails the vocabulary test.
const std::set<std::string> kArmorElements = {"Physical", "Fire", "Water", "Holy", "Iron", "All"};
// A vector and not a set, because the stats of a piece are compared with it index by index: Hp
// must be entry 0 and Luk entry 5.
const std::vector<std::string> kStatOrder = {"Hp", "Str", "Def", "Agi", "Int", "Luk"};

std::set<std::string> soundTableNames() {
    std::set<std::string> s;
// The table macro calls the macro it is given once per row, so this collects the name column.
// Items refer to a sound by that name and not by its key.
#define DC_NAME(key, name, file) s.insert(name);
    DC_SOUND_TABLE(DC_NAME)
#undef DC_NAME
    return s;
}
std::set<std::string> systemSoundKeys() {
    std::set<std::string> s;
// #key turns the key itself into text. Monsters name their death sound by key, so their check
// needs this set and not the names above.
#define DC_KEY(key, file) s.insert(#key);
    DC_SYSTEM_SOUND(DC_KEY)
#undef DC_KEY
    return s;
}

// Whole tiers from 1 to 10: 3 passes, while 0, 2.5 and 107 do not. The range is tested first, so
// the cast to int only sees values that fit.
bool ordinaryTier(double t) { return t >= 1 && t <= 10 && t == static_cast<int>(t); }

// Stat points of a piece: every point of Str, Def, Agi, Int or Luk counts one,
// two Hp count one.
double statPoints(const ItemRecord& it) {
    // Stats is dereferenced unchecked, so a caller must pass equipment, whose six stats the first
    // test demands. Hp 10 with Str 2 gives 5 + 2 = 7 points.
    double p = 0;
    for (const auto& s : *it.Stats) p += s.Stat == "Hp" ? s.Val / 2 : s.Val;
    return p;
}

// All tests of the suite read one database, loaded once before the first of them. They must leave
// it unchanged, since a change would show in whichever test runs next.
class Databases : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::setEchoToStderr(false);
        // The log is emptied just before the load, so every line found afterwards comes from the
        // load itself. A single complaint about the shipped data fails the suite setup, and the
        // lines are printed with the failure.
        engine::Log::clear();
        ASSERT_TRUE(db.load(dctest::contentDir()));
        EXPECT_TRUE(engine::Log::lines().empty()) << ::testing::PrintToString(engine::Log::lines());
    }
    static CompendiumDB db;
};
CompendiumDB Databases::db;

// Walks every entry and checks first what all kinds share, then what its Type asks for. Fields of
// another kind must be absent, not merely unused. An ASSERT leaves the whole test, so after a
// missing required field the later entries go unchecked in that run; an EXPECT lets the walk go
// on.
TEST_F(Databases, EveryItemHasTheFieldsOfItsKindFromTheGamesVocabularies) {
    const auto sfx = soundTableNames();
    std::set<std::string> names;
    for (const auto& it : db.ItemDB) {
        SCOPED_TRACE(it.Name);
        // insert reports false in second when the name is there already. Names must be unique
        // because the lookups by name in these tests could otherwise reach only one of two
        // entries.
        EXPECT_TRUE(names.insert(it.Name).second) << "duplicate name";
        // Must be an ASSERT: the next line dereferences the optional.
        ASSERT_TRUE(it.Tier) << "every entry has a numeric Tier";
        const double t = *it.Tier;
        // Beside the ordinary tiers only 0, 99, 100, 107 and 110 are in use. A new special tier
        // has to be added here, or every item that carries it fails.
        EXPECT_TRUE(t == 0 || ordinaryTier(t) || t == 99 || t == 100 || t == 107 || t == 110) << t;
        ASSERT_TRUE(it.Sell && it.Buy && it.Display && it.Flavor);
        EXPECT_EQ(*it.Display, std::vector<std::string>{it.Name});
        ASSERT_EQ(it.Flavor->size(), 1u);
        EXPECT_FALSE(it.Flavor->front().empty());
        // An item sold back may bring its full price but never more, or buying and selling it in
        // turn would make money.
        EXPECT_LE(*it.Sell, *it.Buy);
        ASSERT_TRUE(it.Type);
        if (*it.Type == "Item") {
            EXPECT_TRUE(it.SubType == "Consumable" || it.SubType == "Non Consumable");
            ASSERT_TRUE(it.Amount);
            // The amount is the text "1", not the number 1; the JSON library holds the two
            // unequal, so a file that drops the quotes fails here. Level is held to the same form
            // below.
            EXPECT_EQ(it.Amount->toJson(), nlohmann::json("1"));
            ASSERT_TRUE(it.Pic && it.Desc);
            EXPECT_EQ(it.Pic->rfind("GFX/Items/item_", 0), 0u);
            EXPECT_FALSE(it.Level || it.Stats || it.Skin);
            // Plain items are done here. Everything below is for equipment and would fail on them,
            // starting with the Skin they must not have.
            continue;
        }
        // The skin repeats the name, which is what lets the look test below match entries to looks
        // by name alone.
        EXPECT_EQ(it.Skin, it.Name);
        EXPECT_EQ(it.Saved, "true");
        ASSERT_TRUE(it.Level);
        EXPECT_EQ(it.Level->toJson(), nlohmann::json("1"));
        ASSERT_TRUE(it.Stats);
        // The size is asserted before the loop indexes six entries, so a short list ends the test
        // instead of being read past its end.
        ASSERT_EQ(it.Stats->size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ((*it.Stats)[i].Stat, kStatOrder[i]);
        ASSERT_TRUE(it.Skill);
        // "None" stands for no skill and is not looked up. Any other name must be found in the
        // skill table.
        if (*it.Skill != "None") {
            const SkillRecord* s = db.findSkill(*it.Skill);
            ASSERT_TRUE(s) << *it.Skill;
            EXPECT_NE(s->Tier, 200) << "the set bonus is never an item's skill";
        }
        EXPECT_FALSE(it.Amount || it.Pic || it.SubType);
        if (*it.Type == "Weapon") {
            ASSERT_TRUE(it.AType && it.Amp && it.Element && it.OnHit && it.SFX);
            ASSERT_TRUE(it.Dmg && it.Crit && it.W && it.H && it.Speed && it.Impact);
            EXPECT_TRUE(kAmp.count(*it.Amp));
            EXPECT_TRUE(kWeaponElements.count(*it.Element)) << *it.Element;
            EXPECT_TRUE(kOnHit.count(*it.OnHit)) << *it.OnHit;
            EXPECT_TRUE(sfx.count(*it.SFX)) << *it.SFX;
            EXPECT_GT(*it.Dmg, 0);
            EXPECT_GT(*it.Speed, 0);
            // The three projectile fields go together: a ranged weapon needs all of them, with
            // speed and decay above zero, and a melee weapon may have none.
            if (*it.AType == "Ranged") {
                ASSERT_TRUE(it.Projectile && it.pSpeed && it.Decay);
                EXPECT_EQ(it.Projectile->rfind("GFX/", 0), 0u);
                EXPECT_GT(*it.pSpeed, 0);
                EXPECT_GT(*it.Decay, 0);
            } else {
                EXPECT_EQ(*it.AType, "Melee");
                EXPECT_FALSE(it.Projectile || it.pSpeed || it.Decay);
            }
        } else if (*it.Type == "Shield") {
            ASSERT_TRUE(it.SFX && it.W && it.H);
            // Being in the sound table is not enough for a shield: the name must also begin with
            // "Block", so a weapon's swing sound is refused.
            EXPECT_TRUE(sfx.count(*it.SFX) && it.SFX->rfind("Block", 0) == 0) << *it.SFX;
            EXPECT_FALSE(it.Element || it.Dmg);
        } else {
            // The last branch takes whatever is left, so an unknown or misspelt Type is caught
            // here.
            ASSERT_EQ(*it.Type, "Armor");
            ASSERT_TRUE(it.Element);
            EXPECT_TRUE(kArmorElements.count(*it.Element)) << *it.Element;
            EXPECT_FALSE(it.SFX || it.Dmg);
        }
    }
}

// Looks and entries must match both ways, so a look without an item and an item without a look
// both fail. The second half pins the first eight entries by position, which means new items may
// not be put in front of them.
TEST_F(Databases, EveryLookIsOneEquipmentEntryAndTheFirstEightAreAsGiven) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> families = {
        {"Weapon", looksOf(LookFamily::Weapon)},
        {"Shield", looksOf(LookFamily::Shield)},
        {"Armor", looksOf(LookFamily::Armor)}};
    for (const auto& [type, looks] : families) {
        std::vector<std::string> entries;
        for (const auto& it : db.ItemDB)
            if (it.Type == type) entries.push_back(it.Name);
        std::vector<std::string> itemLooks;
        // "Dud" and "Bday" are looks without an item and are left out of the comparison. Any other
        // look that is to have no item needs the same exception.
        for (const auto& l : looks)
            if (l != "Dud" && l != "Bday") itemLooks.push_back(l);
        // Sorting both sides makes the order of table and file irrelevant but keeps repeats, so an
        // item listed twice still makes the lists differ.
        std::sort(entries.begin(), entries.end());
        std::sort(itemLooks.begin(), itemLooks.end());
        EXPECT_EQ(entries, itemLooks) << type;
    }
    struct First {
        const char* name;
        double tier, sell, buy;
    };
    const First first[] = {{"Black Headfish", 1, 500, 1000}, {"Blue Headfish", 1, 500, 1000},
                           {"Red Headfish", 1, 500, 1000},   {"Green Tail", 1, 100, 200},
                           {"Red Tail", 1, 100, 200},        {"Potion", 1, 75, 150},
                           {"Hi Potion", 2, 275, 350},       {"X Potion", 3, 500, 750}};
    ASSERT_GE(db.ItemDB.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const auto& it = db.ItemDB[i];
        EXPECT_EQ(it.Name, first[i].name);
        EXPECT_EQ(it.SubType, "Consumable");
        EXPECT_EQ(it.Tier, first[i].tier);
        EXPECT_EQ(it.Sell, first[i].sell);
        EXPECT_EQ(it.Buy, first[i].buy);
    }
    // The consumables the menu uses by name, and every other plain item named.
    for (const char* n : {"Antidote", "Honey", "Eyedrops", "Sleeping Bag", "Brute", "Bocobo Feather"})
        EXPECT_EQ(db.findItem(n) ? db.findItem(n)->SubType : std::nullopt, "Consumable") << n;
    // A name that is not found gives nullopt, which equals no type, so the check fails with the
    // name printed instead of following a null pointer.
    for (const char* n : {"Slime Orb", "Skull", "Broken Sword", "Ore", "Sapphire", "Ruby", "Diamond",
                          "Bottled Faerie", "Blue Fish", "Purple Fish", "Red Fish", "Red Swimmer",
                          "Yellow Swimmer", "Green Swimmer", "Orange Snapper", "Blue Snapper",
                          "Green Snapper", "Purple Tail", "Bluefin", "Redfin", "Rainbowfin"})
        EXPECT_EQ(db.findItem(n) ? db.findItem(n)->Type : std::nullopt, "Item") << n;
}

TEST_F(Databases, TheTablesThatPickByTierFindEntries) {
    // Reading a tier that no item has creates a zero in the map, so an empty tier fails the checks
    // below as a plain 0 > 0.
    std::map<int, int> all, equipment;
    int deals = 0;
    for (const auto& it : db.ItemDB) {
        int t = static_cast<int>(it.tier());
        ++all[t];
        if (it.isEquipment()) ++equipment[t];
        // Equipment has no SubType, and an absent one differs from "Non Consumable", so equipment
        // counts as a possible deal too. Tier 10 is out, tier 107 is in.
        if ((it.tier() < 10 || it.tier() == 107) && it.SubType != "Non Consumable") ++deals;
    }
    for (int t = 0; t <= 5; ++t) EXPECT_GT(all[t], 0) << "treasure tier " << t;
    // Each tower's rare pool draws equipment of its tier pair.
    for (auto [a, b] : {std::pair{0, 1}, {2, 3}, {4, 5}}) EXPECT_GT(equipment[a] + equipment[b], 0);
    EXPECT_GT(all[2], 0) << "fishing chest";
    EXPECT_GT(all[3], 0) << "locked fishing chest";
    // At least 16 entries must qualify: 16 - 12 = 4 passes, 15 fails.
    EXPECT_GE(deals - 12, 4) << "daily deals beside the standard stock";
    // The Dark's specials lie outside the tiers it draws from.
    for (const char* n : {"Rage, The Bloodletter", "Orcish Beads", "Titan's Bulwark", "Nightblade",
                          "Rabbits Foot", "Bracers of Wrath", "Apprentice's Garb", "Firestorm",
                          "Sword of the Spirit", "Four Leaf Clover"}) {
        ASSERT_TRUE(db.findItem(n)) << n;
        EXPECT_GT(db.findItem(n)->tier(), 10) << n;
    }
}

TEST_F(Databases, OrdinaryTiersFollowTheStatBudgetAndPricesRise) {
    // These three are skipped for both the budget and the price comparison, so they may have any
    // stats and any price within their tier.
    const std::set<std::string> starters = {"Wood Sword", "Wood Shield", "Brown Shirt"};
    std::map<int, std::vector<double>> buys;
    for (const auto& it : db.ItemDB) {
        if (!it.isEquipment() || !ordinaryTier(it.tier()) || starters.count(it.Name)) continue;
        SCOPED_TRACE(it.Name);
        const int t = static_cast<int>(it.tier());
        // Points allowed by kind and tier: at tier 4 armor has 12, a shield 8 and a weapon 3. A
        // tier 1 weapon has none at all.
        const double budget = it.Type == "Armor" ? 3 * t : it.Type == "Shield" ? 2 * t : t - 1;
        EXPECT_EQ(statPoints(it), budget);
        // Without this a piece could hide a surplus behind a minus, such as Str 5 with Luk -2, and
        // still meet a budget of 3.
        for (const auto& s : *it.Stats) EXPECT_GE(s.Val, 0);
        buys[t].push_back(*it.Buy);
    }
    for (int t = 2; t <= 10; ++t) {
        ASSERT_FALSE(buys[t].empty()) << t;
        // The cheapest piece of a tier must cost more than the dearest of the tier below, so price
        // ranges never touch. If tier 3 ends at 900, tier 4 has to start above 900; an equal price
        // fails.
        EXPECT_GT(*std::min_element(buys[t].begin(), buys[t].end()),
                  *std::max_element(buys[t - 1].begin(), buys[t - 1].end()))
            << "tier " << t << " costs more than tier " << t - 1;
    }
}

TEST_F(Databases, SlowerMeleeWeaponsHitHarderWithinATier) {
    // Holds pointers into the item list, which stay good because nothing adds to the database
    // after the load.
    std::map<int, std::vector<const ItemRecord*>> melee;
    for (const auto& it : db.ItemDB)
        if (it.Type == "Weapon" && it.AType == "Melee" && ordinaryTier(it.tier()))
            melee[static_cast<int>(it.tier())].push_back(&it);
    for (const auto& [tier, list] : melee) {
        for (const auto* a : list) {
            for (const auto* b : list) {
                // Speed is a duration here: the smaller value swings faster. The loops meet each
                // pair in both orders, and this test lets through just the order with the faster
                // weapon first. Weapons of equal speed are not compared.
                if (*a->Speed < *b->Speed) {
                    EXPECT_LE(*a->Dmg, *b->Dmg) << a->Name << " swings faster than " << b->Name;
                }
            }
        }
    }
    const ItemRecord* heavy = db.findItem("Heavy Axe");
    const ItemRecord* sword = db.findItem("Long Sword");
    ASSERT_TRUE(heavy && sword);
    // The loop above accepts equal damage, so one known pair is held to strict differences. It has
    // to share a tier, or the comparison would say nothing about the trade of speed for damage.
    EXPECT_EQ(heavy->tier(), sword->tier());
    EXPECT_GT(*heavy->Dmg, *sword->Dmg);
    EXPECT_GT(*heavy->Speed, *sword->Speed);
    EXPECT_GT(*heavy->Impact, *sword->Impact);
}

TEST_F(Databases, SkillMonsterAndWordTablesAreWholeAndNameWhatExists) {
    // The counts and the first and last names pin the tables as shipped, so adding a skill,
    // monster or quest word means changing the numbers here as well.
    ASSERT_EQ(db.SkillDB.size(), 35u);
    EXPECT_EQ(db.SkillDB.front().Name, "Thrust");
    EXPECT_EQ(db.SkillDB.back().Name, "Summon Skeleton");
    EXPECT_FALSE(db.SkillDB.back().Desc);
    int tier100 = 0;
    // Each comparison adds 0 or 1. Exactly one skill may have tier 100; a second would fail just
    // as none would.
    for (const auto& s : db.SkillDB) tier100 += s.Tier == 100;
    EXPECT_EQ(tier100, 1);

    ASSERT_EQ(db.MonsterDB.size(), 13u);
    // The four bosses must stay in front and in this order, since they are checked by index. They
    // carry neither an AI nor a SpawnChance.
    const char* bosses[] = {"Dovuz", "Dovuz Slime", "Krystal", "Zuro"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(db.MonsterDB[i].Name, bosses[i]);
        EXPECT_EQ(db.MonsterDB[i].Level, 9999);
        EXPECT_FALSE(db.MonsterDB[i].AI || db.MonsterDB[i].SpawnChance);
    }
    const auto sounds = systemSoundKeys();
    for (const auto& m : db.MonsterDB) {
        SCOPED_TRACE(m.Name);
        EXPECT_TRUE(isMonsterSheet(m.SpriteSet)) << m.SpriteSet;
        EXPECT_TRUE(sounds.count(m.deathSFX)) << m.deathSFX;
        EXPECT_EQ(m.Shape.size(), 8u);
        for (const auto* drops : {&m.Item, &m.Rare})
            for (const auto& d : *drops) {
                // A drop repeats the type of the item it names. Both the name and the type must
                // agree with the item table, so renaming an item means changing its drops too.
                const ItemRecord* it = db.findItem(d.Name);
                ASSERT_TRUE(it) << d.Name;
                EXPECT_EQ(it->Type, d.Type) << d.Name;
            }
    }
    const MonsterRecord* krystal = db.findMonster("Krystal");
    ASSERT_TRUE(krystal);
    EXPECT_EQ(krystal->Rare.size(), 13u);
    EXPECT_EQ(db.findMonster("Big Slime")->Buffs.size(), 1u);
    EXPECT_EQ(db.findMonster("Frost Elemental")->Spells->size(), 2u);

    ASSERT_EQ(db.QuestDB.Name.size(), 27u);
    EXPECT_EQ(db.QuestDB.Name.front(), "Bloody");
    EXPECT_EQ(db.QuestDB.Name.back(), "Loud");
}

}  // namespace
