// The race's endings: the win and its first-clear rewards, the fall and its figure,
// the result screen, and "Next", "Retry" and "Camp".
#include <filesystem>

#include "engine/core/Log.h"
#include "game/core/dialogue/TypeText.h"
#include "game/scenes/RaceRules.h"
#include "tests/game/scenes/RaceFixture.h"

namespace {

using namespace game;
using scenes_test::RaceFixture;

// Plays short hand-made courses to an ending and checks the result text, the player's data in
// memory, the saved file and the buttons. A course is written first, then entered and run until
// the figure appears; without touches the runner simply runs into the finish, off the end of the
// ground or against a wall. After a first win the reward lines lie over the buttons and must be
// tapped away before a button is pressed.
class RaceResults : public RaceFixture {
protected:
    // The base goes first, as it prepares the resource folder and copies the generated races
    // there. The small camp map is what the "Camp" button leads to, and courses written later take
    // the place of the generated ones.
    void SetUp() override {
        RaceFixture::SetUp();
        writeMap(room("map_camp", 3, 3));
    }
    // A short course under the name of challenge k: the finish stands in the way at
    // block `finishAt` (none when 0), the ground ends after block `groundTo`.
    void course(int k, int finishAt, int groundTo = 30) {
        // One block more than groundTo, as blocks count from 0: the default of 30 gives blocks 0
        // to 30. A finish at block 12 stands at x 372, in a column at y 269, 238 and 207. The
        // lowest is level with the centre of a runner on the ground (300 - 16 - 15 = 269), so he
        // meets it without a jump.
        MapFile m = flatCourse(RaceMapFile(k).substr(0, RaceMapFile(k).size() - 5), groundTo + 1);
        if (finishAt)
            for (int h = 1; h <= 3; ++h)
                m.PhysicsLayer.push_back(
                    paintedMarker(MarkerKind::Front3, 31.0 * finishAt, kGroundY - 31 * h, "finish_" + std::to_string(h)));
        writeMap(m);
    }
    // A timeout is only an EXPECT, since a fatal assertion cannot be used in a function that
    // returns a value. The test then goes on, and shown() answers with an empty text rather than
    // reading a null Percent.
    RaceScene& play(int k) {
        RaceScene& r = enterRace("map_run_" + std::to_string(k));
        EXPECT_TRUE(runUntil([&] { return r.state().Percent != nullptr; }, 600));
        return r;
    }
    std::string shown() { return race().state().Percent ? race().state().Percent->text() : ""; }
    // Goes through the screen at the middle of the button, not through the button itself, so
    // whatever lies above it gets the touch first. A missing label ends only this helper; the
    // calling test goes on.
    void press(const std::string& label) {
        auto b = race().button(label);
        ASSERT_TRUE(b) << label;
        const auto c = b->contentBounds();
        touch(engine::TouchPhase::Began, (c.xMin + c.xMax) / 2, (c.yMin + c.yMax) / 2);
        touch(engine::TouchPhase::Ended, (c.xMin + c.xMax) / 2, (c.yMin + c.yMax) / 2);
        stepFrames(1);
    }
    // Taps Rerir I's lines away, as the player must before the buttons answer.
    void tapAwayLines() {
        stepFrames(2);
        // Stops as soon as no text is left. The limit of 20 taps keeps a box that does not answer
        // from hanging the test; the assertion after the loop then reports it.
        for (int i = 0; i < 20 && !TypeText().Text.empty(); ++i) {
            tapAt(240, 60);
            stepFrames(2);
        }
        ASSERT_TRUE(TypeText().Text.empty());
        stepFrames(1);
    }
    // The order is that of the list here, not of the screen, so comparing the result shows which
    // buttons exist but not where they stand.
    std::vector<std::string> buttons() {
        std::vector<std::string> out;
        for (const char* l : {"Next", "Retry", "Camp"})
            if (race().button(l)) out.push_back(l);
        return out;
    }
    // Read from disk, so a change in PlayerData shows here only after the game has saved.
    nlohmann::json saved() { return docJson("PlayerData.json"); }
};

TEST_F(RaceResults, TheFirstWinOfAChallengePaysItsRewardOpensTheNextAndSaves) {
    course(1, 12);
    // Values other than the defaults, so the test can tell a completion raised from 47 to 100, and
    // a reward added to the gold (20 + 1000 = 1020) from one that replaces it.
    PlayerData.Race[0].Completion = 47;
    PlayerData.Gold = 20;
    RaceScene& r = play(1);
    EXPECT_EQ(shown(), "You Won!");
    EXPECT_TRUE(r.state().RaceOver);
    EXPECT_FALSE(r.hero()->body()) << "the runner stands still without a body";
    EXPECT_EQ(r.hero()->sprite->sequence(), "WalkDown");
    EXPECT_FALSE(r.hero()->sprite->isPlaying());
    EXPECT_FALSE(r.running());
    EXPECT_FALSE(r.listening());
    EXPECT_EQ(played("bossclear.wav"), 1);
    EXPECT_EQ(PlayerData.Race[0].Completed, "true");
    EXPECT_EQ(PlayerData.Race[0].Completion, 100);
    EXPECT_FALSE(PlayerData.Race[1].Locked);
    EXPECT_EQ(PlayerData.Gold, 1020);
    // Rerir I hands it over in the race's own interface group.
    const auto& lines = TypeText().Text;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Name, "Rerir I");
    EXPECT_EQ(lines[1].Text, "You receive 1000 gold.");
    EXPECT_EQ(lines[0].Group, r.ui());
    const nlohmann::json file = saved();
    EXPECT_EQ(file["Gold"], 1020);
    EXPECT_EQ(file["Race"][0]["Completed"], "true");
    EXPECT_EQ(file["Race"][0]["Completion"], 100);
    EXPECT_EQ(file["Race"][1]["Locked"], false) << "a boolean, not a text";
    EXPECT_EQ(buttons(), (std::vector<std::string>{"Next", "Camp"}));
    EXPECT_LT(r.button("Next")->x(), r.button("Camp")->x());
}

TEST_F(RaceResults, TheButtonsActOnlyOnceTheRewardLinesAreTappedAway) {
    course(1, 12);
    course(2, 12);
    RaceScene& r = play(1);
    stepFrames(2);
    ASSERT_TRUE(TypeText().boxShown());
    // The interface group is in "Pause" while the box is up and back in "Action" once the lines
    // are gone.
    EXPECT_EQ(r.ui()->mode, "Pause");
    press("Camp");
    EXPECT_EQ(eng().scenes().lastRequested(), "run") << "the box's catcher lies above the buttons";
    // A press that counts takes the buttons away, so the button still being there is a second sign
    // that the touch did not reach it.
    EXPECT_TRUE(r.button("Camp"));
    tapAwayLines();
    EXPECT_EQ(r.ui()->mode, "Action");
    press("Next");
    EXPECT_EQ(WorldState.WorldMapName, "map_run_2.json");
}

TEST_F(RaceResults, ASecondWinPaysNothingAndSavesNothingUntilAButton) {
    course(1, 12);
    // Completed is what marks the challenge as won before; with "true" the win pays nothing.
    PlayerData.Race[0].Completed = "true";
    PlayerData.Race[0].Completion = 100;
    PlayerData.Race[1].Locked = false;
    PlayerData.Gold = 20;
    play(1);
    EXPECT_EQ(shown(), "You Won!");
    EXPECT_EQ(PlayerData.Gold, 20);
    EXPECT_TRUE(TypeText().Text.empty()) << "no reward, no dialogue";
    // No file at all is expected, which holds because nothing earlier in this test saves.
    EXPECT_FALSE(readDoc("PlayerData.json"));
    EXPECT_EQ(buttons(), (std::vector<std::string>{"Next", "Camp"}));
    press("Camp");
    EXPECT_EQ(saved()["Gold"], 20) << "the way out saves";
}

TEST_F(RaceResults, TheLastChallengePaysTenThousandAndTenSlotsAndLeadsOnlyHome) {
    course(5, 12);
    PlayerData.Race[4].Locked = false;
    RaceScene& r = play(5);
    EXPECT_EQ(PlayerData.Gold, 10000);
    // Ten slots more make 25, so the player comes into this test with 15.
    EXPECT_EQ(PlayerData.Limit, 25);
    EXPECT_EQ(PlayerData.Gems, 0);
    EXPECT_EQ(buttons(), std::vector<std::string>{"Camp"});
    EXPECT_FLOAT_EQ(r.button("Camp")->x(), 240) << "alone in the middle";
}

TEST_F(RaceResults, AFallShowsTheShareOfTheWayAndKeepsOnlyABetterFigure) {
    // The finish far off, out of reach; the ground ends at block 12.
    MapFile m = flatCourse("map_run_2", 13);
    // The finish's x of 1000 sets the length of the way, while its y of -200 keeps it far above
    // the runner, so he cannot touch it.
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front3, 1000, kGroundY - 500, "finish"));
    writeMap(m);
    PlayerData.Race[1].Completion = 10;
    RaceScene& r = enterRace("map_run_2");
    ASSERT_TRUE(runUntil([&] { return r.state().RaceOver; }, 600));
    EXPECT_EQ(PlayerData.Hp, 0) << "the race's alive flag";
    EXPECT_FALSE(r.listening());
    // A fall has two steps: RaceOver is set when it is detected, and the figure follows some
    // frames later, when the falling is done.
    ASSERT_TRUE(runUntil([&] { return r.state().Percent != nullptr; }, 200));
    EXPECT_EQ(played("fall.wav"), 1);
    EXPECT_EQ(played("hitfloor.wav"), 1);
    EXPECT_TRUE(r.hero()->sprite->removed());
    // Rounds to the nearest whole per cent, halves up: a LastX of 412 gives 41.2, and 41.7 after
    // adding 0.5, so 41. The ground ends at block 12, x 372, which is why the figure must be above
    // 30 and so beats the 10 set before.
    const int p = static_cast<int>(std::floor(r.state().LastX / 1000 * 100 + 0.5));
    EXPECT_GT(p, 30);
    EXPECT_EQ(shown(), std::to_string(p) + " %");
    EXPECT_EQ(PlayerData.Race[1].Completion, p);
    EXPECT_EQ(saved()["Race"][1]["Completion"], p);
    EXPECT_EQ(saved()["Hp"], 0);
    EXPECT_EQ(buttons(), (std::vector<std::string>{"Retry", "Camp"}));

    // A worse run shows its figure and keeps the best.
    PlayerData.Race[1].Completion = 90;
    RaceScene& again = enterRace("map_run_2");
    // 800 frames in one wait cover both the run and the fall, which were waited for separately
    // above with 600 and 200.
    ASSERT_TRUE(runUntil([&] { return again.state().Percent != nullptr; }, 800));
    EXPECT_EQ(shown(), std::to_string(p) + " %");
    EXPECT_EQ(PlayerData.Race[1].Completion, 90);
}

TEST_F(RaceResults, AFallPastTheFinishWithoutTouchingItIsNoWin) {
    MapFile m = flatCourse("map_run_3", 13);
    // The finish is at x 100, high overhead, and the ground runs on to x 372. The bare share would
    // be well over 100 %, so the figure has to be held at 99 as long as the race is not won.
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front3, 100, kGroundY - 500, "finish"));
    writeMap(m);
    play(3);
    EXPECT_EQ(shown(), "99 %");
    EXPECT_EQ(PlayerData.Race[2].Completion, 99);
    EXPECT_EQ(PlayerData.Race[2].Completed, "false");
    // Once won, the same fall shows the full figure.
    PlayerData.Race[2].Completed = "true";
    play(3);
    EXPECT_EQ(shown(), "100 %");
}

TEST_F(RaceResults, ACourseWithoutAFinishShowsNoShareAndSaysWhy) {
    writeMap(flatCourse("map_run_4", 13));
    play(4);
    // Without a finish there is no length to divide by, so the figure is 0 and the log names the
    // map.
    EXPECT_EQ(shown(), "0 %");
    EXPECT_EQ(logCount("map_run_4.json has no finish marker"), 1);
    EXPECT_EQ(PlayerData.Race[3].Completion, 0);
}

TEST_F(RaceResults, ARunnerHeldAgainstAWallForThreeSecondsHasFallenOut) {
    MapFile m = flatCourse("map_run_1", 20);
    // A wall two blocks high: the runner wedges at its foot and cannot jump off.
    for (int h = 1; h <= 2; ++h) m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, 31.0 * 8, kGroundY - 31 * h, "wall_" + std::to_string(h)));
    // The finish lies behind the wall, at x 558, so the race has a length but the runner cannot
    // win it from where he is held.
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front3, 31.0 * 18, kGroundY - 31, "finish"));
    writeMap(m);
    RaceScene& r = enterRace("map_run_1");
    // The wall's centre is at x 248, so the runner is stopped near 248 - 16 - 15 = 217. Counting
    // starts once he is past 208, just before that; the tolerance of 10 frames below takes in the
    // last few points. No touch is sent, so nothing lifts him.
    ASSERT_TRUE(runUntil([&] { return r.state().RunStarted && r.hero()->sprite->x() > 31 * 8 - 40; }, 200));
    const int before = static_cast<int>(eng().frame());
    ASSERT_TRUE(runUntil([&] { return r.state().RaceOver; }, 400));
    EXPECT_NEAR(static_cast<int>(eng().frame()) - before, kStuckFrames, 10);
    ASSERT_TRUE(runUntil([&] { return r.state().Percent != nullptr; }, 200));
    EXPECT_EQ(buttons(), (std::vector<std::string>{"Retry", "Camp"}));
}

TEST_F(RaceResults, OnlyOneEndingHappens) {
    course(1, 12);
    RaceScene& r = play(1);
    ASSERT_EQ(shown(), "You Won!");
    const double gold = PlayerData.Gold;
    // Another finish contact after the win: nothing more.
    RaceBlockPtr finish;
    // The finish is a column of three blocks and the loop keeps the last one found; any of them
    // would do.
    for (const auto& b : r.blocks())
        if (b->kind == RaceBlockKind::Win) finish = b;
    ASSERT_TRUE(finish);
    // After a win the runner has no body, so the physics can bring him no further contact. The
    // event is built by hand and given straight to the handler.
    engine::CollisionEvent e;
    e.self = r.hero()->sprite;
    e.other = finish->object.lock();
    e.otherBody = engine::Body::of(*e.other);
    r.HeroCollision(e);
    stepFrames(3);
    EXPECT_EQ(PlayerData.Gold, gold);
    EXPECT_EQ(buttons(), (std::vector<std::string>{"Next", "Camp"}));

    // A finish contact once a fall was detected: no win.
    MapFile m = flatCourse("map_run_2", 13);
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front3, 1000, kGroundY - 500, "finish"));
    writeMap(m);
    RaceScene& fall = enterRace("map_run_2");
    // The contact must come between the detected fall and the figure, so the test stops at
    // RaceOver and hands it over before waiting for Percent.
    ASSERT_TRUE(runUntil([&] { return fall.state().RaceOver; }, 600));
    RaceBlockPtr far;
    for (const auto& b : fall.blocks())
        if (b->kind == RaceBlockKind::Win) far = b;
    e.self = fall.hero()->sprite;
    e.other = far->object.lock();
    e.otherBody = engine::Body::of(*e.other);
    fall.HeroCollision(e);
    ASSERT_TRUE(runUntil([&] { return fall.state().Percent != nullptr; }, 200));
    EXPECT_NE(shown(), "You Won!");
    EXPECT_EQ(PlayerData.Race[1].Completed, "false");
}

TEST_F(RaceResults, NextRetryAndCampGoWhereTheySay) {
    course(2, 12);
    course(3, 12);
    PlayerData.Race[1].Locked = false;
    play(2);
    tapAwayLines();
    press("Next");
    EXPECT_EQ(eng().scenes().lastRequested(), "run");
    EXPECT_EQ(WorldState.WorldMapName, "map_run_3.json");
    EXPECT_TRUE(WorldState.WorldMap.is_object());
    EXPECT_TRUE(saved()["Race"][1]["Completed"] == "true");
    // race() gives whatever scene is current, so the fade has to end before it can be asked for
    // the new challenge.
    ASSERT_TRUE(runUntil([&] { return !eng().scenes().transitioning(); }, 60));
    EXPECT_EQ(race().challenge(), 3) << "Next starts the next challenge";

    // Next onto a course that cannot be read: back to the camp.
    std::filesystem::remove(resDir() / "map_run_4.json");
    ASSERT_TRUE(runUntil([&] { return race().state().Percent != nullptr; }, 600));
    tapAwayLines();
    press("Next");
    EXPECT_EQ(WorldState.WorldMapName, "map_run_4.json");
    ASSERT_TRUE(runUntil([&] { return eng().scenes().currentName() == "game"; }, 60));
    EXPECT_EQ(logCount("race map map_run_4.json could not be read; back to the camp"), 1);

    // Retry: the same challenge again.
    writeMap(flatCourse("map_run_2", 13));
    setMap("map_run_2");
    eng().scenes().gotoScene("run");
    // The scene's name is tested first: while the camp is still current, race() would have no race
    // scene to return.
    ASSERT_TRUE(runUntil([&] { return eng().scenes().currentName() == "run" && race().state().Percent; }, 800));
    press("Retry");
    EXPECT_EQ(eng().scenes().lastRequested(), "run");
    EXPECT_EQ(WorldState.WorldMapName, "map_run_2.json");

    // Camp: the world is the camp again and its music is let go.
    ASSERT_TRUE(runUntil([&] { return !eng().scenes().transitioning() && race().state().Percent; }, 800));
    // Set by hand, so that the check after the press can see it being cleared.
    WorldState.WorldMusic = "Race";
    press("Camp");
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(eng().scenes().lastRequested(), "game");
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
    EXPECT_FALSE(WorldState.WorldMusic);
    EXPECT_TRUE(race().world()->removed()) << "cleaned up before the fade";
}

}  // namespace
