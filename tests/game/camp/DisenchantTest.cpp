// The Skill Stone record and disenchanting: the stone of a skill piece, the chance
// draw of a piece without one, and the piece leaving the inventory by identity.
#include <set>

#include "game/camp/Disenchant.h"
#include "game/camp/SkillStone.h"
#include "tests/game/camp/CampFixture.h"

namespace {

using namespace game;
using camp_test::CampTest;
using nlohmann::json;

// Follows a piece from its shown chance, through the draw that decides success and picks the
// stone, to the end of the fade, where the piece leaves the bag and the file is saved.
// DrawDisenchant only hands back an outcome; FinishDisenchant applies it to the hero, so the draw
// must come first and its outcome be kept. The cases share the fixture's generator, and the loop
// over levels seeds it anew for each round so that the expected draw can be read ahead.
class Disenchanting : public CampTest {
protected:
    // The outcome the next draws would give, and the first draw itself, from a
    // copy of the generator.
    long long nextChanceDraw() const {
        // Drawing from a copy leaves rng where it was, so DrawDisenchant then makes the same draw.
        // This holds only while the chance draw is the first one it takes from the generator.
        engine::Random copy = rng;
        return copy.random(kDisenchantChanceDraw);
    }
    std::set<std::string> skillsOfTier(double tier) const {
        std::set<std::string> out;
        // Built from the loaded database, so the expected skills follow its content and need no
        // list here.
        for (const SkillRecord& s : Compendium.SkillDB)
            if (s.Tier == tier) out.insert(s.Name);
        return out;
    }
};

TEST_F(Disenchanting, TheStoneRecordHasExactlyItsFieldsAndForms) {
    // The comparison covers form as well as value: Tier, Sell and Buy are numbers, Amount is a
    // text, and Display, Flavor and Desc are lists even with a single entry.
    const json want = {{"Name", "Fireball Skill Stone"},
                       {"Tier", 2},
                       {"Sell", 2500},
                       {"Buy", 5000},
                       {"Type", "Item"},
                       {"SubType", "Non Consumable"},
                       {"Amount", "1"},
                       {"Pic", "GFX/Items/item_skillstone.png"},
                       {"Display", {"Skill Stone"}},
                       {"Flavor", {"A Skill Stone containing the skill Fireball"}},
                       {"Desc", {"Tier 2 Skill Stone"}}};
    ItemPtr stone = MakeSkillStone("Fireball", 2);
    EXPECT_EQ(dctest::formDiffs(want, toJson(*stone)), std::vector<std::string>{});

    // The forms survive the save file: Amount stays the text "1".
    hero().Inventory.push_back(stone);
    saveTable(hero(), "PlayerData.json");
    auto back = loadPlayerData();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Inventory.size(), 1u);
    EXPECT_EQ(dctest::formDiffs(want, toJson(*back->Inventory[0])), std::vector<std::string>{});
}

TEST_F(Disenchanting, TheStonePriceGoesByTier) {
    // The price stops rising at tier 5, so the high tiers 99, 100 and 200 also sell for 20000.
    // Buying costs twice the selling price: tier 2 gives 2500 and 5000.
    const struct {
        double tier, sell;
    } cases[] = {{0, 0}, {1, 1000}, {2, 2500}, {3, 5000}, {4, 10000}, {5, 20000}, {99, 20000}, {100, 20000}, {200, 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        ItemPtr stone = MakeSkillStone("Heal", c.tier);
        EXPECT_EQ(*stone->Sell, c.sell);
        EXPECT_EQ(*stone->Buy, 2 * c.sell);
        EXPECT_EQ(stone->Desc->at(0), "Tier " + formatNumber(c.tier) + " Skill Stone");
    }
}

TEST_F(Disenchanting, APieceWithASkillAlwaysYieldsThatSkillsStoneAtTheSkillsTier) {
    // The Fire Scepter is a tier-3 piece carrying the tier-2 "Fireball".
    ItemPtr scepter = item("Fire Scepter");
    ASSERT_EQ(scepter->Skill, "Fireball");
    // Without a skill, level 40 would mean a 40 % chance. Twenty passes in a row and the shown
    // "100 %" therefore tell that the level plays no part once a piece has a skill.
    scepter->setLevel(40);
    EXPECT_EQ(DisenchantChance(*scepter, Compendium), "100 %");
    for (int i = 0; i < 20; ++i) {
        DisenchantOutcome out = DrawDisenchant(*scepter, Compendium, rng);
        ASSERT_TRUE(out.Success);
        EXPECT_EQ(out.SuccessItem, "Fireball Skill Stone");
        EXPECT_EQ(*out.stone->Tier, 2);
        EXPECT_EQ(*out.stone->Sell, 2500);
        EXPECT_EQ(*out.stone->Buy, 5000);
    }
    // A skill the database does not know still gives its stone, of tier 0.
    scepter->Skill = "Forgotten Art";
    // The stone's tier comes from the skill's database entry and not from the piece, which is
    // still tier 3 here; with no entry it falls to 0, and the price with it.
    DisenchantOutcome odd = DrawDisenchant(*scepter, Compendium, rng);
    ASSERT_TRUE(odd.Success);
    EXPECT_EQ(odd.SuccessItem, "Forgotten Art Skill Stone");
    EXPECT_EQ(*odd.stone->Tier, 0);
    EXPECT_EQ(*odd.stone->Sell, 0);
}

TEST_F(Disenchanting, APieceWithoutASkillPassesExactlyWhenTheDrawIsAtMostItsLevel) {
    const struct {
        double tier;
        NumberOrText level;
        const char* chance;
    } cases[] = {
        {1, "1", "1 %"}, {1, 1.0, "1 %"}, {2, 37.0, "37 %"}, {3, "99", "99 %"}, {5, 100.0, "100 %"}, {4, 150.0, "150 %"},
    };
    // Levels come as numbers and as texts, and both must give the same chance: "1" and 1.0 both
    // show "1 %". A level above 100 is shown as it stands, "150 %".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        ItemPtr p = piece("Armor", c.tier, c.level);
        EXPECT_EQ(DisenchantChance(*p, Compendium), c.chance);
        const auto tierSkills = skillsOfTier(c.tier);
        int passed = 0;
        for (int seed = 1; seed <= 300; ++seed) {
            rng.seed(static_cast<std::uint64_t>(seed));
            // Must be read before DrawDisenchant, which moves the generator on. With level 37, a
            // draw of 37 passes and 38 fails.
            const long long draw = nextChanceDraw();
            DisenchantOutcome out = DrawDisenchant(*p, Compendium, rng);
            ASSERT_EQ(out.Success, draw <= p->level()) << "seed " << seed << ", draw " << draw;
            if (!out.Success) {
                EXPECT_FALSE(out.stone);
                EXPECT_EQ(out.SuccessItem, "None");
                continue;
            }
            ++passed;
            // Cuts off " Skill Stone", which is 12 characters long: "Fireball Skill Stone" has 20,
            // which leaves the 8 of "Fireball".
            const std::string skill = out.SuccessItem.substr(0, out.SuccessItem.size() - 12);
            EXPECT_TRUE(tierSkills.count(skill)) << skill << " is not of tier " << c.tier;
            EXPECT_EQ(*out.stone->Tier, c.tier);
            EXPECT_EQ(*out.stone->Sell, SkillStoneSell(c.tier));
        }
        if (p->level() >= 100) {
            EXPECT_EQ(passed, 300) << "a level of 100 or more always passes";
        } else {
            // At least one seed must fail. At level 99 failures are rare, but the seeds are fixed,
            // so the result is the same on each run; a change to the seeds or to the generator
            // could upset it.
            EXPECT_LT(passed, 300);
        }
    }
}

TEST_F(Disenchanting, ATierNoSkillHasNeverYieldsAndShowsZeroPercent) {
    for (double tier : {6.0, 7.0, 8.0, 9.0, 10.0, 107.0, 110.0, 0.0}) {
        SCOPED_TRACE(tier);
        // Level 500 passes any chance draw, so a failure here can come only from the tier having
        // no skill to give.
        ItemPtr p = piece("Weapon", tier, 500.0);
        EXPECT_EQ(DisenchantChance(*p, Compendium), "0 %");
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(DrawDisenchant(*p, Compendium, rng).Success);
    }
}

TEST_F(Disenchanting, ATierFivePieceThatPassesYieldsATierFiveStone) {
    ItemPtr p = piece("Shield", 5, 100.0);
    std::set<std::string> seen;
    // Level 100 passes each time, so the 200 rounds all go into sampling the skills. Comparing
    // whole sets catches both a skill that is left out and one of another tier.
    for (int i = 0; i < 200; ++i) {
        DisenchantOutcome out = DrawDisenchant(*p, Compendium, rng);
        ASSERT_TRUE(out.Success);
        EXPECT_EQ(*out.stone->Sell, 20000);
        seen.insert(out.SuccessItem.substr(0, out.SuccessItem.size() - 12));
    }
    EXPECT_EQ(seen, skillsOfTier(5)) << "every tier-5 skill can come out";
}

TEST_F(Disenchanting, AnEmptySkillDatabaseYieldsNothingInsteadOfDrawingFromNothing) {
    // Level 100 would pass the draw, which leaves the empty database as the only reason for the
    // refusal.
    Compendium.SkillDB.clear();
    ItemPtr p = piece("Armor", 1, 100.0);
    EXPECT_EQ(DisenchantChance(*p, Compendium), "0 %");
    EXPECT_FALSE(DrawDisenchant(*p, Compendium, rng).Success);
}

TEST_F(Disenchanting, TheListHoldsTheCarriedGearInOrder) {
    wear(hero(), EquipSlot::Weapon, item("Saber"));
    // The potion and the skill stone are left out as they are not gear, and the Saber because it
    // is worn and not in the bag. The order of the rest is kept.
    hero().Inventory = {item("Potion"), item("Wood Sword"), MakeSkillStone("Heal", 1), item("Brown Shirt"),
                        item("Wood Shield")};
    const auto gear = DisenchantGear(hero());
    EXPECT_EQ(names(gear), (std::vector<std::string>{"Wood Sword", "Brown Shirt", "Wood Shield"}));
    // Pointers are compared here: the later removal goes by identity, so a copy in the list would
    // not be found in the bag.
    EXPECT_EQ(gear[0], hero().Inventory[1]) << "the very records";
}

TEST_F(Disenchanting, TheEndOfTheFadeTakesThisVeryPieceAndLeavesTheStone) {
    // Two separate records with equal content; the second is the one given up, so a removal by
    // name would take the wrong one.
    ItemPtr first = item("Fire Scepter"), second = item("Fire Scepter"), potion = item("Potion");
    hero().Limit = 3;
    hero().Inventory = {first, second, potion};  // a full bag
    // The scepter has a skill, so this outcome is a success whatever the generator holds.
    DisenchantOutcome out = DrawDisenchant(*second, Compendium, rng);
    EXPECT_EQ(hero().Inventory.size(), 3u) << "the draw changes nothing";
    EXPECT_FALSE(readDoc("PlayerData.json"));

    ASSERT_TRUE(FinishDisenchant(hero(), second, out));
    ASSERT_EQ(hero().Inventory.size(), 3u) << "the stone takes the piece's place, whatever the Limit";
    EXPECT_EQ(hero().Inventory[0], first) << "the equal piece stays";
    EXPECT_EQ(hero().Inventory[1], potion);
    EXPECT_EQ(hero().Inventory[2], out.stone);
    EXPECT_EQ(savedPlayer()["Inventory"], toJson(hero().Inventory)) << "saved with the stone, without the piece";

    // A failure destroys the piece all the same.
    ItemPtr armor = piece("Armor", 110, 1.0);
    // No skill has tier 110, so this piece is sure to fail, whatever the draw.
    hero().Inventory.push_back(armor);
    DisenchantOutcome none = DrawDisenchant(*armor, Compendium, rng);
    ASSERT_FALSE(none.Success);
    ASSERT_TRUE(FinishDisenchant(hero(), armor, none));
    EXPECT_EQ(names(hero().Inventory),
              (std::vector<std::string>{"Fire Scepter", "Potion", "Fireball Skill Stone"}));
    EXPECT_EQ(savedPlayer()["Inventory"].size(), 3u);

    // A piece no longer carried makes no stone.
    EXPECT_FALSE(FinishDisenchant(hero(), second, out));
    // The outcome was already used once above; handing it in again with the same piece adds no
    // second stone.
    EXPECT_EQ(hero().Inventory.size(), 3u);
    EXPECT_EQ(logCount("no longer carried"), 1);
}

TEST_F(Disenchanting, TheResultLinesNameTheStoneOrTheLoss) {
    DisenchantOutcome out = DrawDisenchant(*item("Fire Scepter"), Compendium, rng);
    CampDialogue won = DisenchantResultLines(out);
    EXPECT_TRUE(won.restart);
    EXPECT_FALSE(won.replace);
    EXPECT_EQ(won.lines, (std::vector<SpokenLine>{{"Enchanter", "Success young man! Here is the stone!"},
                                                  {"", "You receive a Fireball Skill Stone"}}));
    // An outcome left at its defaults counts as a failure, and its speech has no line about a
    // received stone.
    CampDialogue lost = DisenchantResultLines({});
    EXPECT_EQ(lost.lines,
              (std::vector<SpokenLine>{{"Enchanter",
                                        "I am sorry young man... The item could not handle the disenchanting process "
                                        "and was destroyed."}}));
}

}  // namespace
