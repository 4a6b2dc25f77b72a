#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/WriteBehind.h"

namespace {
namespace fs = std::filesystem;

// A writer that records what it writes and can be held at the start of a write,
// as a slow disk holds a save.
struct HeldWriter {
    std::mutex m;
    std::condition_variable cv;
    bool held = false, started = false;
    std::vector<std::pair<std::string, std::string>> written;
    std::string failPath;

    engine::WriteBehind::Writer writer() {
        return [this](const std::string& path, const std::string& text, std::string& error) {
            std::unique_lock<std::mutex> lock(m);
            started = true;
            cv.notify_all();
            cv.wait(lock, [this] { return !held; });
            if (path == failPath) {
                error = path + ": No space left on device";
                return false;
            }
            written.emplace_back(path, text);
            return true;
        };
    }
    void hold() {
        std::lock_guard<std::mutex> lock(m);
        held = true;
        started = false;
    }
    void waitStarted() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [this] { return started; });
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(m);
            held = false;
        }
        cv.notify_all();
    }
};

TEST(WriteBehind, SavesLandInTheOrderGivenWithTheNewestTextOfEachAndAreSeenUntilThen) {
    HeldWriter disk;
    engine::WriteBehind saves(disk.writer());
    disk.hold();
    saves.write("player", "gold 1");
    disk.waitStarted();  // "player" is being written and held there
    saves.write("chest", "opened");
    saves.write("player", "gold 2");  // after the one being written: waits behind it
    saves.write("settings", "a=1");
    saves.write("chest", "opened twice");  // still waiting: takes the place of the first
    EXPECT_EQ(saves.pending("player"), "gold 2");
    EXPECT_EQ(saves.pending("chest"), "opened twice");
    EXPECT_EQ(saves.pending("nothing"), std::nullopt);
    disk.release();
    saves.flush();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"player", "gold 1"}, {"chest", "opened twice"}, {"player", "gold 2"}, {"settings", "a=1"}};
    EXPECT_EQ(disk.written, expected);
    EXPECT_EQ(saves.pending("player"), std::nullopt);
    EXPECT_TRUE(saves.takeFailures().empty());
}

TEST(WriteBehind, AFailedSaveIsToldOnceAndTheOthersStillLand) {
    HeldWriter disk;
    disk.failPath = "full";
    {
        engine::WriteBehind saves(disk.writer());
        saves.write("full", "x");
        saves.write("other", "y");
        saves.flush();
        const auto failures = saves.takeFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].path, "full");
        EXPECT_EQ(failures[0].error, "full: No space left on device");
        EXPECT_TRUE(saves.takeFailures().empty());
        // What waits when the saver goes is still written.
        disk.hold();
        saves.write("last", "z");
        disk.release();
    }
    ASSERT_EQ(disk.written.size(), 2u);
    EXPECT_EQ(disk.written.back(), (std::pair<std::string, std::string>{"last", "z"}));
}

class FilesBehind : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-behind-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir_ = t;
        files_.setDocumentsDir((dir_ / "docs").string());
        files_.setWriteBehind(true);
    }
    void TearDown() override {
        files_.setWriteBehind(false);
        fs::remove_all(dir_);
    }
    static std::string onDisk(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
    engine::Files files_;
};

TEST_F(FilesBehind, TheFolderShowsEverySaveAtOnceAndOtherChangesWaitForThemInOrder) {
    ASSERT_TRUE(files_.writeBehind());
    const std::string p = files_.documentsPath("PlayerData.json");
    for (int gold = 0; gold < 50; ++gold) {
        ASSERT_TRUE(files_.writeFileBehind(p, "{\"Gold\":" + std::to_string(gold) + "}"));
        // Whatever the thread has reached, the game reads what it saved last.
        EXPECT_EQ(files_.readFile(p), "{\"Gold\":" + std::to_string(gold) + "}");
        EXPECT_TRUE(files_.present(p));
        EXPECT_TRUE(files_.exists(p));
        EXPECT_FALSE(files_.isDirectory(p));
    }
    // A rename after the saves moves the last of them.
    const std::string kept = files_.documentsPath("PlayerData.json.damaged");
    ASSERT_TRUE(files_.renameFile(p, kept));
    EXPECT_EQ(onDisk(kept), "{\"Gold\":49}");
    EXPECT_FALSE(fs::exists(p));
    // A new file is listed as soon as it is saved.
    ASSERT_TRUE(files_.writeFileBehind(files_.documentsPath("defaults"), "Music=on\n"));
    const auto names = files_.listDirectory(files_.documentsDir());
    EXPECT_NE(std::find(names.begin(), names.end(), "defaults"), names.end());
    // Turned off, everything is on disk.
    ASSERT_TRUE(files_.writeFileBehind(p, "{\"Gold\":7}"));
    files_.setWriteBehind(false);
    EXPECT_EQ(onDisk(p), "{\"Gold\":7}");
    EXPECT_FALSE(files_.writeBehind());
}

TEST_F(FilesBehind, ASaveThatFailsBehindTheGameIsLoggedOnceAndTheOthersLand) {
    // A folder that has gone: the write cannot even make its temporary file.
    const std::string lost = files_.documentsPath("gone/PlayerData.json");
    const std::string p = files_.documentsPath("PlayerData.json");
    engine::Log::clear();
    EXPECT_TRUE(files_.writeFileBehind(lost, "{\"Gold\":999}"));  // handed over
    EXPECT_TRUE(files_.writeFileBehind(p, "{\"Gold\":100}"));
    files_.flushWrites();
    EXPECT_EQ(files_.reportFailedWrites(), 1);
    EXPECT_EQ(files_.reportFailedWrites(), 0);
    EXPECT_TRUE(engine::Log::contains("could not save " + lost + ": No such file or directory"));
    EXPECT_EQ(onDisk(p), "{\"Gold\":100}");
    EXPECT_FALSE(files_.present(lost));
    // A failure still waiting to be told when the saver stops is told then.
    engine::Log::clear();
    EXPECT_TRUE(files_.writeFileBehind(lost, "{}", "the hero's file stays as it was"));
    files_.setWriteBehind(false);
    EXPECT_EQ(engine::Log::lines(), (std::vector<std::string>{"the hero's file stays as it was",
                                                               "could not save " + lost + ": No such file or directory"}));
}

TEST_F(FilesBehind, TheCrashHooksCountSavesHandedOverBeforeThem) {
    const std::string p = files_.documentsPath("PlayerData.json");
    ASSERT_TRUE(files_.writeFileBehind(p, "a"));
    files_.stopChangesAfter(1);  // "a" is already on disk, not counted
    ASSERT_TRUE(files_.writeFileBehind(p, "b"));
    ASSERT_TRUE(files_.writeFileBehind(files_.documentsPath("other"), "c"));
    files_.flushWrites();
    EXPECT_EQ(files_.reportFailedWrites(), 1);
    EXPECT_EQ(onDisk(p), "b");
    EXPECT_FALSE(fs::exists(dir_ / "docs" / "other"));
    files_.stopChangesAfter(-1);
}

}  // namespace
