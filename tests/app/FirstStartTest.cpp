// A first start of the built game, played by touches alone: the logo, the
// opening cutscene, then the camp's arrival tutorial (Raredav's lines and gift),
// the camp rebuilt with its folk, the wake-up, the faerie and her compass, and
// at last the walk up to the arch, whose dungeon board opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 3200;
constexpr int kDumpEvery = 25;

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-firststart-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    std::string read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    nlohmann::json json(const fs::path& p) const { return nlohmann::json::parse(read(p), nullptr, false); }
    fs::path dir;
};

bool shows(const nlohmann::json& dump, const std::string& text) {
    const auto& texts = dump["texts"];
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// No settings file yet is what every first start finds: said as such, not as an error.
TEST_F(FirstStart, AMissingSettingsFileIsLoggedAsTheFirstRunNotAsAnError) {
    auto r = dctest::runGame("--headless --frames 2 --documents " + path("docs"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("defaults: no settings yet, a first run"), std::string::npos) << r.output;
    std::istringstream lines(r.output);
    for (std::string l; std::getline(lines, l);) {
        EXPECT_NE(l.rfind("err ", 0), 0u) << l;
        EXPECT_EQ(l.find("No such file"), std::string::npos) << l;
    }
    EXPECT_TRUE(fs::exists(dir / "docs" / "defaults")) << "the first save writes it";
}

TEST_F(FirstStart, TheLogoTheCutsceneTheTutorialTheWakeUpTheFaerieAndTheArch) {
    {
        // A tap on the middle of the screen every 12 frames reads the lines (one
        // tap types a line out, the next takes it away); the logo and the
        // cutscene take no notice. Then the locked d-pad's up arrow is held.
        std::ofstream in(dir / "touches.txt");
        for (int f = 100; f < 2950; f += 12) in << f << " began 0 240 160\n" << f + 1 << " ended 0 240 160\n";
        in << "3000 began 1 60 160\n3150 ended 1 60 160\n";
    }
    std::string args = "--headless --seed 2 --frames " + std::to_string(kFrames) + " --documents " + path("docs") +
                       " --input " + path("touches.txt");
    for (int f = kDumpEvery; f <= kFrames; f += kDumpEvery) args += " --dump " + std::to_string(f) + ":" + path(std::to_string(f) + ".json");
    auto r = dctest::runGame(args);
    ASSERT_EQ(r.status, 0) << r.output;

    // What the player saw, in order: each step is found after the one before.
    struct Step {
        const char* what;
        std::function<bool(const nlohmann::json&)> seen;
    };
    const std::vector<Step> steps = {
        {"the logo", [](const nlohmann::json& d) { return d["scene"] == "intro"; }},
        {"the cutscene", [](const nlohmann::json& d) { return d["scene"] == "intro2"; }},
        {"the tutorial's camp, the HUD away",
         [](const nlohmann::json& d) { return d["scene"] == "game" && !shows(d, "Menu") && d["board"]["mode"] == "Action"; }},
        {"Raredav speaking", [](const nlohmann::json& d) { return shows(d, "Raredav") && d["board"]["mode"] == "Pause"; }},
        {"the camp rebuilt, its title shown", [](const nlohmann::json& d) { return shows(d, "Adventurer's Camp"); }},
        {"the wake-up's lines", [](const nlohmann::json& d) { return shows(d, "???"); }},
        {"the faerie speaking", [](const nlohmann::json& d) { return shows(d, "Violet"); }},
        {"the HUD back", [](const nlohmann::json& d) { return shows(d, "Menu") && !shows(d, "Violet"); }},
        {"the arch's dungeon board",
         [](const nlohmann::json& d) { return shows(d, "Select Dungeon Floor") && shows(d, "G e n e s i s"); }},
    };
    std::size_t next = 0;
    int wakeUpTutorialLayers = 0, campLayers = 0;
    for (int f = kDumpEvery; f <= kFrames && next < steps.size(); f += kDumpEvery) {
        const nlohmann::json d = json(dir / (std::to_string(f) + ".json"));
        ASSERT_TRUE(d.is_object()) << "frame " << f;
        if (d["scene"] == "game" && next <= 3) wakeUpTutorialLayers = d["layers"]["WorldFront"].get<int>();
        if (steps[next].seen(d)) {
            if (next == 4) campLayers = d["layers"]["WorldFront"].get<int>();
            ++next;
        }
    }
    ASSERT_EQ(next, steps.size()) << "never saw " << steps[next].what << "\n" << r.output;
    EXPECT_GT(campLayers, wakeUpTutorialLayers) << "the sign, the pond and the news board came with the reload";

    // The gift: two new entries with their amounts as text, and 3 gold.
    const nlohmann::json player = json(dir / "docs" / "PlayerData.json");
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["Gold"], 3);
    ASSERT_EQ(player["Inventory"].size(), 2u);
    EXPECT_EQ(player["Inventory"][0]["Name"], "Potion");
    EXPECT_EQ(player["Inventory"][0]["Amount"], "5");
    EXPECT_EQ(player["Inventory"][1]["Name"], "Bocobo Feather");
    EXPECT_EQ(player["Inventory"][1]["Amount"], "2");
    EXPECT_EQ(player["CompassUnlocked"], true);
    const std::string settings = read(dir / "docs" / "defaults");
    for (const char* line : {"Intro Seen=true", "Tutorial=true", "Intro Self=true"})
        EXPECT_NE(settings.find(line), std::string::npos) << line;
}

}  // namespace
