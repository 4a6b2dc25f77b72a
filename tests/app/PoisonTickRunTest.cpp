// A poison the hero carries onto a floor, in the real executable: each tick takes
// its Hp and shows the poison's damage over him, rising away and gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

class PoisonTickRun : public dctest::RunFolderTest {};

TEST_F(PoisonTickRun, EachTickShowsThePoisonsDamageOverTheHeroForAMoment) {
    auto first = dctest::runGame("--headless --documents " + path("docs") + " --frames 40 --map map_a1_1");
    ASSERT_EQ(first.status, 0) << first.output;
    nlohmann::json player = json("docs/PlayerData.json");
    ASSERT_TRUE(player.is_object());
    player["Debuffs"] = nlohmann::json::array(
        {{{"Cured", false}, {"Name", "Poison"}, {"Duration", 1000}, {"Ticker", 0}, {"TickerLimit", 60}, {"Dmg", 7}}});
    std::ofstream(dir / "docs" / "PlayerData.json") << player.dump();

    // Play starts near frame 15, so the ticks come near frames 75 and 135: dumps
    // before the first, just after it, 700 ms later, and after the second.
    std::string args = "--headless --documents " + path("docs") + " --seed 2 --frames 200 --map map_a1_1";
    const int frames[] = {60, 80, 125, 140};
    for (int f : frames) args += " --dump " + std::to_string(f) + ":" + path(std::to_string(f) + ".json");
    auto r = dctest::runGame(args);
    ASSERT_EQ(r.status, 0) << r.output;
    auto shows = [&](int f, const std::string& text) {
        const nlohmann::json d = json(std::to_string(f) + ".json");
        return std::find(d["texts"].begin(), d["texts"].end(), text) != d["texts"].end();
    };
    ASSERT_TRUE(json("60.json").contains("hero"));
    const double hp = json("60.json")["hero"]["Hp"].get<double>();
    EXPECT_FALSE(shows(60, "7"));
    EXPECT_TRUE(shows(80, "7")) << json("80.json")["texts"].dump();
    EXPECT_DOUBLE_EQ(json("80.json")["hero"]["Hp"].get<double>(), hp - 1);
    EXPECT_FALSE(shows(125, "7")) << "the number fades out";
    EXPECT_TRUE(shows(140, "7")) << "the next tick shows it again";
}

}  // namespace
