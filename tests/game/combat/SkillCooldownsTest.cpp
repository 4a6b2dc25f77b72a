// The cooldown count of the per-frame loop: only frames of play count, a skill of
// CD N shows N - 1 first and is free on the N-th, and the button's look follows
// the records.
#include "game/combat/SkillCooldowns.h"
#include "engine/core/Log.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

using namespace game;

// The timer counts up from 0 towards CD, so the time left is CD - timer.
CooldownRecord record(const std::string& skill, double timer, double cd) {
    CooldownRecord r;
    r.Skill = skill;
    r.timer = timer;
    r.CD = cd;
    return r;
}


// A frame and whether it counts, which is expected both as the tick's return value and as a step
// of the timer.
struct FrameCase {
    const char* name;
    PlayFrame frame;
    bool counts;
};
// Makes googletest print the case's name in a failure instead of the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class CooldownFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CooldownFrames, CountOnlyWhilePlayRunsAndNobodyIsSentHome) {
    const FrameCase& c = GetParam();
    PlayerDataRecord p;
    p.SkillCD = {record("Heal", 5, 600)};
    EXPECT_EQ(TickSkillCooldowns(p, c.frame), c.counts);
    // One counting frame adds exactly 1; a frame that does not count leaves 5 as it was.
    EXPECT_EQ(p.SkillCD[0].timer, c.counts ? 6 : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CooldownFrames,
    ::testing::Values(FrameCase{"action", {PlayMode::Action, false, false}, true},
                      FrameCase{"action_while_the_scene_is_left", {PlayMode::Action, false, true}, true},
                      FrameCase{"pause", {PlayMode::Pause, false, false}, false},
                      FrameCase{"sent_home", {PlayMode::Action, true, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkillCooldowns, AnUnknownModeTextIsLoggedAndCountsNothing) {
    engine::Log::setEchoToStderr(false);
    // Emptied first, so the message found below can only come from this call.
    engine::Log::clear();
    const PlayFrame f = PlayFrame::of("Paused", false, false);
    EXPECT_TRUE(engine::Log::contains("unknown board mode \"Paused\""));
    engine::Log::setEchoToStderr(true);
    EXPECT_FALSE(f.ticking());
    EXPECT_TRUE(PlayFrame::of("Action", false, false).ticking());
}

TEST(SkillCooldowns, ASkillOfCd300Shows299FirstAndIsFreeOnThe300thTickingFrame) {
    PlayerDataRecord p;
    SkillButtonState b = combat_test::skillButton(SkillName::Thrust, 0, 0, 1, 300);
    p.SkillCD = {record("Thrust", 0, 300)};
    // Default frames tick; only the mode has to change to stop the count.
    const PlayFrame play, paused{PlayMode::Pause};

    TickSkillCooldowns(p, play);
    SkillButtonLook look = SkillButtonRecount(b, p);
    EXPECT_TRUE(look.Active);
    EXPECT_EQ(look.alpha, 0.25);
    EXPECT_EQ(look.label, 299);

    // Starts at 1 for the tick already made above.
    int ticking = 1;
    for (int frame = 0; SkillCooling(p, "Thrust"); ++frame) {
        // Frames 0, 3, 6 and so on are paused, so the 299 ticks still due take 449 frames.
        const bool pausedFrame = frame % 3 == 0;  // a menu open now and then
        TickSkillCooldowns(p, pausedFrame ? paused : play);
        if (!pausedFrame) ++ticking;
        // Ends the loop if the cooldown never does.
        ASSERT_LT(frame, 1000);
    }
    EXPECT_EQ(ticking, 300);
    look = SkillButtonRecount(b, p);
    EXPECT_FALSE(look.Active);
    EXPECT_FALSE(b.Active);
    EXPECT_EQ(look.alpha, 1);
    EXPECT_FALSE(look.label);
}

TEST(SkillCooldowns, AnEndedCooldownGoesAtTheNextTickAndLeavesTheOthers) {
    PlayerDataRecord p;
    p.SkillCD = {record("Vorthel Weapon Throw", 10, 600), record("Heal", 10, 600),
                 record("Vorthel Weapon Throw", 2, 600)};
    // Ends both records of that name, not just the first, while Heal goes on from 10 to 11 in the
    // same tick.
    EndSkillCooldown(p, "Vorthel Weapon Throw");
    TickSkillCooldowns(p, PlayFrame{});
    ASSERT_EQ(p.SkillCD.size(), 1u);
    EXPECT_EQ(p.SkillCD[0].Skill, "Heal");
    EXPECT_EQ(p.SkillCD[0].timer, 11);
}

TEST(SkillCooldowns, TheLabelReadsTheSkillsLastRecord) {
    PlayerDataRecord p;
    p.SkillCD = {record("Curse", 100, 180), record("Heal", 0, 600), record("Curse", 20, 180)};
    SkillButtonState b = combat_test::skillButton(SkillName::Curse, 0, 0, 1, 180);
    // 180 - 20 = 160 from the last Curse record; the first would give 80.
    EXPECT_EQ(SkillButtonRecount(b, p).label, 160);
}

}  // namespace
