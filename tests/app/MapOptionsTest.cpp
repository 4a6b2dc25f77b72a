// --map and --dump on the real executable: start on any map, read the game's
// state as JSON at any frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the game with different map, floor and dump options and checks its exit status, its printed
// output and the dumps it writes. The run helper puts the same headless options, documents folder
// and seed before each test's own arguments. Three endings are told apart: 0 for a completed run,
// 1 for a run whose dump failed, and 2 for arguments that are refused with the usage text.
class MapOptions : public dctest::RunFolderTest {
protected:
    dctest::GameRun run(const std::string& args) {
        return dctest::runGame("--headless --documents '" + (dir / "docs").string() + "' --seed 5 " + args);
    }
    nlohmann::json dump(const std::string& name) const { return json(name); }
};

TEST_F(MapOptions, AMapRunStartsOnThatFloorAndTheDumpsTellItsState) {
    // Frame 60 is dumped to two files in one run, so the test can check that dumping does not
    // itself change the state.
    auto r = run("--frames 60 --map map_a2_4 --floor 3 --dump 1:" + path("first.json") + " --dump 60:" +
                 path("last.json") + " --dump 60:" + path("again.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json first = dump("first.json"), last = dump("last.json");
    EXPECT_EQ(first["frame"], 1);
    EXPECT_EQ(first["scene"], "") << "frame 1 still fades into the first scene";
    for (const char* key : {"map", "board", "hero", "monsters", "drops", "layers"})
        EXPECT_FALSE(first.contains(key)) << key;
    // The world already names its map at frame 1, although the parts that need a running scene are
    // still absent.
    EXPECT_EQ(first["world"]["WorldMapName"], "map_a2_4.json");

    EXPECT_EQ(last["frame"], 60);
    EXPECT_EQ(last["scene"], "game");
    EXPECT_EQ(last["map"], "map_a2_4.json");
    EXPECT_EQ(last["world"]["WorldTower"], "R e t i c e n t");
    EXPECT_EQ(last["world"]["TowerFloor"], 3);
    EXPECT_EQ(last["world"]["WorldMusic"], "Tower 2");
    // A string, not a JSON boolean; comparing it with false would fail.
    EXPECT_EQ(last["board"]["ClearMobs"], "false");
    EXPECT_GT(last["layers"]["WorldTiles"], 100);
    EXPECT_TRUE(last["monsters"].is_array());
    EXPECT_EQ(dump("again.json"), last) << "one frame, one state";
    EXPECT_EQ(r.output.find("intro"), std::string::npos) << "the intro is skipped";
}

TEST_F(MapOptions, AMapThatIsNotThereGivesTheCampAndBadValuesAreRefused) {
    // The name is well formed but has no map behind it, so the run goes on at the camp and still
    // ends with 0.
    auto r = run("--frames 40 --map map_a1_999 --dump 40:" + path("d.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(dump("d.json")["map"], "map_camp.json");
    EXPECT_NE(r.output.find("map map_a1_999.json could not be read; going to the camp instead"), std::string::npos);

    // The cases cover malformed map names, a floor that is zero, not a number or given without a
    // map, and dumps lacking a file, a valid frame or the .json ending. The last leaves out the
    // value altogether.
    const char* bad[] = {
        "--frames 5 --map ../../etc/passwd",
        "--frames 5 --map map_A1",
        "--frames 5 --map map_a1_1 --floor 0",
        "--frames 5 --map map_a1_1 --floor two",
        "--frames 5 --floor 3",
        "--frames 5 --dump 5",
        "--frames 5 --dump 0:x.json",
        "--frames 5 --dump 5:x.txt",
        "--frames 5 --map",
    };
    for (const char* args : bad) {
        auto b = run(args);
        EXPECT_EQ(b.status, 2) << args << "\n" << b.output;
        EXPECT_NE(b.output.find("usage:"), std::string::npos) << args;
        EXPECT_NE(b.output.find("[--map NAME [--floor K]]"), std::string::npos) << args;
    }
}

TEST_F(MapOptions, ADumpThatCannotBeWrittenOrWhoseFrameNeverRunsFailsTheRun) {
    // Frame 3 is reached, but the file's folder does not exist, so the write fails.
    auto unwritable = run("--frames 5 --dump 3:" + path("no/such/dir/d.json"));
    EXPECT_EQ(unwritable.status, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("could not write the dump of frame 3"), std::string::npos);
    // Only five frames run, so frame 9 never comes; the run must report this and leave no file.
    auto never = run("--frames 5 --dump 9:" + path("late.json"));
    EXPECT_EQ(never.status, 1);
    EXPECT_NE(never.output.find("the dump of frame 9"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "late.json"));
}

}  // namespace
