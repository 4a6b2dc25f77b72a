// The start-up as a player meets it: the real executable, headless, on a fresh or
// an earlier documents directory.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace fs = std::filesystem;

namespace {

class StartUpRun : public ::testing::Test {
protected:
    void SetUp() override {
        docs = fs::temp_directory_path() /
               ("dc-startup-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(docs);
        fs::create_directories(docs);
    }
    void TearDown() override { fs::remove_all(docs); }

    dctest::GameRun launch(const std::string& date, int frames = 5) {
        return dctest::runGame("--headless --frames " + std::to_string(frames) + " --documents '" +
                               docs.string() + "' --seed 3 --date " + date);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(docs / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(docs / name, std::ios::binary) << text;
    }
    std::map<std::string, std::string> settings() const {
        std::map<std::string, std::string> out;
        std::istringstream in(read("defaults"));
        std::string line;
        while (std::getline(in, line)) {
            auto eq = line.find('=');
            if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return out;
    }
    void setSetting(const std::string& key, const std::string& value) {
        std::string text = read("defaults"), out;
        std::istringstream in(text);
        std::string line;
        bool found = false;
        while (std::getline(in, line)) {
            if (line.rfind(key + "=", 0) == 0) {
                line = key + "=" + value;
                found = true;
            }
            out += line + "\n";
        }
        if (!found) out += key + "=" + value + "\n";
        write("defaults", out);
    }

    fs::path docs;
};

TEST_F(StartUpRun, FirstStartWritesEverythingAndRunsTheDailyReset) {
    dctest::GameRun r = launch("2026-03-10T09:00:00");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* f : {"defaults", "PlayerData.json", "RaredavInventory.json", "EditorSettings.json"})
        EXPECT_TRUE(fs::exists(docs / f)) << f;
    auto s = settings();
    EXPECT_EQ(s["FirstTimeSetup"], "false");
    EXPECT_EQ(s["PrevDay"], "10");
    EXPECT_EQ(s["PrevMonth"], "3");
    EXPECT_EQ(s["PrevYear"], "2026");
    EXPECT_EQ(s["TimesPlayed"], "1") << "saved by the reset's own save";
    EXPECT_EQ(s["First Run Of The Day"], "true");
    EXPECT_NE(r.output.find("Updating Raredav's Inventory"), std::string::npos);
    auto stock = nlohmann::json::parse(read("RaredavInventory.json"));
    EXPECT_EQ(stock.size(), 16u) << "the twelve standard records and four deals";
    // The hero and the editor settings are the first-run ones (the reset saves the
    // hero unchanged); the stock starts with the first-run twelve.
    auto golden = [](const std::string& name) {
        std::ifstream in(std::string(DC_GOLDEN_DIR) + "/" + name);
        return nlohmann::json::parse(in);
    };
    EXPECT_EQ(nlohmann::json::parse(read("PlayerData.json")), golden("PlayerData.json"));
    EXPECT_EQ(nlohmann::json::parse(read("EditorSettings.json")), golden("EditorSettings.json"));
    auto firstStock = golden("RaredavInventory.json");
    for (std::size_t i = 0; i < firstStock.size(); ++i) EXPECT_EQ(stock[i], firstStock[i]) << i;
}

TEST_F(StartUpRun, ALaterStartOnTheSameDaySavesNothingAfterTheChecks) {
    ASSERT_EQ(launch("2026-03-10T09:00:00").status, 0);
    setSetting("Intro Seen", "true");
    const std::string player = read("PlayerData.json"), stock = read("RaredavInventory.json");
    const auto playerTime = fs::last_write_time(docs / "PlayerData.json");

    dctest::GameRun r = launch("2026-03-10T18:30:00");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(read("PlayerData.json"), player);
    EXPECT_EQ(read("RaredavInventory.json"), stock);
    EXPECT_EQ(fs::last_write_time(docs / "PlayerData.json"), playerTime);
    EXPECT_EQ(settings()["TimesPlayed"], "1") << "the count is not saved without a reset";
    EXPECT_EQ(r.output.find("Updating Raredav's Inventory"), std::string::npos);
}

TEST_F(StartUpRun, TheIntroGoesStraightOnToTheGameSayingSoOnceAndASeenIntroIsSkipped) {
    const std::string line = "intro: no logo or opening yet; going on to the game";
    auto count = [&](const std::string& out) {
        int n = 0;
        for (auto at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) ++n;
        return n;
    };
    const std::string dump = (docs / "dump.json").string();
    dctest::GameRun first = dctest::runGame("--headless --frames 60 --documents '" + docs.string() +
                                            "' --seed 3 --date 2026-03-10T09:00:00 --dump 60:'" + dump + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(count(first.output), 1) << first.output;
    EXPECT_EQ(first.output.find("unknown scene"), std::string::npos) << first.output;
    EXPECT_EQ(nlohmann::json::parse(read("dump.json"))["scene"], "game");

    setSetting("Intro Seen", "true");
    dctest::GameRun later = dctest::runGame("--headless --frames 60 --documents '" + docs.string() +
                                            "' --seed 3 --date 2026-03-10T10:00:00 --dump 60:'" + dump + "'");
    ASSERT_EQ(later.status, 0) << later.output;
    EXPECT_EQ(count(later.output), 0);
    EXPECT_EQ(nlohmann::json::parse(read("dump.json"))["scene"], "game");
}

TEST_F(StartUpRun, ADamagedPlayerRecordIsKeptAsideAndTheLaunchGoesOnFromANewOne) {
    ASSERT_EQ(launch("2026-03-10T09:00:00").status, 0);
    write("PlayerData.json", "{\"Name\": \"Hero\", \"Gold\": 12");  // cut short
    dctest::GameRun r = launch("2026-03-11T09:00:00");
    ASSERT_EQ(r.status, 0) << r.output;
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(docs))
        if (e.path().filename().string().rfind("PlayerData.json.", 0) == 0) {
            std::ifstream in(e.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            if (text == "{\"Name\": \"Hero\", \"Gold\": 12") keptAside = true;
        }
    EXPECT_TRUE(keptAside) << "the damaged file stays beside the save";
    // The new day saved a whole record again.
    EXPECT_NO_THROW(nlohmann::json::parse(read("PlayerData.json")));
}

TEST_F(StartUpRun, ALostSettingsFileDoesNotDestroyTheSavedHero) {
    ASSERT_EQ(launch("2026-03-10T09:00:00").status, 0);
    auto hero = nlohmann::json::parse(read("PlayerData.json"));
    hero["Gold"] = 4242;
    write("PlayerData.json", hero.dump());
    fs::remove(docs / "defaults");
    ASSERT_EQ(launch("2026-03-10T10:00:00").status, 0);
    ASSERT_TRUE(fs::exists(docs / "PlayerData.json.before-first-run"));
    auto kept = nlohmann::json::parse(read("PlayerData.json.before-first-run"));
    EXPECT_EQ(kept["Gold"], 4242);
    // Lost once more: the new record is kept under a new name, the hero stays kept.
    fs::remove(docs / "defaults");
    ASSERT_EQ(launch("2026-03-10T11:00:00").status, 0);
    EXPECT_EQ(nlohmann::json::parse(read("PlayerData.json.before-first-run"))["Gold"], 4242);
    EXPECT_TRUE(fs::exists(docs / "PlayerData.json.before-first-run.2"));
}

}  // namespace
