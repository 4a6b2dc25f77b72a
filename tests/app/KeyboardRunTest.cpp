// The keyboard on the real executable, through key lines of the input script:
// two keys are two thumbs, so the hero walks and swings in one stretch of frames,
// whichever way the d-pad is set; Escape and M open the menu and close it again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

// Feeds scripted key presses to the game executable and judges the outcome from JSON dumps of its
// state at chosen frames. Both tests begin with a one-frame run on the documents folder and a call
// to settle(), then write the key script and start the longer run that reads it. Dumps are taken
// between the key events, so an expectation compares the hero or the menu before and after a known
// press.
class KeyboardRun : public dctest::RunFolderTest {
protected:
    std::string docs() const { return path("docs"); }
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the game starts. A second call replaces the earlier script.
    void writeKeys(const std::string& lines) const { std::ofstream(dir / "keys.txt") << lines; }
    // key(60, "down", "Left") gives "60 key down Left" and a newline, so calls can be joined with
    // + into a whole script.
    static std::string key(int frame, const char* upOrDown, const char* name) {
        return std::to_string(frame) + " key " + upOrDown + " " + name + "\n";
    }
    static double heroX(const nlohmann::json& d) { return d["hero"]["x"].get<double>(); }
};

TEST_F(KeyboardRun, HoldingLeftWhilePressingJWalksLeftAndSwingsInOneStretchWithEitherPad) {
    auto first = dctest::runGame("--headless --documents " + docs() + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    settle();
    // Both rounds use the same documents folder, keys and seed; what the test changes between them
    // is the setting.
    for (const char* locked : {"true", "false"}) {
        SCOPED_TRACE(std::string("Dpad Locked=") + locked);
        setSetting("Dpad Locked", locked);
        // Left is held from 60 to 150 and J is tapped inside that stretch. Dump 89 therefore sees
        // walking alone, 91 sees J down, and 149 is the last frame before Left is let go.
        writeKeys(key(60, "down", "Left") + key(90, "down", "J") + key(92, "up", "J") + key(150, "up", "Left"));
        auto r = dctest::runGame("--headless --documents " + docs() + " --seed 5 --frames 170 --map map_a1_2 --input " +
                                 path("keys.txt") + " --dump 59:" + path("still.json") + " --dump 89:" +
                                 path("walking.json") + " --dump 91:" + path("swing.json") + " --dump 149:" +
                                 path("walked.json") + " --dump 170:" + path("stopped.json"));
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json still = json("still.json"), walking = json("walking.json"), swing = json("swing.json"),
                             walked = json("walked.json"), stopped = json("stopped.json");
        ASSERT_TRUE(still.contains("hero")) << r.output;
        EXPECT_EQ(still["world"]["TowerFloor"], 1);
        EXPECT_LT(heroX(walking), heroX(still) - 20) << "Left walks him left";
        EXPECT_EQ(walking["hero"]["sequence"], "WalkLeft");
        // J while Left is still held: a swing to his left...
        EXPECT_EQ(swing["hero"]["Attacking"], true);
        // Fatal, because the next lines index the first hit box.
        ASSERT_EQ(swing["hitBoxes"].size(), 1u) << swing["hitBoxes"].dump();
        EXPECT_EQ(swing["hitBoxes"][0]["Type"], "Melee");
        EXPECT_LT(swing["hitBoxes"][0]["x"].get<double>(), heroX(swing) - 10);
        // ...and, the swing over, Left walks him on without being pressed again.
        EXPECT_EQ(walked["hero"]["Attacking"], false);
        // No key goes down between frames 91 and 149, so these 20 units can come only from the
        // Left still held.
        EXPECT_LT(heroX(walked), heroX(swing) - 20);
        // Left is released at 150 and the dump is twenty frames later; the 8 leaves room for the
        // last steps around the release.
        EXPECT_NEAR(heroX(stopped), heroX(walked), 8) << "let go, he stops";
    }
}

TEST_F(KeyboardRun, EscapeAndMOpenTheMenuAndCloseItAndThePadWalksAfter) {
    auto first = dctest::runGame("--headless --documents " + docs() + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    settle();
    // Four taps toggle the menu at 60, 90, 110 and 140, with a dump after each: open, closed,
    // open, shut. The last tap uses a small m, so both cases of the letter must work.
    writeKeys(key(60, "down", "Escape") + key(62, "up", "Escape") + key(90, "down", "Escape") +
              key(92, "up", "Escape") + key(110, "down", "M") + key(112, "up", "M") + key(140, "down", "m") +
              key(142, "up", "m") + key(160, "down", "Right") + key(190, "up", "Right"));
    auto r = dctest::runGame("--headless --documents " + docs() + " --seed 5 --frames 200 --map map_a1_2 --input " +
                             path("keys.txt") + " --dump 59:" + path("before.json") + " --dump 80:" +
                             path("open.json") + " --dump 100:" + path("closed.json") + " --dump 130:" +
                             path("again.json") + " --dump 155:" + path("shut.json") + " --dump 190:" +
                             path("walked.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json before = json("before.json"), open = json("open.json"), closed = json("closed.json"),
                         again = json("again.json"), shut = json("shut.json"), walked = json("walked.json");
    ASSERT_TRUE(before.contains("board")) << r.output;
    EXPECT_EQ(before["board"]["mode"], "Action");
    EXPECT_EQ(open["board"]["mode"], "Pause");
    EXPECT_NE(std::find(open["texts"].begin(), open["texts"].end(), "Health:  Normal"), open["texts"].end())
        << open["texts"].dump();
    EXPECT_EQ(closed["board"]["mode"], "Action");
    EXPECT_EQ(again["board"]["mode"], "Pause");
    EXPECT_EQ(shut["board"]["mode"], "Action");
    // Frame 155 is the baseline because the menu is shut by then and Right goes down only at 160.
    EXPECT_GT(walked["hero"]["x"].get<double>(), shut["hero"]["x"].get<double>() + 20);
}

}  // namespace
