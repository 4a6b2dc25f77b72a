// From the camp into the fishing scenes on the real executable, by touches alone:
// walk to Vero, talk to him with Attack, read his lines and say "Yes". A player
// who has not had the lesson gets Vero's outfit and the tutorial; one who has
// goes straight to the pond.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

// The Attack button, the locked d-pad's left and down arrows, the dialogue box
// and the fishing prompt's "Yes".
constexpr const char* kAttack = "387 262";
constexpr const char* kLeft = "5 220";
constexpr const char* kDown = "60 275";
constexpr const char* kBox = "240 290";
constexpr const char* kYes = "170 190";

class VeroFishingRun : public dctest::RunFolderTest {
protected:
    static std::string press(int from, int to, int id, const char* at) {
        return std::to_string(from) + " began " + std::to_string(id) + " " + at + "\n" + std::to_string(to) +
               " ended " + std::to_string(id) + " " + at + "\n";
    }
    // Left to Vero's column, down until he stands in the way, Attack; his first
    // lines tapped away, "Yes", then every later line tapped away.
    std::string talkToVero(int lastTap) const {
        std::string t = press(70, 158, 1, kLeft) + press(165, 265, 1, kDown) + press(275, 276, 2, kAttack);
        for (int f = 340; f <= 500; f += 40) t += press(f, f + 1, 3, kBox);
        t += press(540, 541, 4, kYes);
        for (int f = 580; f <= lastTap; f += 40) t += press(f, f + 1, 3, kBox);
        return t;
    }
    dctest::GameRun play(int frames, const std::string& touches) const {
        std::ofstream(dir / "touches.txt") << touches;
        return dctest::runGame("--headless --documents " + path("docs") + " --seed 5 --map map_camp --frames " +
                               std::to_string(frames) + " --input " + path("touches.txt") + " --dump 530:" +
                               path("asked.json") + " --dump " + std::to_string(frames) + ":" + path("end.json"));
    }
};

TEST_F(VeroFishingRun, TheFirstTimeVerosYesLeadsToTheLessonAfterwardsToThePond) {
    struct Case {
        bool seen;
        int frames, lastTap;
        const char* scene;
    };
    for (const Case& c : {Case{false, 1500, 1400, "fish"}, Case{true, 1000, 900, "reelfish"}}) {
        SCOPED_TRACE(c.scene);
        std::filesystem::remove_all(dir / "docs");
        auto first = dctest::runGame("--headless --documents " + path("docs") + " --frames 1");
        ASSERT_EQ(first.status, 0) << first.output;
        settle();
        setSetting("Seen Fishing Tutorial", c.seen ? "true" : "false");
        auto r = play(c.frames, talkToVero(c.lastTap));
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json asked = json("asked.json");
        ASSERT_TRUE(asked.is_object());
        EXPECT_EQ(asked["scene"], "game");
        const auto& texts = asked["texts"];
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Would you like to go fishing?"), texts.end()) << texts.dump();
        const nlohmann::json end = json("end.json");
        ASSERT_TRUE(end.is_object());
        EXPECT_EQ(end["scene"], c.scene) << end.dump().substr(0, 400);
    }
}

}  // namespace
