// The casters' spells: when a cast happens, the ice shot's life in frames of
// play, where a teleport lands and where the acid falls.
#include "game/combat/MonsterSpells.h"
#include "tests/game/combat/CombatFixture.h"

#include <map>
#include <set>

namespace {

using namespace game;
using combat_test::makeMonster;

// A monster in the middle of a cast. The raised flag and the count of 240 are there so a refusal
// shows, since it turns them into false and 0.
MonsterState caster(std::vector<std::string> spells) {
    MonsterState m = makeMonster();
    m.setAi(MonsterAi::MeleeCaster);
    // Spells is optional. Emplacing it first means an empty argument gives a list with nothing in
    // it, not an absent list.
    m.Data.Spells.emplace();
    for (auto& s : spells) m.Data.Spells->push_back({s, 0});
    m.Data.CT = 240;
    m.isCasting = true;
    return m;
}

struct CastCase {
    const char* name;
    PlayFrame frame;
    Point casterAt;
    MonsterDebuff debuff;
    bool casts;
};
// GoogleTest finds this by name and prints the case's name in failures instead of its raw bytes.
void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }
class SpellCasting : public ::testing::TestWithParam<CastCase> {};

constexpr Point kHero{500, 500};
// The default frame counts as play running with nothing held; cases that hold something spell out
// the mode, the return home and the scene change in that order.
constexpr PlayFrame kPlay{};

TEST_P(SpellCasting, OnlyInPlayAndWithinReachOnBothAxes) {
    const CastCase& c = GetParam();
    MonsterState m = caster({"Ice Spike"});
    m.Debuff = c.debuff;
    engine::Random rng(3);
    const SpellCast cast = MonsterSpell(m, c.casterAt, kHero, c.frame, rng);
    EXPECT_EQ(cast.spell.has_value(), c.casts);
    // The hero's position is reported even when the cast is refused.
    EXPECT_EQ(cast.heroAt, kHero);
    // Nothing cast: freed at once, the count starts again.
    EXPECT_EQ(m.isCasting, c.casts);
    // A cast leaves the count at 240; resetting it here is part of a refusal alone.
    EXPECT_EQ(*m.Data.CT, c.casts ? 240 : 0);
}

// Reach is 150 on each axis, edge included, not a straight-line distance: (350, 650) is 150 off on
// both axes, about 212 away, and still casts. (650.5, 500) is 150.5 off on x and fails, as does
// (600, 300), whose 100 on x is fine but whose 200 on y is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpellCasting,
    ::testing::Values(
        CastCase{"near", kPlay, {550, 450}, MonsterDebuff::None, true},
        CastCase{"on_the_edge_of_reach", kPlay, {350, 650}, MonsterDebuff::None, true},
        CastCase{"just_beyond_on_x", kPlay, {650.5, 500}, MonsterDebuff::None, false},
        CastCase{"beside_but_far_above", kPlay, {600, 300}, MonsterDebuff::None, false},
        CastCase{"paused", {PlayMode::Pause}, {500, 500}, MonsterDebuff::None, false},
        CastCase{"hero_sent_home", {PlayMode::Action, true}, {500, 500}, MonsterDebuff::None, false},
        CastCase{"scene_being_left", {PlayMode::Action, false, true}, {500, 500}, MonsterDebuff::None, false},
        CastCase{"silenced", kPlay, {500, 500}, MonsterDebuff::Silence, false},
        CastCase{"cursed_still_casts", kPlay, {500, 500}, MonsterDebuff::Curse, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonsterSpell, NoSpellsOrAnUnknownOneCastsNothing) {
    engine::Random rng(1);
    MonsterState none = caster({});
    EXPECT_FALSE(MonsterSpell(none, kHero, kHero, kPlay, rng).spell);
    EXPECT_FALSE(none.isCasting);

    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    MonsterState odd = caster({"Meteor"});
    EXPECT_FALSE(MonsterSpell(odd, kHero, kHero, kPlay, rng).spell);
    EXPECT_FALSE(odd.isCasting);
    EXPECT_TRUE(engine::Log::contains("unknown spell \"Meteor\""));
    engine::Log::setEchoToStderr(true);
}

TEST(MonsterSpell, PicksEachOfItsSpellsUniformly) {
    engine::Random rng(9);
    std::map<MonsterSpellName, int> seen;
    // About 300 picks are expected for either spell. The bound of 240 lies nearly five standard
    // deviations below that, and the fixed seed makes the result repeatable.
    for (int i = 0; i < 600; ++i) {
        // A new caster each round keeps one cast's changes out of the next.
        MonsterState m = caster({"Frost Teleport", "Permafrost"});
        ++seen[*MonsterSpell(m, kHero, kHero, kPlay, rng).spell];
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[MonsterSpellName::FrostTeleport], 240);
    EXPECT_GT(seen[MonsterSpellName::Permafrost], 240);
}

TEST(MonsterSpell, EverySpellOfTheMonsterDatabaseIsKnown) {
    for (const char* s : {"Acid Rain", "Ice Spike", "Bone Throw", "Frost Teleport", "Teleport", "Permafrost"})
        EXPECT_TRUE(parseText<MonsterSpellName>(s)) << s;
}

TEST(MonsterSpell, WhenEachCasterIsFreeAgain) {
    using M = MonsterSpellName;
    EXPECT_EQ(monsterSpellSpec(M::AcidRain).freeAtMs, 350);
    EXPECT_EQ(monsterSpellSpec(M::IceSpike).freeAtMs, 350);
    EXPECT_EQ(monsterSpellSpec(M::BoneThrow).freeAtMs, 300);
    EXPECT_EQ(monsterSpellSpec(M::Teleport).freeAtMs, 500);
    EXPECT_EQ(monsterSpellSpec(M::FrostTeleport).freeAtMs, 500);
    EXPECT_EQ(monsterSpellSpec(M::Permafrost).freeAtMs, 1500);
    EXPECT_EQ(AcidRainSpec::kLandAtMs, 2100);
    // The wind-up's length is stated twice, as a total and as its steps; changing one without the
    // other fails here.
    double squash = 0;
    for (const auto& s : SquashWindUp::kSteps) squash += s.ms;
    EXPECT_EQ(squash, SquashWindUp::kMs);
}

TEST(MonsterSpell, ShotsCarryTheCastersRecordAndFlyAtTheHero) {
    MonsterState m = caster({"Ice Spike"});
    m.Data.Str = 7;
    m.Data.Int = 4;
    const EnemyShot ice = makeEnemyShot(m, true), bone = makeEnemyShot(m, false);
    EXPECT_EQ(ice.Data.Str + ice.Data.Int, 11);
    // The ice shot starts with a count of 0, while the bone has no count at all: the next line
    // tests whether a value is present, not whether it is zero.
    EXPECT_EQ(ice.alive, 0);
    EXPECT_FALSE(bone.alive);
    EXPECT_FALSE(ice.blocked);

    // The offset (30, -40) is 50 long and the expected velocity (60, -80) is 100 long, so the
    // direction is kept and the length becomes the speed.
    const Point v = aimShot({0, 0}, {30, -40}, IceShotSpec::kSpeed);
    EXPECT_DOUBLE_EQ(v.x, 60);
    EXPECT_DOUBLE_EQ(v.y, -80);
    // With no distance there is no direction to scale, and the shot gets zero velocity rather than
    // the result of a division by zero.
    EXPECT_EQ(aimShot({5, 5}, {5, 5}, BoneSpec::kSpeed), (Point{0, 0}));
}

TEST(MonsterSpell, TheAcidFallsWithinThirtyOfWhereTheHeroStood) {
    engine::Random rng(4);
    std::set<double> xs;
    for (int i = 0; i < 2000; ++i) {
        // On x the range is 100 ± 30, so 70 to 130. On y it is 170.25 to 230.25, whose whole
        // numbers run from 171 to 230; the fractional start shows that rounding must not carry a
        // point out of reach.
        const Point p = acidLandingPoint({100, 200.25}, rng);
        ASSERT_GE(p.x, 70);
        ASSERT_LE(p.x, 130);
        ASSERT_GE(p.y, 171);
        ASSERT_LE(p.y, 230);
        xs.insert(p.x);
    }
    // 70 to 130 holds 61 whole numbers, and 2000 draws make missing one of them vanishingly
    // unlikely.
    EXPECT_EQ(xs.size(), 61u) << "every whole number within reach";
}

// ---- Teleport --------------------------------------------------------------

TEST(Teleport, LandsOnAFreeSpawnCellStrictlyWithinReach) {
    // The caster stands far from the hero, so reach must be measured from the hero, and a fallback
    // to the caster's own place could not pass for the right cell.
    const Point hero{1000, 1000}, casterAt{0, 0};
    const std::vector<FloorCell> cells = {
        {{1125, 1000}, true},  // exactly 125 away on x: too far
        {{1000, 875}, true},   // exactly 125 away on y: too far
        {{1050, 950}, false},  // no spawn cell (a wall tile)
        {{1100, 1100}, true},  // taken
        {{900, 1120}, true},   // the one
        {{3000, 3000}, true},
    };
    const auto taken = [](const FloorCell& c) { return c.at == Point{1100, 1100}; };
    // One cell qualifies, at 100 and 120 from the hero, so the seed must make no difference; a
    // wrongly admitted cell would be drawn under some of the twenty.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random rng(seed);
        EXPECT_EQ(chooseTeleportCell(cells, hero, casterAt, taken, rng), (Point{900, 1120}));
    }
}

TEST(Teleport, WithoutAFreeCellTheCasterStaysWhereItStands) {
    // The first cell allows spawning but is 500 away on both axes; the second fails on both
    // counts.
    const std::vector<FloorCell> far = {{{0, 0}, true}, {{10, 10}, false}};
    engine::Random rng(1);
    // A null predicate means no cell counts as taken. (42, 43) matches no cell, so getting it back
    // can only be the fallback.
    EXPECT_EQ(chooseTeleportCell(far, {500, 500}, {42, 43}, nullptr, rng), (Point{42, 43}));
    EXPECT_EQ(chooseTeleportCell({}, {500, 500}, {42, 43}, nullptr, rng), (Point{42, 43}));
}

TEST(Teleport, ChoosesAmongTheFreeCellsWithTheSeededGenerator) {
    std::vector<FloorCell> cells;
    // x runs from 500 to 570, within reach of the hero at 500, so the eight cells all qualify.
    for (int i = 0; i < 8; ++i) cells.push_back({{500.0 + 10 * i, 500}, true});
    std::set<double> xs;
    engine::Random rng(5);
    for (int i = 0; i < 200; ++i) xs.insert(chooseTeleportCell(cells, {500, 500}, {0, 0}, nullptr, rng).x);
    EXPECT_EQ(xs.size(), 8u);

    // Two generators with the same seed must stay in step over repeated calls, not just agree on
    // the first.
    engine::Random a(77), b(77);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(chooseTeleportCell(cells, {500, 500}, {0, 0}, nullptr, a),
                  chooseTeleportCell(cells, {500, 500}, {0, 0}, nullptr, b));
}

// ---- The ice shot ------------------------------------------------------------

TEST(IceShot, LivesTwoHundredFramesOfPlayWithTwentyOneBursts) {
    MonsterState m = caster({"Ice Spike"});
    EnemyShot shot = makeEnemyShot(m, true);
    const PlayFrame paused{PlayMode::Pause};
    int frames = 0, bursts = 0, ownLayer = 0;
    // The bound only stops a shot that would not end: with one frame in four paused, 200 frames of
    // play take about 267 rounds.
    for (int i = 0; i < 1000; ++i) {
        const bool pausedFrame = i % 4 == 1;
        const IceShotFrame f = ProjectileFire(shot, pausedFrame ? paused : kPlay, 10);
        // Leaving before the increment keeps the removing call out of the frame count.
        if (f.remove) break;
        ++frames;
        if (pausedFrame) {
            EXPECT_FALSE(f.burstInShotLayer || f.burstInSkillLayer);
            continue;
        }
        // The flags add as 0 or 1. A burst goes to one of two layers, and over the shot's life the
        // shot's own layer gets a single one.
        ownLayer += f.burstInShotLayer;
        bursts += f.burstInShotLayer + f.burstInSkillLayer;
        EXPECT_EQ(f.sound.empty(), !(f.burstInShotLayer || f.burstInSkillLayer));
    }
    // The count stops at 200 although more frames went by, because a paused frame does not advance
    // it.
    EXPECT_EQ(*shot.alive, 200);
    EXPECT_EQ(bursts, 21);
    EXPECT_EQ(ownLayer, 1);
    EXPECT_GT(frames, 200) << "paused frames did not count";
}

TEST(IceShot, GoesWhenBlockedTheHeroFallsOrTheSceneIsLeft) {
    MonsterState m = caster({"Ice Spike"});
    // One shot serves the three later checks: being told to go is an answer for that frame and is
    // not stored, so the last call can still let it fly.
    EnemyShot blocked = makeEnemyShot(m, true), any = makeEnemyShot(m, true);
    blocked.blocked = true;
    EXPECT_TRUE(ProjectileFire(blocked, kPlay, 10).remove);
    // The last argument stands for the hero's state: 0 is a fallen hero, and the shot goes.
    EXPECT_TRUE(ProjectileFire(any, kPlay, 0).remove);
    EXPECT_TRUE(ProjectileFire(any, {PlayMode::Action, false, true}, 10).remove);
    EXPECT_FALSE(ProjectileFire(any, {PlayMode::Action, true}, 10).remove) << "a return home leaves shots flying";

    EnemyShot handedOver;  // a level script's shot without a count
    // An absent count is started by the first call, which gives the opening burst in the shot's
    // own layer and leaves the count at 1.
    EXPECT_TRUE(ProjectileFire(handedOver, kPlay, 10).burstInShotLayer);
    EXPECT_EQ(handedOver.alive, 1);
}

}  // namespace
