/*
 * Gives a test a temporary folder of its own, runs the real game on the docs folder inside it, and
 * reads or edits the saved files between runs. SetUp makes the folder and TearDown removes it, so
 * launches within one test share their saves while separate tests share none. No file's text is
 * cached, so a read shows what the last launch or write left on disk.
 */
#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/startup/GameProcess.h"

namespace dctest {

// The real executable, headless, on a documents folder of the test's own:
//
//   class MyRun : public dctest::StartUpRun {};
//   TEST_F(MyRun, Something) {
//       ASSERT_TRUE(launch("2026-03-10T09:00:00").exitedWith(0));   // a first start
//       write("defaults", "...");
//       auto r = launch("2026-03-11T09:00:00");                     // the next day
//   }
class StartUpRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "dc-startup-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the writable string, and t holds
        // the real folder name only after this call.
        ASSERT_TRUE(::mkdtemp(t.data()));
        root = t;
        docs = root / "docs";
        std::filesystem::create_directories(docs);
    }
    void TearDown() override {
        std::error_code ec;
        // A docs folder left without write permission could not be emptied, so the owner's rights
        // go back on first. The error code keeps a failed clean-up from throwing.
        std::filesystem::permissions(docs, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }

    static std::vector<std::string> launchArgs(const std::filesystem::path& docs, const std::string& date,
                                               int frames = 5) {
        return {"--headless", "--frames", std::to_string(frames), "--documents", docs.string(),
                "--seed", "3", "--date", date};
    }
    GameProcessResult launch(const std::string& date, int frames = 5, const GameProcessOptions& options = {}) {
        return runGameLimited(launchArgs(docs, date, frames), options);
    }

    std::string read(const std::string& name) const {
        std::ifstream in(docs / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    nlohmann::json readJson(const std::string& name) const {
        // The false turns parse exceptions off: a missing file reads as empty text and, like
        // malformed JSON, gives a discarded value.
        return nlohmann::json::parse(read(name), nullptr, false);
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
            // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". A repeated key
            // keeps its last value.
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
            // The "=" belongs to the match: without it, setting "Prev" would also overwrite the
            // line "PrevDay=10".
            if (line.rfind(key + "=", 0) == 0) {
                line = key + "=" + value;
                found = true;
            }
            out += line + "\n";
        }
        if (!found) out += key + "=" + value + "\n";
        write("defaults", out);
    }
    // The names beside `name` that start with "<name>." (kept copies and the like).
    std::vector<std::string> besides(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(docs)) {
            const std::string n = e.path().filename().string();
            if (n.rfind(name + ".", 0) == 0) out.push_back(n);
        }
        // Directory iteration has no set order; sorting lets a test compare the list directly.
        std::sort(out.begin(), out.end());
        return out;
    }
    static int count(const std::string& text, const std::string& needle) {
        int n = 0;
        // Moves on by one character, so overlapping matches count: "aa" is found twice in "aaa".
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }

    std::filesystem::path root, docs;
};

}  // namespace dctest
