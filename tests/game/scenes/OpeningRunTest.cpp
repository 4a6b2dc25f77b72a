// A first start of the built game: the logo, the opening cutscene and then the
// game, with "Intro Seen" saved at the cutscene's end; a later start goes
// straight to the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;

class OpeningRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-opening-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    // A run of `frames` frames with the scene dumped at each of `at`; the scenes.
    std::vector<std::string> scenesAt(int frames, const std::vector<int>& at) {
        std::string args = "--headless --seed 2 --frames " + std::to_string(frames) + " --documents '" +
                           (dir / "docs").string() + "'";
        for (int f : at) args += " --dump " + std::to_string(f) + ":'" + (dir / (std::to_string(f) + ".json")).string() + "'";
        run = dctest::runGame(args);
        std::vector<std::string> out;
        for (int f : at) {
            std::ifstream in(dir / (std::to_string(f) + ".json"));
            std::stringstream ss;
            ss << in.rdbuf();
            const auto j = nlohmann::json::parse(ss.str(), nullptr, false);
            out.push_back(j.is_object() ? j.value("scene", "?") : "?");
        }
        return out;
    }
    std::string settings() const {
        std::ifstream in(dir / "docs" / "defaults");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
    dctest::GameRun run;
};

TEST_F(OpeningRun, AFirstStartPlaysTheLogoThenTheCutsceneThenTheGameAndALaterOneGoesStraightThere) {
    // The logo for 4 s, the cutscene for about 20 s, a fade between each.
    const auto first = scenesAt(1600, {60, 200, 400, 1000, 1300, 1600});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(first, (std::vector<std::string>{"intro", "intro", "intro2", "intro2", "intro2", "game"}));
    EXPECT_NE(settings().find("Intro Seen=true"), std::string::npos);

    const auto later = scenesAt(60, {60});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(later, std::vector<std::string>{"game"});
}

TEST_F(OpeningRun, LeavingDuringTheCutsceneShowsItAgainNextTime) {
    EXPECT_EQ(scenesAt(900, {900}), std::vector<std::string>{"intro2"});
    EXPECT_NE(settings().find("Intro Seen=false"), std::string::npos);
    EXPECT_EQ(scenesAt(60, {60}), std::vector<std::string>{"intro"});
}

}  // namespace
