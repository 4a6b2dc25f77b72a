// The first tower's boss floor on the real executable, played by touches alone:
// the intro's lines tapped away, the hero walked up to Dovuz by the script; a weak
// hero is killed by the boss and wakes at the camp, and a strong one hurts the
// boss with the Attack button when it teleports in above him.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

// The dialogue box takes a tap anywhere; the middle of the screen is nobody's button.
constexpr int kTapX = 240, kTapY = 160;
// The HUD's Attack button.
constexpr int kAttackX = 387, kAttackY = 262;
// The intro's lines are all read by frame 890, and the fight has begun by this
// frame (the seed fixes every draw): the Attack button is pressed from here on.
constexpr int kIntroFrames = 960;

class BossRun : public dctest::RunFolderTest {
protected:
    void SetUp() override {
        RunFolderTest::SetUp();
        // A first run writes the documents; the player then has seen the camp's scenes.
        ASSERT_EQ(dctest::runGame("--headless --documents " + path("docs") + " --frames 1").status, 0);
        settle();
    }
    // The saved hero, changed before the run that reads him.
    void editHero(const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json hero = json("docs/PlayerData.json");
        ASSERT_TRUE(hero.is_object());
        edit(hero);
        std::ofstream(dir / "docs" / "PlayerData.json") << hero.dump();
    }
    // Taps on the dialogue box every 10 frames through the intro, and, when asked,
    // the Attack button every 12 frames after it.
    void writeTouches(bool attack, int lastFrame) const {
        std::ofstream in(dir / "touches.txt");
        for (int f = 20; f < 890; f += 10) in << f << " began 1 " << kTapX << ' ' << kTapY << '\n'
                                                      << f + 2 << " ended 1 " << kTapX << ' ' << kTapY << '\n';
        if (attack)
            for (int f = kIntroFrames; f < lastFrame; f += 12)
                in << f << " began 2 " << kAttackX << ' ' << kAttackY << '\n'
                   << f + 3 << " ended 2 " << kAttackX << ' ' << kAttackY << '\n';
    }
    dctest::GameRun run(int frames, const std::string& dumps) const {
        return dctest::runGame("--headless --documents " + path("docs") + " --seed 3 --map map_floor1_5 --frames " +
                               std::to_string(frames) + " --input " + path("touches.txt") + dumps);
    }
    static bool showsText(const nlohmann::json& dump, const std::string& text) {
        for (const auto& t : dump["texts"])
            if (t.is_string() && t.get<std::string>() == text) return true;
        return false;
    }
    static std::string dumpAt(int frame, const std::string& name) { return " --dump " + std::to_string(frame) + ":" + name; }
};

TEST_F(BossRun, AWeakHeroMeetsDovuzIsKilledByItAndWakesAtTheCamp) {
    editHero([](nlohmann::json& h) {
        h["MaxHp"] = 10;
        h["Hp"] = 3;
    });
    writeTouches(false, 0);
    const int frames = 1500;
    std::string dumps;
    for (int f = 600; f <= 1200; f += 30) dumps += dumpAt(f, path("f" + std::to_string(f) + ".json"));
    auto r = run(frames, dumps + dumpAt(frames, path("end.json")));
    ASSERT_EQ(r.status, 0) << r.output;

    // The first look at the boss once it has teleported in for the fight, and the
    // first at the hero fallen on its floor.
    nlohmann::json met, fallen;
    for (int f = 600; f <= 1200; f += 30) {
        nlohmann::json d = json("f" + std::to_string(f) + ".json");
        if (met.is_null() && d["boss"].is_object() && d["boss"]["alpha"] == 1) met = d;
        if (fallen.is_null() && d["map"] == "map_floor1_5.json" && d["hero"].is_object() &&
            d["hero"]["Hp"].get<double>() <= 0)
            fallen = d;
    }
    ASSERT_TRUE(met.is_object()) << "the fight never started";
    EXPECT_EQ(met["map"], "map_floor1_5.json");
    EXPECT_EQ(met["boss"]["Name"], "Dovuz");
    // Face to face: the boss appears within 200 points of the hero the script walked up.
    EXPECT_LE(std::abs(met["boss"]["x"].get<double>() - met["hero"]["x"].get<double>()), 200);
    EXPECT_LE(std::abs(met["boss"]["y"].get<double>() - met["hero"]["y"].get<double>()), 100);
    EXPECT_EQ(met["hero"]["Hp"], 3);
    EXPECT_TRUE(showsText(met, "Hp: 3 / 10")) << "the HUD is back for the fight";

    ASSERT_TRUE(fallen.is_object()) << "the boss never killed the hero";
    EXPECT_GT(fallen["boss"]["Hp"].get<double>(), 0);

    const nlohmann::json end = json("end.json");
    EXPECT_EQ(end["scene"], "game");
    EXPECT_EQ(end["map"], "map_camp.json") << "the death ends at the camp";
    EXPECT_EQ(end["world"]["WorldMapName"], "map_camp.json");
    EXPECT_EQ(end["hero"]["Hp"], end["hero"]["MaxHp"]);
    EXPECT_FALSE(end.contains("boss"));
    const nlohmann::json saved = json("docs/PlayerData.json");
    EXPECT_EQ(saved["Dungeons"][0]["Clear"], false);
}

TEST_F(BossRun, TheAttackButtonHurtsDovuzWhenItTeleportsInAboveTheHero) {
    editHero([](nlohmann::json& h) {
        h["MaxHp"] = h["Hp"] = 100000;
        h["Weapon"] = dctest::shippedItem("Wood Sword");
    });
    const int frames = 2700;
    writeTouches(true, frames);
    auto r = run(frames, dumpAt(kIntroFrames, path("met.json")) + dumpAt(frames, path("end.json")));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json met = json("met.json");
    ASSERT_TRUE(met["boss"].is_object());
    const double full = met["boss"]["Hp"];
    EXPECT_EQ(full, 300);
    const nlohmann::json end = json("end.json");
    ASSERT_TRUE(end["boss"].is_object());
    EXPECT_LT(end["boss"]["Hp"].get<double>(), full) << "no blow landed";
    EXPECT_GT(end["hero"]["Hp"].get<double>(), 0);
}

}  // namespace
