// The five races played through with touches alone, and the first one won by the
// built game from a script of timed touches.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/scenes/RaceFixture.h"
#include "tests/game/scenes/RacePilot.h"
#include "tests/support/GameRun.h"

namespace {

using namespace game;
using scenes_test::RaceFixture;
using scenes_test::RacePilot;
namespace fs = std::filesystem;

// Records the touches that win a race inside the test process, then plays the same touches into
// the built game and looks at what it saved and drew. The pilot decides before each frame is
// stepped, so a touch noted for frame f takes effect in frame f. The second test relies on that:
// it finds the frame in which the built game first shows the race and shifts the recorded frames
// by it.
class RacePlay : public RaceFixture {
protected:
    // Plays the course with the pilot until the race is over; its touches.
    std::vector<RacePilot::Touch> playThrough(const std::string& map) {
        RaceScene& r = enterRace(map);
        RacePilot pilot(r);
        // The bound of 2999 frames ends a race that never finishes. The wait after the loop is
        // needed because RaceOver comes before the figure on the result screen. Its outcome is not
        // checked here, so a caller must test Percent before reading its text.
        for (int f = 1; f < 3000 && !r.state().RaceOver; ++f) {
            pilot.beforeFrame(f, [&](engine::TouchPhase p) { touch(p, 240, 160); });
            stepFrames(1);
        }
        runUntil([&] { return r.state().Percent != nullptr; }, 300);
        return pilot.touches();
    }
};

TEST_F(RacePlay, EachOfTheFiveRacesIsWonWithTouchesAlone) {
    for (int k = 1; k <= 5; ++k) {
        // Opened by hand, so that a race's lock does not hang on the win before it.
        PlayerData.Race[static_cast<std::size_t>(k - 1)].Locked = false;
        // RaceMapFile gives a name with ".json" at its end, while enterRace takes it without:
        // cutting 5 characters makes "map_run_1" of "map_run_1.json".
        const auto touches = playThrough(RaceMapFile(k).substr(0, RaceMapFile(k).size() - 5));
        ASSERT_TRUE(race().state().Percent) << "race " << k;
        EXPECT_EQ(race().state().Percent->text(), "You Won!") << "race " << k << " ends at x "
                                                              << race().hero()->sprite->x();
        EXPECT_EQ(PlayerData.Race[static_cast<std::size_t>(k - 1)].Completed, "true") << k;
        EXPECT_GT(touches.size(), 10u) << "a course of many jumps";
    }
    // The player's data is kept from race to race within the test, so the rewards add up: 25000
    // gold and 11 gems after the fifth win.
    EXPECT_EQ(PlayerData.Gold, 1000 + 2000 + 5000 + 7000 + 10000);
    EXPECT_EQ(PlayerData.Gems, 1 + 5 + 5);
}

// The frame in which the built game, started on `map`, first shows the race.
int raceStartFrame(const fs::path& dir, const std::string& map) {
    // The probe has a documents folder of its own, so nothing it saves can change the start of the
    // real run. The seed is the same in both runs, as the frame found here is used for the other.
    std::string args = "--headless --frames 40 --seed 3 --documents '" + (dir / "probe").string() + "' --map " + map;
    for (int f = 1; f <= 40; ++f) args += " --dump " + std::to_string(f) + ":'" + (dir / ("d" + std::to_string(f) + ".json")).string() + "'";
    const dctest::GameRun run = dctest::runGame(args);
    if (run.status != 0) return -1;
    for (int f = 1; f <= 40; ++f) {
        std::ifstream in(dir / ("d" + std::to_string(f) + ".json"));
        std::stringstream ss;
        ss << in.rdbuf();
        // With exceptions off, a missing or broken dump parses to a value that is no object, and
        // the search goes on with the next frame.
        const auto j = nlohmann::json::parse(ss.str(), nullptr, false);
        if (j.is_object() && j.value("scene", "") == "run") return f;
    }
    return -1;
}

TEST_F(RacePlay, TheBuiltGameWinsTheFirstRaceFromTimedTouches) {
    const auto touches = playThrough("map_run_1");
    ASSERT_EQ(race().state().Percent->text(), "You Won!");
    ASSERT_FALSE(touches.empty());

    std::string t = (fs::temp_directory_path() / "dc-race-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so the path is taken from t
    // only after this call.
    ASSERT_TRUE(::mkdtemp(t.data()));
    const fs::path dir = t;
    // Frame 1 of the race here is the frame after it was built; the built game
    // builds it in frame `start` of its run.
    const int start = raceStartFrame(dir, "map_run_1");
    ASSERT_GT(start, 0) << "the built game never showed the race";
    {
        // The block closes the script, and so flushes it, before the game is started to read it.
        // With a start of 3, a touch recorded for frame 12 is written for frame 15.
        std::ofstream script(dir / "taps.txt");
        for (const auto& touch : touches)
            script << start + touch.frame << (touch.phase == engine::TouchPhase::Began ? " began" : " ended")
                   << " 0 240 160\n";
    }
    // The 120 frames after the last touch leave time to reach the finish, show the result and
    // save. The dump is taken in the very last frame.
    const int frames = start + touches.back().frame + 120;
    const fs::path docs = dir / "docs";
    const dctest::GameRun run =
        dctest::runGame("--headless --seed 3 --frames " + std::to_string(frames) + " --documents '" + docs.string() +
                        "' --map map_run_1 --input '" + (dir / "taps.txt").string() + "' --dump " +
                        std::to_string(frames) + ":'" + (dir / "end.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    // The rewards are read from the player's file in the run's documents folder, so they count
    // only if the game saved them itself.
    std::ifstream in(docs / "PlayerData.json");
    std::stringstream ss;
    ss << in.rdbuf();
    const nlohmann::json player = nlohmann::json::parse(ss.str(), nullptr, false);
    ASSERT_TRUE(player.is_object()) << run.output;
    EXPECT_EQ(player["Gold"], 1000) << "the first clear's reward";
    EXPECT_EQ(player["Race"][0]["Completed"], "true");
    EXPECT_EQ(player["Race"][0]["Completion"], 100);
    EXPECT_EQ(player["Race"][1]["Locked"], false) << "the second race is open";
    // A win opens just the race after it, so the third stays locked.
    EXPECT_EQ(player["Race"][2]["Locked"], true);
    std::ifstream endIn(dir / "end.json");
    std::stringstream endText;
    endText << endIn.rdbuf();
    const nlohmann::json end = nlohmann::json::parse(endText.str(), nullptr, false);
    EXPECT_EQ(end["scene"], "run");
    EXPECT_NE(end["texts"].dump().find("You Won!"), std::string::npos) << end.dump();
    fs::remove_all(dir);
}

}  // namespace
