// Empowered monsters: the tier limits, what a kill gives the world item, the spawn kinds.
#include "game/combat/Empowerment.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using namespace game;

// Limits are looked up by exact tier and do not grow steadily with it: tier 10 allows 9999, while
// tiers 99 and 100 allow 999.
TEST(EmpowermentLimits, TierTable) {
    const std::pair<double, double> table[] = {
        {1, 40},   {2, 50},    {3, 60},    {4, 300},   {5, 600},    {6, 1000},   {7, 1500},
        {8, 2000}, {9, 2500},  {10, 9999}, {99, 999},  {100, 999},  {107, 3000}, {110, 9999},
    };
    for (const auto& [tier, limit] : table) EXPECT_EQ(PowerLimit(tier), limit) << tier;
    // A tier outside the table has no limit at all. The lookup does not round either, so 1.5 falls
    // to neither tier 1 nor tier 2.
    for (double tier : {0.0, 11.0, 98.0, 101.0, 1.5}) EXPECT_FALSE(PowerLimit(tier)) << tier;
}

class EmpowermentAbsorbTest : public combat_test::CombatTest {
protected:
    // A worn piece whose six stats sum to `sum` (all in Def).
    ItemPtr wear(ItemPtr& slot, double tier, double sum) {
        // The slot is taken by reference, so the new record is worn by the hero and the returned
        // pointer is that same record. EmpowermentAbsorb matches by record, not by equal fields,
        // so a copy here would make every call miss.
        slot = std::make_shared<ItemRecord>();
        slot->Name = "World Piece";
        slot->Tier = tier;
        // All six stats are present, even at zero, and the whole sum sits in Def, so a test sets
        // the piece's power with one number.
        slot->Stats = std::vector<StatRecord>{{"Hp", 0}, {"Str", 0}, {"Def", sum}, {"Agi", 0}, {"Int", 0}, {"Luk", 0}};
        return slot;
    }
};

// Each kind reports a gain in one of two ways: an event code, or a line of text for the faerie.
// The unused one is left empty, and the test checks both.
struct AbsorbCase {
    Empowerment kind;
    const char* stat;
    std::optional<int> gainCode;
    const char* gainLine;
};

// A tier 1 piece may hold 40. At 39 it is still below the limit and gains the full 2, ending at
// 41, so the limit is tested before the gain and does not cut it short.
TEST_F(EmpowermentAbsorbTest, BelowTheLimitEachKindRaisesItsStatByTwo) {
    const AbsorbCase cases[] = {
        {Empowerment::Str, "Str", 401, nullptr},
        {Empowerment::Agi, "Agi", 403, nullptr},
        {Empowerment::Int, "Int", 402, nullptr},
        {Empowerment::Def, "Def", 404, nullptr},
        {Empowerment::Luk, "Luk", std::nullopt, "Great!! Your item gained 2 points of Luck by absorbing this monsters energy!"},
        {Empowerment::Hp, "Hp", std::nullopt, "Great!! Your item gained 2 points of Health by absorbing this monsters energy!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stat);
        // A fresh record for each kind keeps the gains of the previous round out of this one.
        player = PlayerDataRecord{};
        ItemPtr item = wear(player.Shield, 1, 39);
        // The starting value is read rather than assumed, because Def begins at 39 and the other
        // five at 0.
        const double before = item->statValue(c.stat);
        const EmpowermentResult r = EmpowermentAbsorb(player, item, c.kind);
        EXPECT_TRUE(r.matched);
        EXPECT_TRUE(r.gained);
        EXPECT_EQ(r.eventCode, c.gainCode);
        EXPECT_EQ(r.faerieLine.has_value(), c.gainLine != nullptr);
        if (c.gainLine) {
            EXPECT_EQ(*r.faerieLine, c.gainLine);
        }
        EXPECT_EQ(item->statValue(c.stat), before + 2);
    }
    // The hero's totals move with the piece; Health also raises the maximum.
    player = PlayerDataRecord{};
    ItemPtr item = wear(player.Armor, 2, 0);
    EmpowermentAbsorb(player, item, Empowerment::Hp);
    // The fresh record replaced the 100 health from SetUp, so 12 is its own 10 plus the 2 gained;
    // Agi likewise goes from 1 to 3.
    EXPECT_EQ(player.Hp, 12);
    EXPECT_EQ(player.MaxHp, 12);
    EmpowermentAbsorb(player, item, Empowerment::Agi);
    EXPECT_EQ(player.Agi, 3);
}

TEST_F(EmpowermentAbsorbTest, AtTheLimitNothingChangesAndTheFaerieSaysSo) {
    // A sum equal to the limit already counts as full: 40 of 40 refuses the gain. The result is
    // still matched, which tells a full piece from one that is not worn.
    ItemPtr item = wear(player.Weapon, 1, 40);
    auto r = EmpowermentAbsorb(player, item, Empowerment::Str);
    EXPECT_TRUE(r.matched);
    EXPECT_FALSE(r.gained);
    EXPECT_EQ(r.eventCode, 400);
    EXPECT_EQ(item->statValue("Str"), 0);
    EXPECT_EQ(player.Str, 1);

    // The refused Str left the sum at 40, so the same piece serves again. Health answers with the
    // faerie's line where Str answered with code 400.
    r = EmpowermentAbsorb(player, item, Empowerment::Hp);
    EXPECT_FALSE(r.gained);
    EXPECT_EQ(r.faerieLine,
              "Oh no!! This item has exceeded it's power limit and couldn't absorb the monsters energy!");
}

TEST_F(EmpowermentAbsorbTest, AnUnknownTierIsLoggedAndAbsorbsNothing) {
    // Tier 42 is not in the limit table. The piece is refused as if full, although its sum is 0,
    // and the missing tier goes to the log, which SetUp emptied.
    ItemPtr item = wear(player.Weapon, 42, 0);
    const auto r = EmpowermentAbsorb(player, item, Empowerment::Luk);
    EXPECT_TRUE(r.matched);
    EXPECT_FALSE(r.gained);
    EXPECT_TRUE(r.faerieLine);
    EXPECT_TRUE(engine::Log::contains("tier 42 has no power limit"));
}

TEST_F(EmpowermentAbsorbTest, MatchesOnlyAnEmpoweredMonsterAndTheWornRecordItself) {
    ItemPtr worn = wear(player.Weapon, 1, 0);
    // The piece is the worn one here, so it is the kind None alone that prevents the match.
    EXPECT_FALSE(EmpowermentAbsorb(player, worn, Empowerment::None).matched);
    auto lookalike = std::make_shared<ItemRecord>(*worn);  // equal fields, another record
    EXPECT_FALSE(EmpowermentAbsorb(player, lookalike, Empowerment::Str).matched);
    // A null item is an ordinary miss, not an error.
    EXPECT_FALSE(EmpowermentAbsorb(player, nullptr, Empowerment::Str).matched);
    EXPECT_EQ(worn->statValue("Str"), 0);
}

// Each row lists the full result, so it also pins what a kind leaves alone: Str keeps the slime's
// Def of 10 and Int of 1. Spells are added behind the monster's own, so Int ends with Acid Rain
// twice, but Luk replaces the list with Teleport.
TEST(EmpowermentSpawn, EachKindChangesItsMonster) {
    MonsterRecord slime;
    slime.Name = "Slime";
    slime.Hp = 5, slime.Str = 2, slime.Def = 10, slime.Int = 1, slime.Speed = 3;
    slime.AI = "Zombie";
    slime.Spells = std::vector<SpellRecord>{{"Acid Rain"}};
    struct Case {
        Empowerment kind;
        double hp, str, def, intel, speed;
        MonsterAi ai;
        std::vector<std::string> spells;
    } cases[] = {
        {Empowerment::Str, 200, 9999, 10, 1, 1, MonsterAi::Zombie, {"Acid Rain"}},
        {Empowerment::Agi, 50, 1, 10, 0, 7, MonsterAi::MeleeCaster, {"Acid Rain", "Teleport"}},
        {Empowerment::Int, 150, 0, 10, 100, 1, MonsterAi::MeleeCaster,
         {"Acid Rain", "Frost Teleport", "Acid Rain", "Permafrost"}},
        {Empowerment::Def, 500, 2, 9999, 1, 2, MonsterAi::Zombie, {"Acid Rain"}},
        {Empowerment::Luk, 3, 2, 9999, 1, 3, MonsterAi::Luck, {"Teleport"}},
        {Empowerment::Hp, 5000, 2, 10, 1, 3, MonsterAi::Zombie, {"Acid Rain"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(textOf(c.kind)));
        MonsterState m = MonsterState::spawned(slime);
        EmpowerMonster(m, c.kind);
        EXPECT_EQ(m.Empowered, c.kind);
        EXPECT_EQ(m.Data.Hp, c.hp);
        EXPECT_EQ(m.Data.Str, c.str);
        EXPECT_EQ(m.Data.Def, c.def);
        EXPECT_EQ(m.Data.Int, c.intel);
        EXPECT_EQ(m.Data.Speed, c.speed);
        EXPECT_EQ(m.AI, c.ai);
        // The behaviour is stored twice, as an enum on the state and as text in its data, and both
        // have to change together.
        EXPECT_EQ(m.Data.AI, std::string(textOf(c.ai)));
        std::vector<std::string> spells;
        for (const auto& s : *m.Data.Spells) spells.push_back(s.Name);
        EXPECT_EQ(spells, c.spells);
        EXPECT_EQ(empowermentRow(c.kind).kind, c.kind);
    }
    EXPECT_EQ(slime.Hp, 5);  // the record itself is never changed
}

// At nine in a thousand, 20000 rolls should give about 180 empowered spawns. The bounds leave 60
// on either side, and the fixed seed makes every run draw the same rolls.
TEST(EmpowermentSpawn, NineSpawnsInAThousand) {
    engine::Random rng(7);
    int empowered = 0;
    int kinds[7] = {};
    for (int i = 0; i < 20000; ++i)
        if (auto k = RollSpawnEmpowerment(rng)) {
            ++empowered;
            ++kinds[static_cast<int>(*k)];
        }
    EXPECT_GT(empowered, 120);
    EXPECT_LT(empowered, 240);
    // A successful roll must not yield the enum's value 0; the six kinds are 1 to 6, and each has
    // to turn up at least once.
    EXPECT_EQ(kinds[0], 0);
    for (int k = 1; k <= 6; ++k) EXPECT_GT(kinds[k], 0) << k;
}

}  // namespace
