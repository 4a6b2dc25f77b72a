#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"

namespace {
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-files-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir_ = t;
        files_.setDocumentsDir((dir_ / "docs").string());
    }
    void TearDown() override { fs::remove_all(dir_); }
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
    files_.failNextWriteBeforeRename();
    EXPECT_FALSE(files_.writeFileAtomic(p, "{\"Gold\":999, \"half"));
    EXPECT_EQ(files_.readFile(p), "{\"Gold\":100}");
    // The new contents were written out completely to the temporary beside it.
    auto temps = tempFiles();
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(files_.readFile(temps[0]), "{\"Gold\":999, \"half");
    // The hook is one-shot: the next save goes through.
    EXPECT_TRUE(files_.writeFileAtomic(p, "{\"Gold\":5}"));
    EXPECT_EQ(files_.readFile(p), "{\"Gold\":5}");
}

TEST_F(FilesTest, FailuresAnswerFalseWithTheSystemsMessage) {
    std::string missing = files_.documentsPath("nope.json");
    EXPECT_FALSE(files_.readFile(missing).has_value());
    EXPECT_NE(files_.error().find(std::strerror(ENOENT)), std::string::npos);
    EXPECT_FALSE(files_.removeFile(missing));
    EXPECT_EQ(files_.error(), std::strerror(ENOENT));
    EXPECT_FALSE(files_.writeFileAtomic((dir_ / "no-such-dir" / "x.json").string(), "x"));
    EXPECT_FALSE(files_.error().empty());

    std::string p = files_.documentsPath("a.json");
    ASSERT_TRUE(files_.writeFileAtomic(p, "a"));
    EXPECT_TRUE(files_.exists(p));
    EXPECT_TRUE(files_.removeFile(p));
    EXPECT_FALSE(files_.exists(p));
}

TEST_F(FilesTest, ListsNamesSortedAndRenames) {
    for (const char* n : {"b.json", "a.json", "c.txt"}) ASSERT_TRUE(files_.writeFileAtomic(files_.documentsPath(n), n));
    fs::create_directory(dir_ / "docs" / "maps");
    EXPECT_EQ(files_.listDirectory(files_.documentsDir()),
              (std::vector<std::string>{"a.json", "b.json", "c.txt", "maps"}));
    EXPECT_TRUE(files_.isDirectory(files_.documentsPath("maps")));
    EXPECT_FALSE(files_.isDirectory(files_.documentsPath("a.json")));
    EXPECT_TRUE(files_.renameFile(files_.documentsPath("c.txt"), files_.documentsPath("maps/c.txt")));
    EXPECT_EQ(files_.readFile(files_.documentsPath("maps/c.txt")), "c.txt");
    EXPECT_TRUE(files_.listDirectory((dir_ / "missing").string()).empty());
    EXPECT_FALSE(files_.error().empty());
}

TEST_F(FilesTest, NamesCannotLeaveTheirDirectory) {
    for (const char* bad : {"../escape.json", "/etc/passwd", "maps/../../x", "", ".."})
        EXPECT_EQ(files_.documentsPath(bad), "") << bad;
    EXPECT_FALSE(files_.writeFileAtomic(files_.documentsPath("../escape.json"), "x"));
    EXPECT_FALSE(fs::exists(dir_ / "escape.json"));
    EXPECT_EQ(files_.documentsPath("maps/Camp.json"), (dir_ / "docs" / "maps" / "Camp.json").string());
    EXPECT_EQ(files_.resourcePath("GFX/Items/a..b.png").empty(), false);
}

}  // namespace
