// The Attack button on the real executable, driven by touches alone: at the camp
// it talks to what the hero faces, on a tower floor it swings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

namespace fs = std::filesystem;

// The Attack button's centre and the locked d-pad's four arrows (its default).
constexpr const char* kAttack = "387 262";
constexpr const char* kRight = "115 220";
constexpr const char* kDown = "60 275";
constexpr const char* kUp = "60 165";

class HeroActionsRun : public dctest::RunFolderTest {
protected:
    std::string docs() const { return path("docs"); }
    nlohmann::json dump(const std::string& name) const { return json(name); }
    void writeTouches(const std::string& lines) const { std::ofstream(dir / "touches.txt") << lines; }
    // A press of `at` held from frame `from` to frame `to`.
    static std::string hold(int from, int to, const char* at) {
        return std::to_string(from) + " began 1 " + at + "\n" + std::to_string(to) + " ended 1 " + at + "\n";
    }
    static std::string tapAttack(int frame) {
        return std::to_string(frame) + " began 2 " + kAttack + "\n" + std::to_string(frame + 1) + " ended 2 " +
               kAttack + "\n";
    }
};

TEST_F(HeroActionsRun, AtTheCampAttackReadsTheSignTheHeroWalkedUpToInsteadOfSwinging) {
    auto first = dctest::runGame("--headless --documents " + docs() + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    settle();
    // Right past the news board, down below the merchant, right under the arena
    // sign, up against it, then Attack.
    writeTouches(hold(70, 130, kRight) + hold(140, 194, kDown) + hold(204, 352, kRight) + hold(362, 420, kUp) +
                 tapAttack(430));
    auto r = dctest::runGame("--headless --documents " + docs() + " --seed 5 --frames 600 --map map_camp --input " +
                             path("touches.txt") + " --dump 425:" + path("before.json") + " --dump 432:" +
                             path("decided.json") + " --dump 600:" + path("read.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json before = dump("before.json"), decided = dump("decided.json"), read = dump("read.json");
    ASSERT_TRUE(before.contains("hero")) << r.output;
    EXPECT_EQ(before["hero"]["sequence"], "WalkUp") << r.output;
    EXPECT_EQ(before["board"]["mode"], "Action");
    // The scanner found the sign: no swing, no box.
    EXPECT_EQ(decided["hero"]["Attacking"], false);
    EXPECT_TRUE(decided["hitBoxes"].empty()) << decided["hitBoxes"].dump();
    EXPECT_EQ(read["board"]["mode"], "Pause");
    const auto& texts = read["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "- Attention! -"), texts.end()) << texts.dump();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Arena currently under construction!"), texts.end())
        << texts.dump();
}

TEST_F(HeroActionsRun, OnATowerFloorAttackMakesAMeleeBoxInFrontOfTheHeroForAMoment) {
    writeTouches(tapAttack(60));
    auto r = dctest::runGame("--headless --documents " + docs() + " --seed 5 --frames 70 --map map_a1_2 --input " +
                             path("touches.txt") + " --dump 60:" + path("pressed.json") + " --dump 61:" +
                             path("swing.json") + " --dump 66:" + path("after.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json pressed = dump("pressed.json"), swing = dump("swing.json"), after = dump("after.json");
    ASSERT_TRUE(swing.contains("hero")) << r.output;
    EXPECT_EQ(swing["world"]["TowerFloor"], 1);
    EXPECT_TRUE(pressed["hitBoxes"].empty());  // the scanner decides 3 ms after the press
    const auto& hero = swing["hero"];
    EXPECT_EQ(hero["sequence"], "WalkDown");
    EXPECT_EQ(hero["Attacking"], true);
    ASSERT_EQ(swing["hitBoxes"].size(), 1u) << swing["hitBoxes"].dump();
    const auto& box = swing["hitBoxes"][0];
    // Bare-handed, facing down: 15 x 10, 30 px below him.
    EXPECT_EQ(box["Type"], "Melee");
    EXPECT_NEAR(box["x"].get<double>(), hero["x"].get<double>(), 0.01);
    EXPECT_NEAR(box["y"].get<double>() - hero["y"].get<double>(), 30, 0.01);
    EXPECT_NEAR(box["width"].get<double>(), 15, 0.01);
    EXPECT_NEAR(box["height"].get<double>(), 10, 0.01);
    EXPECT_TRUE(after["hitBoxes"].empty());
}

}  // namespace
