#pragma once
// Tests of the built game's runs: a fresh folder per test for the documents, the
// touch scripts, the dumps and the pictures, removed afterwards.
//
//   class MyRun : public dctest::RunFolderTest {};
//   TEST_F(MyRun, Something) {
//       auto r = dctest::runGame("--headless --documents " + path("docs") + " --frames 1");
//       settle();                                        // past the intro and the arrival
//       nlohmann::json saved = json("docs/PlayerData.json");
//   }
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace dctest {

// A file's JSON; a discarded value when it is missing or unreadable.
inline nlohmann::json readJsonFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// A record of the shipped item table, as the database holds it.
inline nlohmann::json shippedItem(const std::string& name) {
    const std::filesystem::path table =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content" / "items.json";
    for (const auto& it : readJsonFile(table))
        if (it.value("Name", "") == name) return it;
    ADD_FAILURE() << name << " is not in the item table";
    return {};
}

class RunFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "dc-run-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A file of the folder, quoted for the shell.
    std::string path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    nlohmann::json json(const std::string& name) const { return readJsonFile(dir / name); }
    // One line of the settings file a first run wrote, set to `value`.
    void setSetting(const std::string& key, const std::string& value) const {
        const std::filesystem::path defaults = dir / "docs" / "defaults";
        std::ifstream in(defaults);
        std::stringstream ss;
        ss << in.rdbuf();
        in.close();
        std::ofstream(defaults) << std::regex_replace(ss.str(), std::regex("(^|\n)" + key + "=[^\n]*"),
                                                      "$1" + key + "=" + value);
    }
    // The settings of a player who has seen the intro and the camp's story scenes
    // (the arrival, the wake-up and the faerie who unlocks the compass).
    void settle() const {
        for (const char* key : {"Tutorial", "Intro Seen", "Intro Self"}) setSetting(key, "true");
        const std::filesystem::path hero = dir / "docs" / "PlayerData.json";
        nlohmann::json player = readJsonFile(hero);
        if (player.is_object()) {
            player["CompassUnlocked"] = true;
            std::ofstream(hero) << player.dump();
        }
    }

    std::filesystem::path dir;
};

}  // namespace dctest
