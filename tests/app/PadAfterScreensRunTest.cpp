// The d-pad and the HUD's buttons around the screens that come over play, in the
// real executable and by touches alone: the menu opened and closed leaves a pad
// of the layout the settings now ask for, with no walk left going and no finger
// held for ever; a dash cooling down when the hero is rebuilt shows ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

// Where the player puts his fingers (logical points).
constexpr int kMenuX = 205, kMenuY = 280;     // the HUD's Menu
constexpr int kCloseX = 59, kCloseY = 290;    // the menu's X
constexpr int kOptionsX = 59, kOptionsY = 178;
constexpr int kLockBoxX = 139, kLockBoxY = 53;  // "Dpad Locked"
constexpr int kRightX = 120, kRightY = 220;   // the locked pad's right and up arrows
constexpr int kUpX = 60, kUpY = 160;
constexpr int kBlockX = 460, kBlockY = 260;
constexpr int kDashX = 315, kDashY = 285;

class PadAfterScreens : public dctest::RunFolderTest {
protected:
    void SetUp() override {
        dctest::RunFolderTest::SetUp();
        // A first run writes the saves the player's runs start from.
        auto first = dctest::runGame("--headless " + docs() + " --frames 40 --map map_a1_1");
        ASSERT_EQ(first.status, 0) << first.output;
    }
    std::string docs() const { return "--documents '" + (dir / "docs").string() + "'"; }

    // One touch line: FRAME PHASE ID X Y.
    void touch(int frame, const char* phase, int id, int x, int y) {
        script_ << frame << ' ' << phase << ' ' << id << ' ' << x << ' ' << y << '\n';
    }
    void tap(int frame, int x, int y, int id = 9) {
        touch(frame, "began", id, x, y);
        touch(frame, "ended", id, x, y);
    }
    // Runs the floor with the touches so far and a dump at each frame asked.
    std::vector<nlohmann::json> play(int frames, const std::vector<int>& dumps) {
        std::ofstream(dir / "touches.txt") << script_.str();
        std::string args = "--headless " + docs() + " --seed 3 --frames " + std::to_string(frames) +
                           " --map map_a1_1 --input " + path("touches.txt");
        for (int f : dumps) args += " --dump " + std::to_string(f) + ":" + path("d" + std::to_string(f) + ".json");
        run_ = dctest::runGame(args);
        EXPECT_EQ(run_.status, 0) << run_.output;
        std::vector<nlohmann::json> out;
        for (int f : dumps) out.push_back(json("d" + std::to_string(f) + ".json"));
        return out;
    }
    static double heroX(const nlohmann::json& d) { return d["hero"]["x"].get<double>(); }
    static double heroY(const nlohmann::json& d) { return d["hero"]["y"].get<double>(); }

    std::ostringstream script_;
    dctest::GameRun run_;
};

TEST_F(PadAfterScreens, TurningTheLockOffInTheMenuLeavesNoLockedPadAndOneFloatingPadAtATouch) {
    tap(60, kMenuX, kMenuY);
    tap(70, kOptionsX, kOptionsY);
    tap(80, kLockBoxX, kLockBoxY);
    tap(90, kCloseX, kCloseY);
    touch(110, "began", 1, 100, 240);
    touch(130, "ended", 1, 100, 240);
    const auto d = play(140, {55, 85, 100, 120, 135});
    ASSERT_TRUE(d[0].contains("dpad")) << d[0].dump();
    EXPECT_EQ(d[0]["dpad"]["arrows"].size(), 4u) << "the locked pad of a first start";
    EXPECT_EQ(d[1]["board"]["mode"], "Pause");
    EXPECT_EQ(d[2]["board"]["mode"], "Action");
    EXPECT_TRUE(d[2]["dpad"]["arrows"].empty()) << "the locked pad stays drawn: " << d[2]["dpad"].dump();
    ASSERT_EQ(d[3]["dpad"]["arrows"].size(), 4u) << "one floating pad: " << d[3]["dpad"].dump();
    for (const auto& a : d[3]["dpad"]["arrows"]) EXPECT_NEAR(a.get<double>(), 0.1, 0.01);
    EXPECT_TRUE(d[4]["dpad"]["arrows"].empty()) << "the floating pad goes with its finger";
}

TEST_F(PadAfterScreens, AWalkHeldIntoTheMenuStopsAndStaysStoppedWhenItCloses) {
    touch(60, "began", 1, kRightX - 20, kRightY);
    for (int f = 61; f <= 64; ++f) touch(f, "moved", 1, kRightX - 20 + 5 * (f - 60), kRightY);
    tap(80, kMenuX, kMenuY);
    tap(100, kCloseX, kCloseY);
    touch(200, "ended", 1, kRightX, kRightY);  // lifted long after
    const auto d = play(210, {78, 90, 110, 190});
    EXPECT_EQ(d[0]["dpad"]["direction"], "right") << "walking into the menu";
    EXPECT_EQ(d[1]["board"]["mode"], "Pause");
    EXPECT_EQ(d[2]["board"]["mode"], "Action");
    EXPECT_NE(d[2]["dpad"]["direction"], "right");
    EXPECT_FALSE(d[2]["dpad"]["finger"].get<bool>());
    EXPECT_NEAR(heroX(d[3]), heroX(d[2]), 1) << "the walk went on after the menu closed";
}

// A finger whose "ended" never comes (lost off the window), the menu opened and
// closed, then a new finger on the pad: the hero walks. Also a finger the
// platform reports cancelled. The new finger has the lost one's id where a mouse
// would give it the same.
TEST_F(PadAfterScreens, AFingerWhoseEndNeverComesIsLetGoOnceTheMenuCoversIt) {
    struct Case {
        const char* name;
        int x, y;
        bool cancelled;  // the platform reports it, no menu
        int newId;
    };
    for (const Case& c : {Case{"pad", kRightX, kRightY, false, 3}, Case{"pad, one id", kRightX, kRightY, false, 1},
                          Case{"block", kBlockX, kBlockY, false, 3}, Case{"dash, one id", kDashX, kDashY, false, 1},
                          Case{"pad cancelled", kRightX, kRightY, true, 3},
                          Case{"block cancelled", kBlockX, kBlockY, true, 3}}) {
        SCOPED_TRACE(c.name);
        script_.str("");
        touch(60, "began", 1, c.x, c.y);
        if (c.cancelled) {
            touch(75, "cancelled", 1, c.x, c.y);
        } else {
            tap(80, kMenuX, kMenuY, 2);
            tap(100, kCloseX, kCloseY, 2);
        }
        // The new finger walks up, into the room (right of the start is a wall).
        touch(130, "began", c.newId, kUpX, kUpY + 25);
        for (int f = 131; f <= 134; ++f) touch(f, "moved", c.newId, kUpX, kUpY + 25 - 5 * (f - 130));
        touch(190, "ended", c.newId, kUpX, kUpY);
        const auto d = play(200, {125, 185});
        ASSERT_TRUE(d[1].contains("hero")) << d[1].dump();
        EXPECT_FALSE(d[0]["dpad"]["finger"].get<bool>()) << "the lost finger is let go";
        EXPECT_EQ(d[1]["dpad"]["direction"], "up") << d[1]["dpad"].dump();
        // 60 frames of walking take him some 90 px.
        EXPECT_LT(heroY(d[1]), heroY(d[0]) - 70) << "the new finger walks the hero all the way";
    }
}

// A dash cooling down when the menu puts a sword on: the rebuilt hero has no
// cooldown, so the button shows ready, and a new dash counts afresh.
TEST_F(PadAfterScreens, ADashCoolingDownWhenTheHeroIsRebuiltShowsReady) {
    nlohmann::json player = json("docs/PlayerData.json");
    ASSERT_TRUE(player.is_object());
    nlohmann::json sword = dctest::shippedItem("Gladius");
    sword["Saved"] = "true";
    player["Inventory"] = nlohmann::json::array({sword});
    std::ofstream(dir / "docs" / "PlayerData.json") << player.dump();

    tap(60, kDashX, kDashY);
    tap(80, kMenuX, kMenuY);
    tap(90, 59, 98);     // Equip
    tap(100, 204, 58);   // Weapons, which opens 150 ms later
    tap(120, 200, 70);   // the sword's row
    tap(130, 428, 292);  // Equip
    tap(140, kCloseX, kCloseY);
    tap(300, kDashX, kDashY);
    const auto d = play(320, {75, 150, 290, 310});
    EXPECT_NE(d[0]["dash"]["label"], "") << "the dash counts down";
    EXPECT_NEAR(d[0]["dash"]["alpha"].get<double>(), 0.25, 0.01);
    EXPECT_EQ(d[1]["hero"]["Weapon"], "Gladius");
    for (const auto& shown : {d[1], d[2]}) {
        EXPECT_EQ(shown["dash"]["label"], "") << shown["dash"].dump();
        EXPECT_NEAR(shown["dash"]["alpha"].get<double>(), 1, 0.01);
        EXPECT_EQ(shown["slam"]["label"], "");
        // What the player reads: no count frozen over the button.
        for (const auto& t : shown["texts"]) {
            const std::string text = t.get<std::string>();
            EXPECT_FALSE(!text.empty() && std::all_of(text.begin(), text.end(), ::isdigit)) << text;
        }
    }
    EXPECT_EQ(d[3]["dash"]["label"], "169") << "a new dash, 11 frames into its 180";
}

}  // namespace
