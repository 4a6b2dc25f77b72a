// Damage to the hero: the formula as a table, then what a touch or a shot changes.
#include "game/combat/DamageMath.h"
#include "game/combat/PlayerDamage.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using namespace game;
using combat_test::CombatTest;

// Inputs of one hit on the hero. The defaults describe a bare body, a monster with no elements and
// no buffs, so a row names only what it is about. The expected value is after rounding.
struct HeroCase {
    const char* name;
    double str, intel, armorPen, heroDef;
    double expected;
    std::optional<std::string> armorElement = std::nullopt;  // none: the bare body
    std::string weak = "None", strong = "None";
    std::vector<std::string> buffs = {};
};
void PrintTo(const HeroCase& c, std::ostream* os) { *os << c.name; }

class HeroDamageFormula : public ::testing::TestWithParam<HeroCase> {};

TEST_P(HeroDamageFormula, GivesTheTableValue) {
    const HeroCase& c = GetParam();
    PlayerDataRecord hero;
    hero.Def = c.heroDef;
    // Without an element no armor is made at all, and the null Armor is what the formula sees as
    // the bare body.
    if (c.armorElement) {
        hero.Armor = std::make_shared<ItemRecord>();
        hero.Armor->Name = "Test Armor";
        hero.Armor->Element = c.armorElement;
    }
    for (const auto& b : c.buffs) hero.Buffs.push_back({b, 100});
    MonsterRecord attacker;
    attacker.Str = c.str;
    attacker.Int = c.intel;
    attacker.ArmorPen = c.armorPen;
    attacker.WeakAgainst = c.weak;
    attacker.StrongAgainst = c.strong;
    EXPECT_EQ(computeHeroHitDamage(attacker, hero), c.expected);
}

// Str and Int are added, then cut by Def as a percentage. ArmorPen 0 counts all of Def, 1 half of
// it and 2 a tenth: with Def 100, 60 + 40 gives 50 at pen 1 and 90 at pen 2. Rage multiplies by
// 1.5 and Protect by 0.5, so (30 + 50) * 0.95 * 0.5 = 38. Armor of the element the monster is weak
// against halves the hit, of the one it is strong against makes it 2.5 times, and both together
// give 125. "All" armor takes a quarter off when the strong element is Water or Fire. The result
// is rounded and never below 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroDamageFormula,
    ::testing::Values(
        HeroCase{"weak_monster", 1, 1, 0, 10, 2},  // 1.8
        HeroCase{"protect_and_pen2", 30, 50, 2, 50, 38, std::nullopt, "None", "None", {"Protect"}},
        HeroCase{"half_rounds_up", 3, 2, 0, 10, 5},  // 4.5
        HeroCase{"pen1_halves_defence", 60, 40, 1, 100, 50},
        HeroCase{"def100_pen0_minimum", 500, 500, 0, 100, 1},
        HeroCase{"def200_pen1_minimum", 500, 500, 1, 200, 1},
        HeroCase{"def1000_pen2_minimum", 500, 500, 2, 1000, 1},
        HeroCase{"def_above_all_minimum", 5, 5, 0, 400, 1},
        HeroCase{"odd_pen_reads_as_nearest", 60, 40, 7, 100, 90},
        HeroCase{"rage", 60, 40, 0, 0, 150, std::nullopt, "None", "None", {"Berserker's Rage"}},
        HeroCase{"rage_and_protect", 60, 40, 0, 0, 75, std::nullopt, "None", "None", {"Berserker's Rage", "Protect"}},
        HeroCase{"other_buffs_nothing", 60, 40, 0, 0, 100, std::nullopt, "None", "None", {"Battle Shout", "Stealth"}},
        HeroCase{"all_vs_strong_water", 60, 40, 0, 0, 75, "All", "None", "Water"},
        HeroCase{"all_vs_strong_fire", 60, 40, 0, 0, 75, "All", "Fire", "Fire"},
        HeroCase{"all_vs_strong_none", 60, 40, 0, 0, 100, "All", "Water", "None"},
        HeroCase{"all_vs_strong_physical", 60, 40, 0, 0, 100, "All", "None", "Physical"},
        HeroCase{"armor_monster_weak", 60, 40, 0, 0, 50, "Fire", "Fire", "None"},
        HeroCase{"armor_monster_strong", 60, 40, 0, 0, 250, "Fire", "None", "Fire"},
        HeroCase{"armor_monster_weak_and_strong", 60, 40, 0, 0, 125, "Fire", "Fire", "Fire"},
        HeroCase{"armor_other_element", 60, 40, 0, 0, 100, "Iron", "Fire", "Water"},
        HeroCase{"bare_body_matches_nothing", 60, 40, 0, 0, 100, std::nullopt, "None", "None"}),
    [](const auto& info) { return std::string(info.param.name); });

using PlayerDamageResolveTest = CombatTest;

MonsterState attacker(double str, double intel) {
    MonsterState m = combat_test::makeMonster();
    m.Data.Str = str;
    m.Data.Int = intel;
    return m;
}

// The bound itself is still a normal hit: with MaxHp 100, 10 damage is Normal and 11 is Big. Def
// is 0 so that the damage equals the attack and the bound can be hit exactly.
TEST_F(PlayerDamageResolveTest, ABigHitIsMoreThanATenthOfMaxHp) {
    player.Def = 0;
    struct Case {
        double attack;
        HeroQuake quake;
        SoundCue sound;
    } cases[] = {
        {10, HeroQuake::Normal, SoundCue::system(&SystemSound::Damaged2)},
        {11, HeroQuake::Big, SoundCue::system(&SystemSound::Crit1)},
    };
    for (const auto& c : cases) {
        player.Hp = player.MaxHp = 100;
        MonsterState m = attacker(c.attack, 0);
        const auto out = PlayerDamageResolve(ctx, &m);
        EXPECT_EQ(out.damage, c.attack);
        EXPECT_EQ(out.quake, c.quake);
        EXPECT_EQ(out.sound, c.sound);
        EXPECT_TRUE(out.spark);
        EXPECT_EQ(player.Hp, 100 - c.attack);
    }
}

// The damage reported is the full 10 although only 3 hit points were left. The hit that brings the
// hero to 0 still sparks; the next one is resolved but gives no spark, quake or sound, so a fallen
// hero doesn't keep flashing under a monster that stands on him.
TEST_F(PlayerDamageResolveTest, HitPointsStopAtZeroAndAHeroAtZeroShowsNothing) {
    player.Def = 0;
    player.Hp = 3;
    MonsterState m = attacker(10, 0);
    auto out = PlayerDamageResolve(ctx, &m);
    EXPECT_EQ(out.damage, 10);
    EXPECT_EQ(player.Hp, 0);
    EXPECT_TRUE(out.spark);

    out = PlayerDamageResolve(ctx, &m);
    EXPECT_TRUE(out.resolved);
    EXPECT_EQ(player.Hp, 0);
    EXPECT_FALSE(out.spark);
    EXPECT_EQ(out.quake, HeroQuake::None);
    EXPECT_TRUE(out.sound.empty());
    EXPECT_EQ(HpStatusText(player), "Hp: 0 / 100");
}

TEST_F(PlayerDamageResolveTest, EndsStealthAndPushesTheCastBarBack) {
    hero.Stealth = true;
    hero.CT = 30;
    player.Buffs = {{"Stealth", 200}};
    MonsterState m = attacker(1, 1);
    const auto out = PlayerDamageResolve(ctx, &m);
    EXPECT_TRUE(out.stealthEnded);
    // The buff is not erased from the list; its Duration is set to 0.
    EXPECT_EQ(player.Buffs[0].Duration, 0);
    // Each hit takes 20 off the cast bar, down to 0 at the least: 30, 10, then 0 and not -10.
    EXPECT_EQ(hero.CT, 10);
    PlayerDamageResolve(ctx, &m);
    EXPECT_EQ(hero.CT, 0);
}

TEST_F(PlayerDamageResolveTest, AShotReadsTheRecordItCarriesAndNeverPoisons) {
    player.Def = 0;
    MonsterRecord shot;
    shot.Str = 4;
    shot.Int = 3;
    shot.Buffs = {{"Poison", 1, 100, 1000}};
    // A shot has no monster to point to, so the attacker is null and the numbers come from the
    // record: 4 + 3 = 7. Its Poison has a chance of 100 and still adds nothing, since poison comes
    // by touch only.
    const auto out = PlayerDamageResolve(ctx, nullptr, &shot);
    EXPECT_EQ(out.damage, 7);
    EXPECT_FALSE(out.poisoned);
    EXPECT_TRUE(player.Debuffs.empty());
}

// The check comes before everything else: hit points and cast bar are both untouched, and resolved
// is false, unlike a hit on a hero at 0.
TEST_F(PlayerDamageResolveTest, DoesNothingWhileTheSceneIsBeingLeft) {
    ctx.sceneChanging = true;
    hero.CT = 50;
    MonsterState m = attacker(10, 0);
    EXPECT_FALSE(PlayerDamageResolve(ctx, &m).resolved);
    EXPECT_EQ(player.Hp, 100);
    EXPECT_EQ(hero.CT, 50);
}

// The Big Slime's touch: Damage 1, Chance 100, Duration 1000.
MonsterState bigSlime() {
    MonsterState m = attacker(3, 1);
    m.Data.Name = "Big Slime";
    m.Data.Buffs = {{"Poison", 1, 100, 1000}};
    return m;
}

// A poison record blocks a new one merely by being in the list, even when it is cured and its
// Duration is 0. Three touches on a clean hero therefore leave one record, and only the first
// reports poisoned. A record with another name doesn't block.
TEST_F(PlayerDamageResolveTest, BigSlimePoisonsOnceAndOnlyWhenNoPoisonRecordExists) {
    struct Case {
        const char* name;
        std::vector<DebuffRecord> before;
        int touches;
        std::size_t after;
        bool firstPoisons;
    };
    // No Name is set on this record or on the cured one: both count as poison through the record's
    // default, which is why only blind has to be named.
    DebuffRecord running;
    running.Duration = 500;
    DebuffRecord cured;
    cured.Cured = true;
    cured.Duration = 0;
    DebuffRecord blind;
    blind.Name = "Blind";
    const Case cases[] = {
        {"clean hero, one touch", {}, 1, 1, true},
        {"clean hero, three touches", {}, 3, 1, true},
        {"already poisoned", {running}, 2, 1, false},
        {"cured but still listed", {cured}, 1, 1, false},
        {"blind is no poison", {blind}, 1, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hero is shared by the cases, so his debuffs and hit points are set anew for each.
        player.Debuffs = c.before;
        player.Hp = 100;
        MonsterState slime = bigSlime();
        for (int i = 0; i < c.touches; ++i) {
            const auto out = PlayerDamageResolve(ctx, &slime);
            EXPECT_EQ(out.poisoned, c.firstPoisons && i == 0);
        }
        ASSERT_EQ(player.Debuffs.size(), c.after);
        // A new record goes to the end of the list, behind Blind in the last case.
        const DebuffRecord& p = player.Debuffs.back();
        if (c.firstPoisons) {
            EXPECT_EQ(p.Name, "Poison");
            EXPECT_FALSE(p.Cured);
            EXPECT_EQ(p.Duration, 1000);
            EXPECT_EQ(p.Ticker, 0);
            EXPECT_EQ(p.TickerLimit, 100);
            EXPECT_EQ(p.Dmg, 1);
        }
    }
}

// The chance is inclusive: for 30, a draw of 31 fails and 30 succeeds. The failed call leaves no
// record behind, or the second would be blocked by it. Haste has a chance of 100 and is passed
// over, so the single record has Poison's damage of 2.
TEST_F(PlayerDamageResolveTest, APoisonChanceIsOneRollOfAHundred) {
    MonsterRecord m;
    m.Buffs = {{"Poison", 2, 30, 500}, {"Haste", 0, 100, 100}};
    rng = combat_test::rngWhoseFirstDraw(100, [](long long r) { return r == 31; });
    EXPECT_FALSE(ApplyMonsterPoison(player, m, rng));
    rng = combat_test::rngWhoseFirstDraw(100, [](long long r) { return r == 30; });
    EXPECT_TRUE(ApplyMonsterPoison(player, m, rng));
    ASSERT_EQ(player.Debuffs.size(), 1u);
    EXPECT_EQ(player.Debuffs[0].Dmg, 2);
}

}  // namespace
