/*
 * Runs the built game headless as a separate process and checks its command-line contract: exit
 * status, log text and the screenshots it writes. Status 0 means the run finished, 2 that the
 * arguments or the touch script could not be used, and 1 that an asked screenshot was not saved. A
 * malformed line inside a readable script is only logged and skipped. Each test works in its own
 * temp folder, and the fixture keeps the latest run's result so that a failed check can print its
 * output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/GameRun.h"

namespace {
namespace fs = std::filesystem;

// Width and height from a PNG's IHDR chunk; 0, 0 when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 24 bytes fails the read and is caught by !in.
    if (!in || !std::equal(sig, sig + 8, h) || std::string(h + 12, h + 16) != std::string("IHDR")) return {0, 0};
    // PNG integers are big-endian: 960 is stored as 00 00 03 C0, and 3 * 256 + 192 gives it back.
    // The bytes must be unsigned, or C0 would turn negative.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-app-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir_ = t;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Runs the game with the arguments; answers its exit status (-1 if it did not exit).
    int run(const std::string& args) {
        // Replaces the previous result, so output() speaks of the latest run only.
        last_ = dctest::runGame(args);
        return last_.status;
    }
    const std::string& output() const { return last_.output; }
    dctest::GameRun last_;
    // Unlike a ready argument, this path is bare; callers put the quotes around it.
    std::string d(const std::string& name) { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(HeadlessRun, RunsTheScriptAndSavesTheAskedFrames) {
    {
        std::ofstream s(dir_ / "touches.txt");
        // Three good lines, then a malformed fourth; script lines are counted from 1 in the log.
        s << "5 began 0 240 160\n6 moved 0 250 165\n7 ended 0 250 165\nnot a touch\n";
    }
    int rc = run("--headless --frames 30 --documents '" + d("docs") + "' --seed 7 --date 2026-03-10T12:00:00" +
                 " --input '" + d("touches.txt") + "' --screenshot 10:'" + d("f10.png") + "' --screenshot 30:'" +
                 d("f30.png") + "'");
    EXPECT_EQ(rc, 0) << output();
    // The test never makes this folder, so the game must have.
    EXPECT_TRUE(fs::is_directory(dir_ / "docs"));
    EXPECT_EQ(pngSize(dir_ / "f10.png"), (std::pair<int, int>{960, 540})) << output();
    EXPECT_EQ(pngSize(dir_ / "f30.png"), (std::pair<int, int>{960, 540}));
    EXPECT_NE(output().find("input script line 4 skipped"), std::string::npos) << output();
}

TEST_F(HeadlessRun, CoordinatesBeyondTheFloatRangeAreRefusedByLine) {
    {
        std::ofstream s(dir_ / "touches.txt");
        // The largest float is about 3.4028e38, so 3.5e38 falls just outside and 3.4e38 just
        // inside. 1e308 still fits a double, which catches a check made only at that width.
        s << "5 began 0 1e39 160\n"              // 1
          << "5 moved 0 240 -1e39\n"             // 2
          << "5 moved 0 3.5e38 1\n"              // 3
          << "5 moved 0 1e308 1e308\n"           // 4
          << "5 moved 0 3.4e38 -3.4e38\n"        // 5: the largest floats are fine
          << "6 moved 0 1e-50 240\n"             // 6: too small is merely 0
          << "7 ended 0 240 160\n";              // 7
    }
    int rc = run("--headless --frames 10 --documents '" + d("docs") + "' --input '" + d("touches.txt") + "'");
    EXPECT_EQ(rc, 0) << output();
    for (int line : {1, 2, 3, 4})
        EXPECT_NE(output().find("input script line " + std::to_string(line) + " skipped"), std::string::npos) << line;
    for (int line : {5, 6, 7})
        EXPECT_EQ(output().find("input script line " + std::to_string(line) + " skipped"), std::string::npos) << line;
}

TEST_F(HeadlessRun, BadArgumentsExitWithTwo) {
    // In order: an unknown option, no frame count, a count that is no number, a screenshot without
    // its frame, and an unreadable date.
    const char* bad[] = {
        "--headless --frames 10 --bogus",
        "--headless",
        "--headless --frames many",
        "--headless --frames 10 --screenshot later.png",
        "--headless --frames 10 --date tomorrow",
    };
    for (const char* args : bad) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_NE(output().find("usage:"), std::string::npos) << args;
    }
    // So does a touch script that cannot be read.
    EXPECT_EQ(run("--headless --frames 10 --documents '" + d("docs") + "' --input '" + d("missing.txt") + "'"), 2);
}

TEST_F(HeadlessRun, AScreenshotThatCannotBeSavedFailsTheRun) {
    // The folder no/dir does not exist, so the write itself fails.
    EXPECT_EQ(run("--headless --frames 5 --documents '" + d("docs") + "' --screenshot 3:'" + d("no/dir/x.png") + "'"),
              1);
    // Frame 9 is never reached in a run of 5, and that counts as a failure too.
    EXPECT_EQ(run("--headless --frames 5 --documents '" + d("docs") + "' --screenshot 9:'" + d("x.png") + "'"), 1);
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

}  // namespace
