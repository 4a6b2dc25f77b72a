// The strikes' boxes: size, place and turn by facing, when each is made and how
// long it stands, and the fields the contact rules read.
#include "game/combat/StrikeBoxes.h"
#include "game/combat/StrikeEffects.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

using namespace game;
using N = SkillName;
using F = Facing;

// The damage of 1.5 differs from the helper's default of 1, so the SkillDmg check proves that the
// figure comes from the record.
SkillButtonState buttonOf(SkillName s, double w, double h) { return combat_test::skillButton(s, w, h, 1.5); }

// One box as the table of strikes gives it, for a 40 x 20 record.
struct BoxCase {
    // The name serves as the test's name and as its printed form, so it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    SkillName skill;
    Facing facing;
    // How many boxes the strike makes in all; the remaining fields describe the first one only.
    int count;
    double dx, dy;        // centre from the hero
    // The sides as they lie on the floor after turning, not the record's Width and Height.
    double extentX, extentY;
    // When the first box appears, counted from the start of the strike, and how long it then
    // stands.
    double firstMs, lifeMs;
    bool kept;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// Runs one row per test, so a wrong offset names its strike and facing.
class StrikeBoxTable : public ::testing::TestWithParam<BoxCase> {};

TEST_P(StrikeBoxTable, SizePlaceAndLifetime) {
    const BoxCase& c = GetParam();
    // The unequal sides, 40 and 20, make a missing turn visible: thrust_left must come out 20 wide
    // and 40 high, since its Width runs across the facing.
    const auto plan = planStrike(c.skill, buttonOf(c.skill, 40, 20), c.facing);
    ASSERT_TRUE(plan);
    ASSERT_EQ(static_cast<int>(plan->boxes.size()), c.count);
    // The later boxes of a repeated strike are checked by their times in the beat test below.
    const StrikeBox& b = plan->boxes.front();
    EXPECT_EQ(b.at.dx, c.dx);
    EXPECT_EQ(b.at.dy, c.dy);
    EXPECT_EQ(b.extentX(), c.extentX);
    EXPECT_EQ(b.extentY(), c.extentY);
    EXPECT_EQ(b.atMs, c.firstMs);
    EXPECT_EQ(b.lifeMs, c.lifeMs);
    EXPECT_EQ(b.kept, c.kept);
    EXPECT_EQ(b.box.Type, HitObjectType::Skill);
    EXPECT_EQ(b.box.SkillDmg, 1.5);
}

// Across: Width runs across the facing; along: along it; upright: never turned.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrikeBoxTable,
    ::testing::Values(
        BoxCase{"thrust_left", N::Thrust, F::Left, 1, -20, 0, 20, 40, 0, 300, true},
        BoxCase{"thrust_right", N::Thrust, F::Right, 1, 20, 0, 20, 40, 0, 300, true},
        BoxCase{"thrust_down", N::Thrust, F::Down, 1, 0, 25, 40, 20, 0, 300, true},
        BoxCase{"thrust_up", N::Thrust, F::Up, 1, 0, -15, 40, 20, 0, 300, true},
        BoxCase{"holy_strike_up", N::HolyStrike, F::Up, 1, 0, -20, 40, 20, 0, 300, true},
        BoxCase{"holy_strike_left", N::HolyStrike, F::Left, 1, -20, 0, 20, 40, 0, 300, true},
        BoxCase{"banshees_wail_left", N::BansheesWail, F::Left, 3, -90, 0, 40, 20, 400, 250, true},
        BoxCase{"banshees_wail_down", N::BansheesWail, F::Down, 3, 0, 90, 20, 40, 400, 250, true},
        BoxCase{"cross_slash_down", N::CrossSlash, F::Down, 2, 0, 25, 40, 20, 100, 300, false},
        BoxCase{"cross_slash_right", N::CrossSlash, F::Right, 2, 20, 0, 20, 40, 100, 300, false},
        BoxCase{"whirlwind_left", N::Whirlwind, F::Left, 4, 0, 0, 40, 20, 0, 400, false},
        BoxCase{"frost_nova_up", N::FrostNova, F::Up, 1, 0, 0, 40, 20, 0, 100, false},
        BoxCase{"eviscerate_down", N::Eviscerate, F::Down, 1, 0, 25, 40, 20, 0, 300, true},
        BoxCase{"corpse_explosion_up", N::CorpseExplosion, F::Up, 1, 0, -100, 40, 20, 0, 200, false},
        BoxCase{"corpse_explosion_right", N::CorpseExplosion, F::Right, 1, 100, 0, 20, 40, 0, 200, false},
        BoxCase{"slow_right", N::Slow, F::Right, 1, 90, 0, 40, 20, 0, 250, true},
        BoxCase{"slow_up", N::Slow, F::Up, 1, 0, -90, 20, 40, 0, 250, true},
        BoxCase{"heroic_leap_right_strikes_the_start", N::HeroicLeap, F::Right, 1, 0, 0, 40, 20, 350, 300, true},
        BoxCase{"brennoch_smash_left", N::BrennochSmash, F::Left, 1, -30, 0, 40, 20, 500, 250, true},
        BoxCase{"brennoch_smash_down", N::BrennochSmash, F::Down, 1, 0, 30, 40, 20, 500, 250, true},
        BoxCase{"lightning_left", N::LightningStrike, F::Left, 1, -85, 10, 150, 30, 0, 250, false},
        BoxCase{"lightning_right", N::LightningStrike, F::Right, 1, 85, 15, 150, 30, 0, 250, false},
        BoxCase{"lightning_down", N::LightningStrike, F::Down, 1, -20, 90, 30, 140, 0, 250, false},
        BoxCase{"lightning_up", N::LightningStrike, F::Up, 1, 20, -50, 30, 150, 0, 250, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrikeBoxes, RepeatedBoxesFollowTheirBeat) {
    // Collects the start time of each box in the order planned, so both the number of boxes and
    // their spacing are compared.
    const auto times = [](SkillName s) {
        std::vector<double> t;
        const auto plan = planStrike(s, buttonOf(s, 10, 10), F::Down);
        for (const auto& b : plan->boxes) t.push_back(b.atMs);
        return t;
    };
    EXPECT_EQ(times(N::BansheesWail), (std::vector<double>{400, 800, 1200}));
    EXPECT_EQ(times(N::CrossSlash), (std::vector<double>{100, 200}));
    // Each pulse starts as the one before it ends, because a Whirlwind box stands for 400 ms.
    EXPECT_EQ(times(N::Whirlwind), (std::vector<double>{0, 400, 800, 1200}));
}

TEST(StrikeBoxes, EachStrikeCarriesTheFieldsOfItsEffect) {
    // Returns the box by value, as the plan it comes from is gone once the lambda returns.
    const auto first = [](SkillName s) { return planStrike(s, buttonOf(s, 10, 10), F::Left)->boxes.front(); };
    EXPECT_EQ(first(N::HolyStrike).box.OnHit, BoxOnHit::Heal);
    EXPECT_EQ(first(N::CorpseExplosion).box.OnHit, BoxOnHit::CorpseExplosion);
    EXPECT_EQ(first(N::Slow).box.OnHit, BoxOnHit::Slow);
    EXPECT_EQ(first(N::BrennochSmash).box.OnHit, BoxOnHit::PopUp);
    EXPECT_EQ(first(N::FrostNova).box.OnHit, BoxOnHit::FrostNova);
    // Frost Nova carries both an effect on hit and the Freeze flag; neither implies the other in
    // this check.
    EXPECT_TRUE(first(N::FrostNova).box.Freeze);
    EXPECT_TRUE(first(N::Eviscerate).box.Mute);
    EXPECT_TRUE(first(N::LightningStrike).box.NoBack);
    EXPECT_TRUE(first(N::HeroicLeap).kinematic);
    EXPECT_TRUE(first(N::Thrust).followsHero);
    EXPECT_TRUE(first(N::Whirlwind).followsHero);
    // Thrust is the contrast to Lightning Strike above: an ordinary strike leaves NoBack off.
    EXPECT_FALSE(first(N::Thrust).box.NoBack);

    // Both cuts are needed here, so the whole list is copied out of the plan.
    const auto cross = planStrike(N::CrossSlash, buttonOf(N::CrossSlash, 10, 10), F::Left)->boxes;
    EXPECT_TRUE(cross[0].box.NoBack) << "the first cut strikes without pushing";
    EXPECT_FALSE(cross[1].box.NoBack) << "the second pushes";
}

TEST(StrikeBoxes, TheGuardFallsWhenEachStrikeSays) {
    // The moment the hero's guard is cleared, which is not always the end of the boxes.
    // Whirlwind's last pulse ends at 1200 + 400 = 1600 ms, but its guard falls at 400.
    const auto guard = [](SkillName s) { return planStrike(s, buttonOf(s, 10, 10), F::Up)->guardClearMs; };
    EXPECT_EQ(guard(N::Thrust), 300);
    EXPECT_EQ(guard(N::HolyStrike), 300);
    EXPECT_EQ(guard(N::Whirlwind), 400) << "only until the first pulse ends";
    // The leap's box stands from 350 to 650 ms, so the guard falls while it is still out.
    EXPECT_EQ(guard(N::HeroicLeap), 400) << "after the leap, back at the start";
    // The same moment at which the smash makes its box.
    EXPECT_EQ(guard(N::BrennochSmash), 500);
    // The other eight strikes plan no delay for the guard at all.
    for (SkillName s : {N::BansheesWail, N::CrossSlash, N::FrostNova, N::Eviscerate, N::BlastWave,
                        N::CorpseExplosion, N::Slow, N::LightningStrike})
        EXPECT_EQ(guard(s), 0) << textOf(s);
}

TEST(StrikeBoxes, LightningIgnoresTheRecordsSize) {
    // Sizes far from the real ones, so any use of the record would show.
    const auto big = planStrike(N::LightningStrike, buttonOf(N::LightningStrike, 999, 999), F::Right);
    EXPECT_EQ(big->boxes.front().width, 150);
    EXPECT_EQ(big->boxes.front().height, 30);
}

TEST(StrikeBoxes, WithoutAWalkFacingOnlyTheStrikesAroundTheHeroStrike) {
    // Goes through the spec table itself, so a strike added there is covered without changing this
    // test.
    for (const StrikeSpec& s : strikeSpecs()) {
        const auto plan = planStrike(s.skill, buttonOf(s.skill, 10, 10), F::None);
        ASSERT_TRUE(plan);
        // A box on the hero or on the starting point needs no direction. The other places are
        // offsets along the facing, so without one the plan still exists but holds no boxes.
        const bool around = s.place == StrikePlace::OnHero || s.place == StrikePlace::OnStart;
        EXPECT_EQ(plan->boxes.empty(), !around) << textOf(s.skill);
    }
    EXPECT_EQ(LeapMotion::landing(F::None), Placement{}) << "the leap lands where it began";
}

TEST(StrikeBoxes, TheLeapLandsFiftyBeyondTheStart) {
    EXPECT_EQ(LeapMotion::landing(F::Left), (Placement{-50, 0}));
    // Up is negative because y grows downwards.
    EXPECT_EQ(LeapMotion::landing(F::Up), (Placement{0, -50}));
}

TEST(StrikeBoxes, ThirteenStrikesAndNoOtherSkillPlansOne) {
    int strikes = 0;
    // Walks every skill in the table, strikes or not, so a skill of another kind that planned a
    // box or an effect would fail here.
    for (const SkillInfo& s : skillTable()) {
        const bool strike = s.kind == SkillKind::Strike;
        // The bool adds 1 for a strike and 0 otherwise.
        strikes += strike;
        EXPECT_EQ(planStrike(s.name, buttonOf(s.name, 10, 10), F::Down).has_value(), strike) << textOf(s.name);
        // Plan and effect must agree on what a strike is, so a strike with boxes but no picture
        // fails too.
        EXPECT_EQ(strikeEffect(s.name, F::Down).has_value(), strike) << textOf(s.name);
    }
    EXPECT_EQ(strikes, 13);
}

TEST(BlastWave, GrowsByThreeAFrameForThirtyThreeSteps) {
    const auto plan = planStrike(N::BlastWave, buttonOf(N::BlastWave, 0, 0), F::Down);
    ASSERT_TRUE(plan && plan->ring);
    // A copy, because grow() changes the ring and the plan is const.
    BlastWaveRing ring = *plan->ring;
    EXPECT_EQ(ring.radius, 1);
    int bodies = 0, steps = 0;
    // The step that returns false is counted as well, since the increment runs before the
    // condition is tested again.
    for (bool stays = true; stays; ++steps) {
        stays = ring.grow();
        bodies += stays;
    }
    // The radius starts at 1 and gains 3 a step: 1 + 3 * 32 = 97 is the last with a body, and step
    // 33 reaches 100 and ends the wave.
    EXPECT_EQ(steps, 33);
    EXPECT_EQ(bodies, 32) << "a new body at each step but the last, at 4 to 97";
    EXPECT_EQ(ring.radius, 100);
}

// One expected effect: where the strike's picture stands relative to the hero for a facing, and
// how long it stays.
struct EffectCase {
    const char* name;
    SkillName skill;
    Facing facing;
    // Compared as a whole, so the fields a row leaves out must hold their defaults.
    Placement at;
    double lifeMs;
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
class StrikeEffectTable : public ::testing::TestWithParam<EffectCase> {};

// The picture has its own place and life, apart from the box that strikes. For thrust_right the
// box is centred at 20, 0 and the effect at 25, 4; Holy Strike's box stands 300 ms and its effect
// 500.
TEST_P(StrikeEffectTable, PlacedByFacing) {
    const EffectCase& c = GetParam();
    const auto fx = strikeEffect(c.skill, c.facing);
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->at, c.at);
    EXPECT_EQ(fx->lifeMs, c.lifeMs);
}

// Covers eleven strikes with one or two facings each, not every combination.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrikeEffectTable,
    ::testing::Values(
        EffectCase{"thrust_right", N::Thrust, F::Right, {25, 4, 275}, 300},
        EffectCase{"thrust_up", N::Thrust, F::Up, {7, -20, 0, false, true}, 300},
        EffectCase{"holy_left", N::HolyStrike, F::Left, {-30, 0, 90}, 500},
        EffectCase{"wail_down", N::BansheesWail, F::Down, {0, 60, 0, false, true}, 800},
        EffectCase{"cross_left", N::CrossSlash, F::Left, {-20, 0, 90, true}, 700},
        EffectCase{"whirlwind_up", N::Whirlwind, F::Up, {7, 15}, 400},
        EffectCase{"evis_right", N::Eviscerate, F::Right, {5, -25, -90}, 500},
        EffectCase{"slow_down", N::Slow, F::Down, {0, 90, 180}, 700},
        EffectCase{"leap_left", N::HeroicLeap, F::Left, {35, 0}, 500},
        EffectCase{"smash_up", N::BrennochSmash, F::Up, {0, -45}, 400},
        EffectCase{"lightning_left", N::LightningStrike, F::Left, {-165, 14, 0, true}, 250}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
