// The monster's own state: its stages, its parsed texts, dying once.
#include "game/combat/MonsterState.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using namespace game;

// beginDying() answers true only for the call that starts the death, so a caller can hang one-time
// effects on it. It stays false after markGone(), while dying() still answers true then. The boss
// has -50 hit points and is refused all the same, staying Awake.
TEST(MonsterStateTest, DiesOnceAndABossNever) {
    MonsterState m = combat_test::makeMonster();
    EXPECT_TRUE(m.lives());
    EXPECT_TRUE(m.beginDying());
    EXPECT_TRUE(m.dying());
    EXPECT_FALSE(m.lives());
    EXPECT_FALSE(m.beginDying());
    m.markGone();
    EXPECT_FALSE(m.beginDying());
    EXPECT_TRUE(m.dying());

    MonsterState boss = combat_test::makeMonster(-50);
    boss.isBoss = true;
    EXPECT_FALSE(boss.beginDying());
    EXPECT_EQ(boss.stage, MonsterStage::Awake);
}

TEST(MonsterStateTest, WakesFromDormantOrFallingOnly) {
    MonsterRecord r;
    MonsterState m = MonsterState::spawned(r);
    EXPECT_EQ(m.stage, MonsterStage::Dormant);
    m.wake();
    EXPECT_EQ(m.stage, MonsterStage::Awake);
    // A wake-up that comes after death has begun must change nothing, or the monster would return
    // from Dying to Awake.
    m.beginDying();
    m.wake();
    EXPECT_EQ(m.stage, MonsterStage::Dying);
}

TEST(MonsterStateTest, ReadsItsAiOnceAndKeepsTheTextInStep) {
    // The log is shared by the whole program: the echo is silenced for the error expected below
    // and switched back on at the end.
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    struct Case {
        std::optional<std::string> text;
        MonsterAi ai;
        bool logged;
    } cases[] = {
        {"Zombie", MonsterAi::Zombie, false},
        {"Melee Caster", MonsterAi::MeleeCaster, false},
        {"Luck", MonsterAi::Luck, false},
        {std::nullopt, MonsterAi::None, false},  // a boss
        {"Melee caster", MonsterAi::None, true},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so contains() can't find a message left by an earlier one. The
        // match is exact: "Melee caster" with a small c is logged and gives None, while a missing
        // text gives None silently.
        engine::Log::clear();
        MonsterRecord r;
        r.AI = c.text;
        EXPECT_EQ(MonsterState::spawned(r).AI, c.ai);
        EXPECT_EQ(engine::Log::contains("unknown monster AI"), c.logged);
    }
    MonsterState m = MonsterState::spawned(MonsterRecord{});
    // setAi() has to write the record's text along with the enum.
    m.setAi(MonsterAi::MeleeCaster);
    EXPECT_EQ(m.Data.AI, "Melee Caster");
    engine::Log::setEchoToStderr(true);
}

TEST(MonsterStateTest, EveryTextReadsBackAsItsEnum) {
    // The enum type comes from each table's own entries, so one lambda serves them all.
    auto roundTrip = [](const auto& table) {
        for (const auto& e : table) EXPECT_EQ(parseText<decltype(e.value)>(e.text), e.value) << e.text;
    };
    roundTrip(kMonsterAiTexts);
    roundTrip(kMonsterDebuffTexts);
    roundTrip(kEmpowermentTexts);
    roundTrip(kOnDeathTexts);
    roundTrip(kWeaponOnHitTexts);
    roundTrip(kBoxOnHitTexts);
    roundTrip(kHitObjectTypeTexts);
    roundTrip(kWeaponAmpTexts);
    roundTrip(kFacingTexts);
    EXPECT_EQ(std::size(kWeaponOnHitTexts), 19u);
    EXPECT_EQ(textOf(MonsterDebuff::DeepWounds), "Deep Wounds");
    EXPECT_EQ(textOf(Empowerment::None), "false");
}

}  // namespace
