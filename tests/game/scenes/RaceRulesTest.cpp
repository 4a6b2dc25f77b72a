// The race's rules on their own: which challenge a map is, the jump's speed test,
// the fall band, the completion figure with its clamps, the best figure kept and
// the first clear that pays once.
#include "engine/core/Log.h"
#include "game/core/FirstRunSaves.h"
#include "game/scenes/RaceRules.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

// Calls the race's rule functions with plain values and no scene, so a failure here points at a
// rule rather than at physics or drawing. Most tests walk a table of cases, with values just on
// either side of a limit. The save tests start from a first-run record, change it through the rule
// under test and read the same record back, so the order of calls within a test matters.
class RaceRules : public dctest::GameFixture {};

TEST_F(RaceRules, OnlyTheFiveRaceMapsAreChallenges) {
    struct Case {
        const char* file;
        std::optional<int> k;
    };
    // The whole name has to match: the prefix, one digit from 1 to 5, then the extension. A
    // lenient number parse would let "01" and "1x" through as challenge 1, so both are listed as
    // refusals.
    for (const Case& c : {Case{"map_run_1.json", 1}, Case{"map_run_5.json", 5}, Case{"map_run_0.json", std::nullopt},
                          Case{"map_run_6.json", std::nullopt}, Case{"map_run_01.json", std::nullopt},
                          Case{"map_run_1", std::nullopt}, Case{"map_run_.json", std::nullopt},
                          Case{"map_run_1x.json", std::nullopt}, Case{"map_camp.json", std::nullopt},
                          Case{"map_run_-1.json", std::nullopt}, Case{"xmap_run_1.json", std::nullopt}})
        EXPECT_EQ(RaceChallengeOf(c.file), c.k) << c.file;
    EXPECT_EQ(RaceMapFile(3), "map_run_3.json");
}

// y grows downwards, so with gravity down a negative speed is a rise. A touch counts when the
// runner is at rest now and was a frame earlier, or while he rises faster than 50; the earlier
// speed is what tells rest from the top of a jump.
TEST_F(RaceRules, AJumpStartsFromRestOrWhileStillRisingFast) {
    struct Case {
        float vy, before;
        bool gravityDown, accepted;
    };
    // Rest has a small tolerance: 0.4 after -0.4 passes, -1 after -1 does not. The rising limit is
    // exclusive, so -50 is refused and -50.5 accepted.
    for (const Case& c : {Case{0, 0, true, true}, Case{-5.4e-6f, 0, true, true}, Case{0.4f, -0.4f, true, true},
                          // The top of a jump: 0 for one frame only.
                          Case{0, -60, true, false}, Case{0, 20, true, false},
                          Case{-50, 0, true, false}, Case{-50.5f, 0, true, true}, Case{-400, -460, true, true},
                          Case{60, 0, true, false}, Case{1, 0, true, false}, Case{-1, -1, true, false},
                          // Upside down the same, mirrored.
                          Case{0, 0, false, true}, Case{50, 0, false, false}, Case{50.5f, 0, false, true},
                          Case{-60, 0, false, false}, Case{-400, 0, false, false}})
        EXPECT_EQ(JumpAccepted(c.vy, c.before, c.gravityDown), c.accepted)
            << c.vy << " after " << c.before << (c.gravityDown ? " down" : " up");
    EXPECT_EQ(JumpForceY(true), -150);
    EXPECT_EQ(JumpForceY(false), 150);
    int held = 0;
    // Counts the presses that still give a push; out of 40 only the first 24 do.
    for (int press = 1; press <= 40; ++press) held += HoldForceY(press, true).has_value();
    EXPECT_EQ(held, 24);
    EXPECT_EQ(HoldForceY(24, true), -10.f);
    EXPECT_EQ(HoldForceY(1, false), 10.f);
    // This checks that no force is returned at all, which is not the same as a force of 0.
    EXPECT_FALSE(HoldForceY(25, true));
}

// The band is measured both ways from the start, since a runner under turned gravity falls
// upwards. Exactly 600 is still inside: 700 - 100 = 600 passes, 701 - 100 = 601 has fallen.
TEST_F(RaceRules, ARunnerMoreThanSixHundredPointsFromItsStartHasFallen) {
    EXPECT_FALSE(FellOut(700, 100));
    EXPECT_TRUE(FellOut(701, 100));
    EXPECT_FALSE(FellOut(-500, 100));
    EXPECT_TRUE(FellOut(-501, 100));
}

TEST_F(RaceRules, TheCompletionFigureIsTheShareOfTheWayToTheFinishHalvesUp) {
    struct Case {
        float lastX;
        std::optional<float> finishX;
        bool won;
        int percent;
    };
    // 625 of 1000 is 62.5 and rounds to 63. 995 is 99.5 and would round to 100, but without a win
    // the figure stops at 99. 40 of -1000 is -4 and is raised to 0.
    for (const Case& c : {Case{620, 1000, false, 62}, Case{625, 1000, false, 63}, Case{624.9f, 1000, false, 62},
                          Case{1000, 1000, true, 100}, Case{0, 1000, false, 0}, Case{4, 1000, false, 0},
                          Case{5, 1000, false, 1},
                          // Past the finish without touching it: never a finish.
                          Case{1100, 1000, false, 99}, Case{1005, 1000, false, 99}, Case{1100, 1000, true, 100},
                          Case{1000, 1000, false, 99}, Case{995, 1000, false, 99}, Case{994, 1000, false, 99},
                          Case{990, 1000, false, 99},
                          // Behind the line of x 0.
                          Case{-40, 1000, false, 0}, Case{40, -1000, false, 0}})
        EXPECT_EQ(CompletionPercent({c.lastX, c.finishX, c.won}, "map_run_1.json"), c.percent)
            << c.lastX << " of " << c.finishX.value_or(-1) << (c.won ? " won" : "");
}

// Both cases give 0, yet each logs its own message with the map's name. A finish at x 0 needs its
// own check because the share is a division by the finish's x.
TEST_F(RaceRules, AMapWithoutAUsableFinishGivesNoneAndSaysWhy) {
    EXPECT_EQ(CompletionPercent({620, std::nullopt, false}, "map_run_2.json"), 0);
    EXPECT_EQ(logCount("map_run_2.json has no finish marker"), 1);
    EXPECT_EQ(CompletionPercent({620, 0.f, false}, "map_run_3.json"), 0);
    EXPECT_EQ(logCount("map_run_3.json has its finish marker at x 0"), 1);
}

TEST_F(RaceRules, OnlyABetterFigureIsKept) {
    PlayerDataRecord p = FirstRunPlayerData();
    // Challenge k lives at index k - 1, so challenge 2 is Race[1].
    p.Race[1].Completion = 47;
    EXPECT_TRUE(KeepBestCompletion(p, 2, 62));
    EXPECT_EQ(p.Race[1].Completion, 62);
    EXPECT_FALSE(KeepBestCompletion(p, 2, 62));
    EXPECT_FALSE(KeepBestCompletion(p, 2, 30));
    EXPECT_EQ(p.Race[1].Completion, 62);
    EXPECT_EQ(p.Race[0].Completion, 0) << "another challenge is left alone";
    // With three records left, challenge 4 would be index 3, past the end of the list.
    p.Race.resize(3);
    EXPECT_FALSE(KeepBestCompletion(p, 4, 80)) << "a save with fewer races keeps nothing it lacks";
}

TEST_F(RaceRules, EachFirstClearPaysItsRewardOnceAndOpensTheNext) {
    struct Case {
        int k;
        double gold, gems, limit;
    };
    for (const Case& c : {Case{1, 1000, 0, 0}, Case{2, 2000, 1, 0}, Case{3, 5000, 5, 0}, Case{4, 7000, 5, 0},
                          Case{5, 10000, 0, 10}}) {
        PlayerDataRecord p = FirstRunPlayerData();
        // Starting amounts other than zero show that a reward is added to the balance and does not
        // replace it: clearing challenge 5 gives 50 + 10000 gold and a limit of 15 + 10.
        p.Gold = 50;
        p.Gems = 2;
        p.Limit = 15;
        p.Race[static_cast<std::size_t>(c.k - 1)].Completion = 47;
        const RaceClear first = FirstClear(p, c.k);
        EXPECT_TRUE(first.paid) << c.k;
        EXPECT_EQ(first.dialogueCode, c.k);
        EXPECT_EQ(p.Gold, 50 + c.gold) << c.k;
        EXPECT_EQ(p.Gems, 2 + c.gems) << c.k;
        EXPECT_EQ(p.Limit, 15 + c.limit) << c.k;
        const RaceRecord& r = p.Race[static_cast<std::size_t>(c.k - 1)];
        EXPECT_EQ(r.Completed, "true");
        EXPECT_EQ(r.Completion, 100);
        // Each case has a fresh record, so clearing 3 leaves 1 and 4 open while 2 and 3 stay
        // locked. After 5 the next would be 6, outside the loop, and just the first is open.
        for (int other = 1; other <= 5; ++other) {
            // Only the first challenge is open on a first run; a clear opens the next.
            const bool open = other == 1 || other == c.k + 1;
            EXPECT_EQ(p.Race[static_cast<std::size_t>(other - 1)].Locked, !open) << c.k << " opens " << other;
        }
        // The same record goes in again, so the sums below must still be those of the first call.
        const RaceClear again = FirstClear(p, c.k);
        EXPECT_FALSE(again.paid);
        EXPECT_EQ(p.Gold, 50 + c.gold) << "a second win pays nothing";
        EXPECT_EQ(p.Gems, 2 + c.gems);
        EXPECT_EQ(p.Limit, 15 + c.limit);
    }
}

TEST_F(RaceRules, ASaveWithoutTheChallengePaysNothing) {
    PlayerDataRecord p = FirstRunPlayerData();
    p.Race.resize(2);
    EXPECT_FALSE(FirstClear(p, 3).paid);
    EXPECT_EQ(p.Gold, 0);
    EXPECT_EQ(logCount("no challenge 3"), 1);
    // The last challenge of a short list still pays; there is nothing to open after it.
    EXPECT_TRUE(FirstClear(p, 2).paid);
    // Opening the next challenge must not lengthen the list.
    EXPECT_EQ(p.Race.size(), 2u);
}

TEST_F(RaceRules, EachChallengeHasItsOwnBackdrop) {
    // Starting j at k + 1 compares each of the ten pairs once.
    for (int k = 1; k <= 5; ++k)
        for (int j = k + 1; j <= 5; ++j)
            EXPECT_FALSE(RaceBackdropOf(k).top == RaceBackdropOf(j).top) << k << " and " << j;
    EXPECT_EQ(RaceBackdropOf(1).bottom, engine::Color::bytes(255, 255, 255));
    // A number without a backdrop of its own falls back to the first challenge's.
    EXPECT_EQ(RaceBackdropOf(9).top, RaceBackdropOf(1).top);
}

}  // namespace
