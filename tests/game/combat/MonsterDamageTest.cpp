// Damage to monsters: the formula as a table, then what one resolved hit changes.
#include "game/combat/DamageMath.h"
#include "game/combat/MonsterDamage.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using namespace game;
using combat_test::CombatTest;
using combat_test::TestWeapon;

// Rows are filled by position, so the order of these fields is part of the table: moving one would
// silently shift the values of many rows. The defaults are neutral, which lets a row stop after
// the last field it cares about.
struct FormulaCase {
    // Also used as the name of the generated test, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    std::optional<TestWeapon> weapon;  // none: bare-handed
    double def = 0;
    double expected = 0;
    bool critical = false;
    double str = 1, agi = 1, intel = 1, luk = 0;
    std::vector<std::string> buffs = {};
    bool stealth = false;
    std::string weak = "None", strong = "None";
    MonsterDebuff debuff = MonsterDebuff::None;
    // An empty mult or fixed means the hit has none. A fixed value replaces the weapon's damage,
    // stealth and the multiplier, and passes defence untouched, but a critical hit still doubles
    // it.
    std::optional<double> mult = std::nullopt, fixed = std::nullopt;
};
// The test framework finds this by its name and argument type and prints the case name in a
// failure, in place of the raw bytes of the struct.
void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.name; }

// Luk 0 and Crit 0 never crit; a bare hero with Luk 100, or Crit 100, always does.
TestWeapon sword(double dmg = 10) { return TestWeapon{dmg}; }
// The element matters to the weak and strong rows and to Burn, which doubles just the hits of a
// fire weapon.
TestWeapon fireSword(double dmg = 10) { return TestWeapon{dmg, std::nullopt, "Fire"}; }
TestWeapon amped(const char* amp) { return TestWeapon{10, amp}; }
// A Crit of 100 meets any roll from 1 to 100, so rows using it need no chosen seed.
TestWeapon sureCrit(double dmg = 10) { return TestWeapon{dmg, std::nullopt, std::nullopt, std::nullopt, 100}; }

class MonsterDamageFormula : public CombatTest, public ::testing::WithParamInterface<FormulaCase> {};

// Sets up player and monster from the row and calls the formula directly, without resolving a hit,
// so procs and death play no part here.
TEST_P(MonsterDamageFormula, GivesTheTableValue) {
    const FormulaCase& c = GetParam();
    // A row without a weapon gets the empty weapon record and not a null pointer, since the weapon
    // is dereferenced below.
    player.Weapon = c.weapon ? combat_test::makeWeapon(*c.weapon) : PlayerDataRecord::emptyWeapon();
    player.Str = c.str, player.Agi = c.agi, player.Int = c.intel, player.Luk = c.luk;
    for (const auto& b : c.buffs) player.Buffs.push_back(BuffRecord{b, 100});
    MonsterState m = combat_test::makeMonster(100, c.def);
    m.Data.WeakAgainst = c.weak;
    m.Data.StrongAgainst = c.strong;
    m.Debuff = c.debuff;

    const MonsterHitDamage d =
        computeMonsterHitDamage(WeaponStats::of(*player.Weapon), player, c.stealth, m, c.mult, c.fixed, rng);
    EXPECT_EQ(d.damage, c.expected);
    EXPECT_EQ(d.critical, c.critical);
}

// Some rows pin the order of the steps. Defence 50 leaves a bare 0.5, which rounds to 1 before the
// critical hit makes it 2; with defence 51 it rounds to 0, stays 0 when doubled, and is raised to
// 1 at the end. The row "everything" runs 10 + 100 / 10 = 20, x 1.5 stealth = 30, less 20 % = 24,
// x 2 critical = 48, x 1.5 rage = 72, x 2 burn = 144.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonsterDamageFormula,
    ::testing::Values(
        // Bare hands: 1, through defence, rounded half up, at least 1.
        FormulaCase{"bare", std::nullopt, 0, 1},
        FormulaCase{"bare_def50", std::nullopt, 50, 1},
        FormulaCase{"bare_def50_crit", std::nullopt, 50, 2, true, 1, 1, 1, 100},
        FormulaCase{"bare_def51_rounds_to_0_then_1", std::nullopt, 51, 1},
        FormulaCase{"bare_def51_crit_still_1", std::nullopt, 51, 1, true, 1, 1, 1, 100},
        FormulaCase{"def9999_ordinary_hit_1", sword(), 9999, 1},
        FormulaCase{"def9999_crit_still_1", sureCrit(), 9999, 1, true},
        FormulaCase{"def9999_fixed_full", sword(), 9999, 40, false, 1, 1, 1, 0, {}, false, "None", "None",
                    MonsterDebuff::None, std::nullopt, 40.0},
        // The weapon and its amplification.
        FormulaCase{"weapon", sword(), 0, 10},
        FormulaCase{"weapon_def20", sword(), 20, 8},
        FormulaCase{"weapon_def50_half_rounds_up", sword(3), 50, 2},
        FormulaCase{"amp_strength", amped("Strength"), 0, 15, false, 50},
        FormulaCase{"amp_agility", amped("Agility"), 0, 12, false, 1, 20},
        FormulaCase{"amp_intelligence", amped("Intelligence"), 0, 11, false, 1, 1, 10},
        FormulaCase{"amp_unknown_none", amped("Luck"), 0, 10, false, 90, 90, 90},
        // Elements: weak x2.5, strong x0.5, both x2.5 then x0.5.
        FormulaCase{"weak", fireSword(), 0, 25, false, 1, 1, 1, 0, {}, false, "Fire"},
        FormulaCase{"strong", fireSword(), 0, 5, false, 1, 1, 1, 0, {}, false, "None", "Fire"},
        FormulaCase{"weak_and_strong", fireSword(), 0, 13, false, 1, 1, 1, 0, {}, false, "Fire", "Fire"},
        FormulaCase{"other_element", fireSword(), 0, 10, false, 1, 1, 1, 0, {}, false, "Water", "Holy"},
        FormulaCase{"bare_ignores_elements", std::nullopt, 0, 1, false, 1, 1, 1, 0, {}, false, "Fire", "Fire"},
        // Stealth, the multiplier and the fixed value.
        FormulaCase{"stealth", sword(), 0, 15, false, 1, 1, 1, 0, {}, true},
        FormulaCase{"mult", sword(), 0, 25, false, 1, 1, 1, 0, {}, false, "None", "None", MonsterDebuff::None, 2.5},
        FormulaCase{"mult_rounds", sword(), 0, 3, false, 1, 1, 1, 0, {}, false, "None", "None", MonsterDebuff::None,
                    0.33},
        FormulaCase{"fixed_replaces_stealth_and_mult", sword(), 0, 7, false, 1, 1, 1, 0, {}, true, "None", "None",
                    MonsterDebuff::None, 3.0, 7.0},
        FormulaCase{"fixed_still_crits", sureCrit(), 0, 14, true, 1, 1, 1, 0, {}, false, "None", "None",
                    MonsterDebuff::None, std::nullopt, 7.0},
        FormulaCase{"crit_doubles", sureCrit(), 0, 20, true},
        // Buffs compound after the critical hit.
        FormulaCase{"battle_shout", sword(), 0, 11, false, 1, 1, 1, 0, {"Battle Shout"}},
        FormulaCase{"rage", sword(), 0, 15, false, 1, 1, 1, 0, {"Berserker's Rage"}},
        FormulaCase{"two_rages_compound", sword(), 0, 23, false, 1, 1, 1, 0, {"Berserker's Rage", "Berserker's Rage"}},
        FormulaCase{"shout_and_rage", sword(), 0, 17, false, 1, 1, 1, 0, {"Battle Shout", "Berserker's Rage"}},
        FormulaCase{"rage_without_apostrophe_is_nothing", sword(), 0, 10, false, 1, 1, 1, 0, {"Berserkers Rage"}},
        FormulaCase{"other_buffs_nothing", sword(), 0, 10, false, 1, 1, 1, 0, {"Protect", "Stealth", "Feedback"}},
        // Burn needs a fire weapon; Deep Wounds doubles any hit.
        FormulaCase{"burn_fire", fireSword(), 0, 20, false, 1, 1, 1, 0, {}, false, "None", "None", MonsterDebuff::Burn},
        FormulaCase{"burn_other_weapon", sword(), 0, 10, false, 1, 1, 1, 0, {}, false, "None", "None",
                    MonsterDebuff::Burn},
        FormulaCase{"deep_wounds", sword(), 0, 20, false, 1, 1, 1, 0, {}, false, "None", "None",
                    MonsterDebuff::DeepWounds},
        FormulaCase{"deep_wounds_bare", std::nullopt, 0, 2, false, 1, 1, 1, 0, {}, false, "None", "None",
                    MonsterDebuff::DeepWounds},
        FormulaCase{"everything", TestWeapon{10, "Strength", "Fire", std::nullopt, 100}, 20, 144, true, 100, 1, 1,
                    0, {"Berserker's Rage"}, true, "Water", "None", MonsterDebuff::Burn}),
    [](const auto& info) { return std::string(info.param.name); });

// Luck scales the weapon's own chance instead of adding to it: 10 x (1 + 500 / 1000) = 15, and 5 x
// 1.1 = 5.5, rounded up to 6.
TEST(MonsterDamageCrit, WeaponChanceGrowsWithLuckAndIsRounded) {
    EXPECT_EQ(weaponCritChance(combat_test::heldWeapon(10, 10), 500), 15);
    EXPECT_EQ(weaponCritChance(combat_test::heldWeapon(10, 5), 100), 6);  // 5.5
    EXPECT_EQ(weaponCritChance(combat_test::heldWeapon(10, 5), 0), 5);
}

// A chance of 30 succeeds on rolls 1 to 30, including 30 itself. The probe takes the same first
// draw as the formula, so the critical roll has to stay the formula's first use of the generator.
TEST(MonsterDamageCrit, IsCriticalExactlyWhenTheChanceReachesTheRoll) {
    const WeaponStats w = combat_test::heldWeapon(10, 30);
    PlayerDataRecord hero;
    hero.Luk = 0;
    MonsterState m = combat_test::makeMonster();
    int crits = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random probe(seed), rng(seed);
        const bool expected = 30 >= probe.random(1, 100);
        const MonsterHitDamage d = computeMonsterHitDamage(w, hero, false, m, std::nullopt, std::nullopt, rng);
        ASSERT_EQ(d.critical, expected) << "seed " << seed;
        crits += d.critical;
    }
    // About 60 of 200 are expected at 30 %. The wide bounds guard against a probe and a formula
    // that agree but hardly ever or nearly always crit.
    EXPECT_GT(crits, 30);
    EXPECT_LT(crits, 90);
}

using MonsterDamageResolveTest = CombatTest;

struct NumberCase {
    bool big, mute, mult, critical;
    DamageNumberStyle style;
    SoundCue sound;
};

// The rows are tried in the order big, critical, multiplied, plain, so a big critical hit still
// shows the Big number and has no sound of its own. Mute silences the critical and multiplied
// rows.
TEST_F(MonsterDamageResolveTest, NumberAndSoundFollowTheFirstMatchingRow) {
    const SoundCue hit1 = SoundCue::table("Hit1"), crit1 = SoundCue::system(&SystemSound::Crit1), none{};
    const NumberCase cases[] = {
        {true, false, false, false, DamageNumberStyle::Big, none},
        {true, false, false, true, DamageNumberStyle::Big, none},
        {false, false, false, false, DamageNumberStyle::Plain, hit1},
        {false, true, false, false, DamageNumberStyle::Plain, hit1},  // "Hit1" even muted
        {false, false, true, false, DamageNumberStyle::Multiplied, hit1},
        {false, true, true, false, DamageNumberStyle::Multiplied, none},
        {false, false, false, true, DamageNumberStyle::Critical, crit1},
        {false, true, true, true, DamageNumberStyle::Critical, none},
    };
    for (const auto& c : cases) {
        wield(c.critical ? sureCrit() : sword());
        // 1000 hit points keep the monster alive, so no row is affected by a death.
        MonsterState m = combat_test::makeMonster(1000);
        // A multiplier of 1.0 leaves the damage as it is but still counts as present, and presence
        // is what selects the Multiplied style.
        const auto out = MonsterDamageResolve(ctx, m, c.mult ? std::optional(1.0) : std::nullopt, c.mute,
                                              std::nullopt, c.big);
        SCOPED_TRACE(::testing::Message() << "big " << c.big << " mute " << c.mute << " mult " << c.mult
                                          << " crit " << c.critical);
        ASSERT_TRUE(out.resolved);
        EXPECT_EQ(out.critical, c.critical);
        EXPECT_EQ(out.number, c.style);
        EXPECT_EQ(out.hitSound, c.sound);
    }
}

// Hit points are not held at zero: 20 - 30 leaves -10. What prevents a second death is the stage,
// which turns to Dying with the killing hit, so later hits are refused before they change
// anything.
TEST_F(MonsterDamageResolveTest, LowersHitPointsBelowZeroAndStartsTheDeathOnce) {
    wield(sword(30));
    MonsterState m = combat_test::makeMonster(20);
    const auto first = MonsterDamageResolve(ctx, m);
    EXPECT_EQ(m.Data.Hp, -10);
    ASSERT_TRUE(first.death);
    EXPECT_TRUE(first.death->deathSounds);
    EXPECT_EQ(m.stage, MonsterStage::Dying);

    // A second hit resolved in the same step, or a follow-up strike during the fade.
    const auto second = MonsterDamageResolve(ctx, m, std::nullopt, false, 12.0, true);
    EXPECT_FALSE(second.resolved);
    EXPECT_FALSE(second.death);
    EXPECT_EQ(m.Data.Hp, -10);
}

// For a boss this code just keeps subtracting: three hits of 30 take 20 to -70, with each hit
// resolved, no death reported and the stage still Awake. Whoever handles bosses must watch the hit
// points.
TEST_F(MonsterDamageResolveTest, ABossKeepsTakingDamageAndNeverDiesHere) {
    wield(sword(30));
    MonsterState boss = combat_test::makeMonster(20);
    boss.isBoss = true;
    for (int i = 0; i < 3; ++i) {
        const auto out = MonsterDamageResolve(ctx, boss);
        EXPECT_TRUE(out.resolved);
        EXPECT_FALSE(out.death);
    }
    EXPECT_EQ(boss.Data.Hp, -70);
    EXPECT_EQ(boss.stage, MonsterStage::Awake);
}

// Lifesteal, lost health and a running Stealth buff are set up so that a hit would have visible
// side effects. The scene check must come before all of them, since each value is expected
// unchanged.
TEST_F(MonsterDamageResolveTest, DoesNothingWhileTheSceneIsBeingLeft) {
    wield(TestWeapon{10, std::nullopt, std::nullopt, "Lifesteal"});
    player.Hp = 50;
    hero.Stealth = true;
    player.Buffs.push_back({"Stealth", 300});
    ctx.sceneChanging = true;
    MonsterState m = combat_test::makeMonster(5);
    EXPECT_FALSE(MonsterDamageResolve(ctx, m).resolved);
    EXPECT_EQ(m.Data.Hp, 5);
    EXPECT_EQ(player.Hp, 50);
    EXPECT_EQ(player.Buffs[0].Duration, 300);
}

// The fixed 5 matches the monster's 5 hit points, so reaching exactly zero already kills. Mute
// carries over from the hit to the death sounds but does not stop the bounty from completing.
TEST_F(MonsterDamageResolveTest, MutedDeathHasNoDeathSoundsAndTheBountyCompletes) {
    wield(sword(30));
    MonsterState m = combat_test::makeMonster(5);
    m.isQuestObjective = true;
    const auto out = MonsterDamageResolve(ctx, m, std::nullopt, true, 5.0);
    ASSERT_TRUE(out.death);
    EXPECT_FALSE(out.death->deathSounds);
    EXPECT_TRUE(out.death->questComplete);
    EXPECT_FALSE(out.death->empowerment);  // not an item world
}

// The bonus is read from the hero's Stealth flag, not from the buff. The first hit sets the buff's
// duration to 0, yet the second still deals 10 x 1.5 = 15 because the flag stands. Clearing the
// flag here would rob later hits of the same frame.
TEST_F(MonsterDamageResolveTest, StealthEndsTheBuffButEveryHitOfTheFrameGetsTheBonus) {
    wield(sword());
    hero.Stealth = true;
    player.Buffs = {{"Stealth", 300}, {"Protect", 50}};
    MonsterState a = combat_test::makeMonster(), b = combat_test::makeMonster();
    EXPECT_EQ(MonsterDamageResolve(ctx, a).damage, 15);
    EXPECT_EQ(MonsterDamageResolve(ctx, b).damage, 15);
    EXPECT_EQ(player.Buffs[0].Duration, 0);
    EXPECT_EQ(player.Buffs[1].Duration, 50);
    EXPECT_TRUE(hero.Stealth);  // the per-frame loop clears it with the buff
}

// The heal is a tenth of the weapon's 15, not of the 15 x 0.5 = 7.5, rounded to 8, that gets
// through defence 50.
TEST_F(MonsterDamageResolveTest, LifestealHealsATenthOfTheWeaponsBaseCappedAtMaxHp) {
    wield(TestWeapon{15, std::nullopt, std::nullopt, "Lifesteal"});
    player.Hp = 90;
    MonsterState m = combat_test::makeMonster(1000, 50);
    EXPECT_EQ(MonsterDamageResolve(ctx, m).healed, 2);  // 1.5 rounds up; not from the 8 dealt
    EXPECT_EQ(player.Hp, 92);
    player.Hp = 99;
    // The result reports what was really gained: from 99 the heal of 2 is cut to 1 by the maximum
    // of 100.
    EXPECT_EQ(MonsterDamageResolve(ctx, m).healed, 1);
    EXPECT_EQ(player.Hp, 100);
}

// The proc is rolled and applied before the damage is worked out, which is why the hit that melts
// the armor already gets past a defence of 9999.
TEST_F(MonsterDamageResolveTest, MeltArmorOnAFiveInAHundredRollSetsDefenceToZeroForGood) {
    wield(TestWeapon{10, std::nullopt, std::nullopt, "Melt Armor"});
    rng = combat_test::rngWhoseFirstDraw(100, [](long long r) { return r <= 5; });
    MonsterState m = combat_test::makeMonster(1000, 9999);
    const auto out = MonsterDamageResolve(ctx, m);
    EXPECT_TRUE(out.meltArmor);
    EXPECT_EQ(m.Data.Def, 0);
    EXPECT_EQ(out.damage, 10);  // this very hit already deals its full damage

    // The same weapon with a first draw above 5 leaves defence alone, so together the two halves
    // fix the chance at 5 in 100.
    rng = combat_test::rngWhoseFirstDraw(100, [](long long r) { return r > 5; });
    MonsterState n = combat_test::makeMonster(1000, 40);
    EXPECT_FALSE(MonsterDamageResolve(ctx, n).meltArmor);
    EXPECT_EQ(n.Data.Def, 40);

    rng = combat_test::rngWhoseFirstDraw(100, [](long long r) { return r <= 5; });
    MonsterState bare = combat_test::makeMonster(1000, 0);
    EXPECT_FALSE(MonsterDamageResolve(ctx, bare).meltArmor);  // nothing to melt
}

// One proc is worth 260 of duration. Without the buff a new entry is added with 260; with 40 left
// the running entry becomes 40 + 260 = 300, and no second entry of the same name appears.
TEST_F(MonsterDamageResolveTest, FeedbackProcExtendsARunningBuffOrAddsOne) {
    wield(TestWeapon{10, std::nullopt, std::nullopt, "Feedback"});
    hero.SkillActive = true;
    rng = combat_test::rngWhoseFirstDraw(100, [](long long r) { return r <= 5; });
    MonsterState m = combat_test::makeMonster(1000);
    EXPECT_TRUE(MonsterDamageResolve(ctx, m).feedback);
    // The proc also ends an active skill.
    EXPECT_FALSE(hero.SkillActive);
    ASSERT_EQ(player.Buffs.size(), 1u);
    EXPECT_EQ(player.Buffs[0].Name, "Feedback");
    EXPECT_EQ(player.Buffs[0].Duration, 260);

    player.Buffs[0].Duration = 40;
    // The first hit has moved the generator on, so it is set again to make the second proc certain
    // too.
    rng = combat_test::rngWhoseFirstDraw(100, [](long long r) { return r <= 5; });
    MonsterDamageResolve(ctx, m);
    ASSERT_EQ(player.Buffs.size(), 1u);
    EXPECT_EQ(player.Buffs[0].Duration, 300);
}

// The mark lasts for one hit. If the monster survives, OnDeath returns to None, so a later kill by
// an ordinary hit does not burst; if the hit kills, the stored damage is passed on with the death.
TEST_F(MonsterDamageResolveTest, CorpseExplosionMarkBurstsOnlyWhenTheMarkingHitKills) {
    wield(sword());
    MonsterState survivor = combat_test::makeMonster(100);
    survivor.OnDeath = OnDeathEffect::CorpseExplosion;
    survivor.OnDeathDmg = 0.5;
    EXPECT_FALSE(MonsterDamageResolve(ctx, survivor).death);
    EXPECT_EQ(survivor.OnDeath, OnDeathEffect::None);

    MonsterState victim = combat_test::makeMonster(10);
    victim.OnDeath = OnDeathEffect::CorpseExplosion;
    victim.OnDeathDmg = 0.5;
    const auto out = MonsterDamageResolve(ctx, victim);
    ASSERT_TRUE(out.death);
    EXPECT_EQ(out.death->corpseExplosionDmg, 0.5);
    // The delay is random, so the test checks its range of 200 to 1500 ms and no exact value.
    EXPECT_GE(out.death->corpseExplosionDelayMs, 200);
    EXPECT_LE(out.death->corpseExplosionDelayMs, 1500);
    const HitObject burst = corpseExplosionBox(0.5);
    EXPECT_EQ(burst.Type, HitObjectType::Skill);
    EXPECT_EQ(burst.OnHit, BoxOnHit::CorpseExplosion);  // marks the monsters it hurts in turn
    EXPECT_EQ(burst.SkillDmg, 0.5);

    // An unmarked monster that dies reports no burst, so the empty optional is how callers tell an
    // ordinary death apart.
    MonsterState plain = combat_test::makeMonster(10);
    const auto quiet = MonsterDamageResolve(ctx, plain);
    ASSERT_TRUE(quiet.death);
    EXPECT_FALSE(quiet.death->corpseExplosionDmg);
}

// A kill feeds the item when the monster is empowered and an item world is set. The gain of 2 goes
// to both places: the hero's Str from 4 to 6 and the worn weapon's Str from 3 to 5.
TEST_F(MonsterDamageResolveTest, AnEmpoweredKillInAnItemWorldFeedsTheWornItem) {
    wield(sword(50));
    // These edits follow wield, because they change the record that the player now holds.
    player.Weapon->Tier = 1;
    player.Weapon->Stats = std::vector<StatRecord>{{"Hp", 0}, {"Str", 3}, {"Def", 0}, {"Agi", 0}, {"Int", 0}, {"Luk", 0}};
    // Shares the pointer with the worn weapon, so the world's item and the item in the hero's hand
    // are one and the same record.
    ctx.worldItem = player.Weapon;
    player.Str = 4;
    MonsterState m = combat_test::makeMonster(10);
    m.Empowered = Empowerment::Str;
    const auto out = MonsterDamageResolve(ctx, m);
    // Checks the death first, as the empowerment sits inside it and both are optional.
    ASSERT_TRUE(out.death && out.death->empowerment);
    EXPECT_TRUE(out.death->empowerment->gained);
    EXPECT_EQ(out.death->empowerment->eventCode, 401);
    EXPECT_EQ(player.Str, 6);
    EXPECT_EQ(player.Weapon->statValue("Str"), 5);
}

}  // namespace
