// The hero on a tower floor of the real executable, driven by touches alone: the
// d-pad walks him and the camera keeps him at the middle of the screen.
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

class HeroWalk : public dctest::RunFolderTest {
protected:
    nlohmann::json dump(const std::string& name) const { return json(name); }
};

TEST_F(HeroWalk, TheDpadWalksTheHeroAndTheCameraKeepsHimCentred) {
    {
        std::ofstream in(dir / "touches.txt");
        in << "70 began 1 100 240\n";
        for (int f = 71; f <= 75; ++f) in << f << " moved 1 " << 100 + 8 * (f - 70) << " 240\n";
        in << "140 ended 1 140 240\n";
    }
    auto r = dctest::runGame("--headless --documents '" + (dir / "docs").string() +
                             "' --seed 5 --frames 150 --map map_a1_1 --input " + path("touches.txt") +
                             " --dump 60:" + path("before.json") + " --dump 139:" + path("walking.json") +
                             " --dump 150:" + path("after.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json before = dump("before.json"), walking = dump("walking.json"), after = dump("after.json");
    ASSERT_TRUE(before.contains("hero")) << before.dump();
    EXPECT_EQ(before["world"]["TowerFloor"], 1);
    EXPECT_NEAR(before["hero"]["screenX"].get<double>(), 240, 1);
    EXPECT_NEAR(before["hero"]["screenY"].get<double>(), 160, 1);
    EXPECT_GT(walking["hero"]["x"].get<double>(), before["hero"]["x"].get<double>()) << r.output;
    EXPECT_NEAR(walking["hero"]["screenX"].get<double>(), 240, 2);  // a walk frame's box is not centred
    EXPECT_NEAR(walking["hero"]["screenY"].get<double>(), 160, 1);
    EXPECT_EQ(after["hero"]["sequence"], "WalkRight");
}

}  // namespace
