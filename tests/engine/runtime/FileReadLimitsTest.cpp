// What Files reads and what it leaves alone: only regular files, and only up to
// the size cap, so nothing in a save's place can block a start or eat all memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Files.h"

namespace {
namespace fs = std::filesystem;

// Gives each test a fresh directory that serves as the documents directory itself, so files made
// directly through path() and files written by Files lie side by side.
class FileReadLimits : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-files-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer, and
        // dir_ is set from it afterwards.
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir_ = t;
        files_.setDocumentsDir(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
    engine::Files files_;
};

TEST_F(FileReadLimits, OnlyRegularFilesWithinTheCapAreRead) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* error;  // nothing: read whole
    };
    // A FIFO without a writer would block a plain open for reading, and /dev/zero has no end, so a
    // reader that did not check the file's kind would hang here instead of failing.
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        {"a link loop", [](const std::string& p) { fs::create_symlink(p, p); }, "Too many levels of symbolic links"},
        {"a link to nothing", [](const std::string& p) { fs::create_symlink("nowhere", p); }, "No such file"},
        {"a sparse file above the cap",
         [](const std::string& p) {
             // Growing an empty file gives it a size without writing its data: 64 MiB and one
             // byte, 67108865 in all, the smallest size that must be refused.
             std::ofstream(p).close();
             fs::resize_file(p, engine::Files::kMaxReadBytes + 1);
         },
         "larger than 64 MiB"},
        {"a link to a regular file", [this](const std::string& p) {
             std::ofstream(path("real")) << "whole";
             fs::create_symlink(path("real"), p);
         }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string p = path("save");
        // Removes a link itself and not what it points to, so /dev/zero and "real" are left alone.
        fs::remove_all(p);
        c.make(p);
        auto text = files_.readFile(p);
        if (c.error) {
            EXPECT_FALSE(text);
            EXPECT_NE(files_.error().find(c.error), std::string::npos) << files_.error();
        } else {
            EXPECT_EQ(text, "whole");
        }
        // The loop and the link to nothing count as present too, although a check that follows
        // links would find no file there.
        EXPECT_TRUE(files_.present(p)) << "there, whatever it is";
        fs::remove_all(p);
    }
    EXPECT_FALSE(files_.present(path("save")));
}

TEST_F(FileReadLimits, StaleTemporariesOfAtomicWritesAreRemovedAndNothingElse) {
    // A temporary's name ends in ".tmp-" and exactly six letters or digits.
    const std::vector<std::string> stale = {"PlayerData.json.tmp-Ab12Cd", "defaults.tmp-000000"};
    // Near misses in turn: five characters, a "!" among six, seven characters, no dot before
    // "tmp", and an ordinary save.
    const std::vector<std::string> kept = {"notes.tmp-12345", "notes.tmp-abc!ef", "x.tmp-1234567", "tmp-ABCDEF",
                                           "PlayerData.json"};
    for (const auto& n : stale) std::ofstream(path(n)) << "half";
    for (const auto& n : kept) std::ofstream(path(n)) << "mine";
    // The folder and the link have fitting names but are no regular files, so the clean-up must
    // pass them by.
    fs::create_directory(path("folder.tmp-ABCDEF"));
    fs::create_symlink("PlayerData.json", path("link.tmp-ABCDEF"));
    // A temporary that an atomic write leaves when it is cut short, as a kill would.
    files_.failNextWriteBeforeRename();
    EXPECT_FALSE(files_.writeFileAtomic(path("RaredavInventory.json"), "[]"));

    auto removed = files_.removeStaleTemporaries(dir_.string());
    // The two stale files made by hand and the one left by the failed write.
    EXPECT_EQ(removed.size(), 3u);
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(path(n))) << n;
    for (const auto& n : kept) EXPECT_TRUE(fs::exists(path(n))) << n;
    EXPECT_TRUE(fs::is_directory(path("folder.tmp-ABCDEF")));
    EXPECT_TRUE(fs::is_symlink(path("link.tmp-ABCDEF")));
    EXPECT_EQ(files_.listDirectory(dir_.string()).size(), kept.size() + 2) << "with the folder and the link";
}

TEST_F(FileReadLimits, AfterTheStopNoChangeReachesTheDisk) {
    ASSERT_TRUE(files_.writeFileAtomic(path("a"), "1"));
    // Allows one more change: writing "2" uses it up, and the write, rename and removal after it
    // are refused.
    files_.stopChangesAfter(1);
    EXPECT_TRUE(files_.writeFileAtomic(path("a"), "2"));
    EXPECT_FALSE(files_.writeFileAtomic(path("a"), "3"));
    EXPECT_FALSE(files_.renameFile(path("a"), path("b")));
    EXPECT_FALSE(files_.removeFile(path("a")));
    EXPECT_EQ(files_.readFile(path("a")), "2") << "reads go on";
    // The refused write stops before it makes its temporary, unlike the one cut short before its
    // rename.
    EXPECT_EQ(files_.listDirectory(dir_.string()), std::vector<std::string>{"a"}) << "no temporary either";
    // A negative count lifts the stop.
    files_.stopChangesAfter(-1);
    EXPECT_TRUE(files_.writeFileAtomic(path("a"), "4"));
}

}  // namespace
