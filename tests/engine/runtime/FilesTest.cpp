/*
 * Works the file layer against a real temporary directory: atomic writes, listing, renaming, name
 * checks, and the limits on what is read, cleaned up or changed. A write goes to a temporary
 * beside its target and is then renamed over it, so a failure in between leaves the old file whole
 * and a stray temporary behind. Several tests bring that failure about with a one-shot hook. Calls
 * report failure through their result and leave the reason in error(), which is read right after
 * the call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Files.h"

namespace {
namespace fs = std::filesystem;

// The documents directory is one level below the temporary one, so a name that climbed out of it
// would still land inside dir_, where a test can see it and TearDown deletes it.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-files-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir_ = t;
        files_.setDocumentsDir((dir_ / "docs").string());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string docsDir() const { return (dir_ / "docs").string(); }
    std::string docPath(const std::string& name) const { return (dir_ / "docs" / name).string(); }
    // Finds temporaries by ".tmp-" anywhere in the name, a looser match than the clean-up's, so a
    // leftover of another length would show as well.
    std::vector<std::string> tempFiles() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_ / "docs"))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path().string());
        return out;
    }
    fs::path dir_;
    engine::Files files_;
};

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    // SetUp made only the parent, so setting the documents directory is what created this one.
    EXPECT_TRUE(fs::is_directory(dir_ / "docs"));
    std::string p = files_.documentsPath("PlayerData.json");
    ASSERT_TRUE(files_.writeFileAtomic(p, "old"));
    ASSERT_TRUE(files_.writeFileAtomic(p, std::string(100000, 'x')));
    EXPECT_EQ(files_.readFile(p), std::string(100000, 'x'));
    EXPECT_TRUE(tempFiles().empty());
}

TEST_F(FilesTest, CrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    std::string p = files_.documentsPath("PlayerData.json");
    ASSERT_TRUE(files_.writeFileAtomic(p, "{\"Gold\":100}"));
    // Makes the next write stop after its temporary is complete and before the rename, the point
    // where a crash would matter most.
    files_.failNextWriteBeforeRename();
    EXPECT_FALSE(files_.writeFileAtomic(p, "{\"Gold\":999, \"half"));
    EXPECT_EQ(files_.readFile(p), "{\"Gold\":100}");
    // The new contents were written out completely to the temporary beside it.
    auto temps = tempFiles();
    // Asserted because the next line reads the first entry.
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(files_.readFile(temps[0]), "{\"Gold\":999, \"half");
    // The hook is one-shot: the next save goes through.
    EXPECT_TRUE(files_.writeFileAtomic(p, "{\"Gold\":5}"));
    EXPECT_EQ(files_.readFile(p), "{\"Gold\":5}");
}

TEST_F(FilesTest, FailuresAnswerFalseWithTheSystemsMessage) {
    std::string missing = files_.documentsPath("nope.json");
    EXPECT_FALSE(files_.readFile(missing).has_value());
    // Searched for within the message, since a failed read may say more than the system's words;
    // the removal below must give exactly those.
    EXPECT_NE(files_.error().find(std::strerror(ENOENT)), std::string::npos);
    EXPECT_FALSE(files_.removeFile(missing));
    EXPECT_EQ(files_.error(), std::strerror(ENOENT));
    // The write does not create missing parent directories.
    EXPECT_FALSE(files_.writeFileAtomic((dir_ / "no-such-dir" / "x.json").string(), "x"));
    EXPECT_FALSE(files_.error().empty());

    std::string p = files_.documentsPath("a.json");
    ASSERT_TRUE(files_.writeFileAtomic(p, "a"));
    EXPECT_TRUE(files_.exists(p));
    EXPECT_TRUE(files_.removeFile(p));
    EXPECT_FALSE(files_.exists(p));
}

TEST_F(FilesTest, ListsNamesSortedAndRenames) {
    // Written out of order to show the sorting, each file holding its own name, so the rename
    // below can be checked by contents.
    for (const char* n : {"b.json", "a.json", "c.txt"}) ASSERT_TRUE(files_.writeFileAtomic(files_.documentsPath(n), n));
    fs::create_directory(dir_ / "docs" / "maps");
    EXPECT_EQ(files_.listDirectory(files_.documentsDir()),
              (std::vector<std::string>{"a.json", "b.json", "c.txt", "maps"}));
    EXPECT_TRUE(files_.isDirectory(files_.documentsPath("maps")));
    EXPECT_FALSE(files_.isDirectory(files_.documentsPath("a.json")));
    EXPECT_TRUE(files_.renameFile(files_.documentsPath("c.txt"), files_.documentsPath("maps/c.txt")));
    EXPECT_EQ(files_.readFile(files_.documentsPath("maps/c.txt")), "c.txt");
    // A missing directory lists as empty, just as an empty one would; error() tells them apart.
    EXPECT_TRUE(files_.listDirectory((dir_ / "missing").string()).empty());
    EXPECT_FALSE(files_.error().empty());
}

TEST_F(FilesTest, NamesCannotLeaveTheirDirectory) {
    // An empty answer means refused. "maps/../../x" goes down one level and up two, so it ends
    // outside although it starts with a plain folder.
    for (const char* bad : {"../escape.json", "/etc/passwd", "maps/../../x", "", ".."})
        EXPECT_EQ(files_.documentsPath(bad), "") << bad;
    // The empty path is passed straight on, so a caller that does not check it gets a failed write
    // and no stray file.
    EXPECT_FALSE(files_.writeFileAtomic(files_.documentsPath("../escape.json"), "x"));
    EXPECT_FALSE(fs::exists(dir_ / "escape.json"));
    EXPECT_EQ(files_.documentsPath("maps/Camp.json"), (dir_ / "docs" / "maps" / "Camp.json").string());
    // Two dots inside a name are harmless; ".." counts when it is a whole part of the path.
    EXPECT_EQ(files_.resourcePath("GFX/Items/a..b.png").empty(), false);
}

// Only regular files, and only up to the size cap, so nothing in a save's place can
// block a start or eat all memory.
TEST_F(FilesTest, OnlyRegularFilesWithinTheCapAreRead) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* error;  // nothing: read whole
    };
    // Each case puts something else in the same place, and the reader has to judge it by what it
    // finds there, after following links: the link to a regular file is read, the link to a device
    // is not.
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        {"a link loop", [](const std::string& p) { fs::create_symlink(p, p); }, "Too many levels of symbolic links"},
        {"a link to nothing", [](const std::string& p) { fs::create_symlink("nowhere", p); }, "No such file"},
        {"a sparse file above the cap",
         [](const std::string& p) {
             // The file must exist before it can be resized. One byte over the cap tests the limit
             // itself, and as no data is written the case stays quick.
             std::ofstream(p).close();
             fs::resize_file(p, engine::Files::kMaxReadBytes + 1);
         },
         "larger than 64 MiB"},
        {"a link to a regular file", [this](const std::string& p) {
             std::ofstream(docPath("real")) << "whole";
             fs::create_symlink(docPath("real"), p);
         }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string p = docPath("save");
        // Clears what an earlier case may have left when a check ended it early; for a link, its
        // target stays.
        fs::remove_all(p);
        c.make(p);
        auto text = files_.readFile(p);
        if (c.error) {
            EXPECT_FALSE(text);
            EXPECT_NE(files_.error().find(c.error), std::string::npos) << files_.error();
        } else {
            EXPECT_EQ(text, "whole");
        }
        // Presence is about the name, not about whether it can be read, so even a broken link
        // counts.
        EXPECT_TRUE(files_.present(p)) << "there, whatever it is";
        fs::remove_all(p);
    }
    EXPECT_FALSE(files_.present(docPath("save")));
}

TEST_F(FilesTest, StaleTemporariesOfAtomicWritesAreRemovedAndNothingElse) {
    // Both end in ".tmp-" and six letters or digits; what comes before does not matter.
    const std::vector<std::string> stale = {"PlayerData.json.tmp-Ab12Cd", "defaults.tmp-000000"};
    // Each breaks the pattern in one way, by length, by a character or by the missing dot, except
    // the last, a plain save.
    const std::vector<std::string> kept = {"notes.tmp-12345", "notes.tmp-abc!ef", "x.tmp-1234567", "tmp-ABCDEF",
                                           "PlayerData.json"};
    for (const auto& n : stale) std::ofstream(docPath(n)) << "half";
    for (const auto& n : kept) std::ofstream(docPath(n)) << "mine";
    // The names fit, but a folder and a link are not what an atomic write leaves, so they stay.
    fs::create_directory(docPath("folder.tmp-ABCDEF"));
    fs::create_symlink("PlayerData.json", docPath("link.tmp-ABCDEF"));
    // A temporary that an atomic write leaves when it is cut short, as a kill would.
    files_.failNextWriteBeforeRename();
    EXPECT_FALSE(files_.writeFileAtomic(docPath("RaredavInventory.json"), "[]"));

    auto removed = files_.removeStaleTemporaries(docsDir());
    // Two made above and one from the interrupted write, whose random ending the test cannot know,
    // hence a count and no name.
    EXPECT_EQ(removed.size(), 3u);
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(docPath(n))) << n;
    for (const auto& n : kept) EXPECT_TRUE(fs::exists(docPath(n))) << n;
    EXPECT_TRUE(fs::is_directory(docPath("folder.tmp-ABCDEF")));
    EXPECT_TRUE(fs::is_symlink(docPath("link.tmp-ABCDEF")));
    // Five kept files, the folder and the link make seven, so nothing else was removed or left
    // over.
    EXPECT_EQ(files_.listDirectory(docsDir()).size(), kept.size() + 2) << "with the folder and the link";
}

TEST_F(FilesTest, AfterTheStopNoChangeReachesTheDisk) {
    ASSERT_TRUE(files_.writeFileAtomic(docPath("a"), "1"));
    // The count is of changes still allowed: "2" is written, and from "3" on the disk stays as it
    // is.
    files_.stopChangesAfter(1);
    EXPECT_TRUE(files_.writeFileAtomic(docPath("a"), "2"));
    EXPECT_FALSE(files_.writeFileAtomic(docPath("a"), "3"));
    // Renaming and removing fall under the same stop as writing, so "a" is still there to be read.
    EXPECT_FALSE(files_.renameFile(docPath("a"), docPath("b")));
    EXPECT_FALSE(files_.removeFile(docPath("a")));
    EXPECT_EQ(files_.readFile(docPath("a")), "2") << "reads go on";
    EXPECT_EQ(files_.listDirectory(docsDir()), std::vector<std::string>{"a"}) << "no temporary either";
    // A negative count ends the stop, and writing works again with the same object.
    files_.stopChangesAfter(-1);
    EXPECT_TRUE(files_.writeFileAtomic(docPath("a"), "4"));
}

}  // namespace
