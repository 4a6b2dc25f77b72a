// A floor far past the ten thousand entries a save's list may hold, played by
// the real executable: it is built whole, and within a phone's memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/map/MapFile.h"
#include "game/map/MapPainting.h"

namespace {

namespace fs = std::filesystem;

struct MeasuredRun {
    int status = -1;
    long peakKiB = 0;  // the game's own peak resident memory
};

// The game as the only child (no shell between), so its peak resident memory is
// its own and not the largest of every run this test process made.
MeasuredRun runMeasured(const std::vector<std::string>& args, const fs::path& log) {
    MeasuredRun r;
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (FILE* out = std::freopen(log.c_str(), "w", stdout)) ::dup2(::fileno(out), 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(DC_GAME_EXE));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(DC_GAME_EXE, argv.data());
        ::_exit(127);
    }
    int st = 0;
    rusage ru{};
    if (::wait4(pid, &st, 0, &ru) != pid) return r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.peakKiB = ru.ru_maxrss;
    return r;
}

class LargeFloorRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-large-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
        fs::create_directories(dir / "res");
        fs::create_directories(dir / "docs");
        for (const auto& e : fs::directory_iterator(DC_DEFAULT_RESOURCE_DIR))
            fs::create_symlink(e.path(), dir / "res" / e.path().filename());
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
};

TEST_F(LargeFloorRun, A200By200FloorBuildsEveryTileWithinAQuarterGigabyte) {
    using namespace game;
    constexpr int kSide = 200;
    MapFile m = newMap("map_a1_25");
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            m.Layer1.push_back(paintedTile(1 + (r + c) % 4, 100 + 31 * c, 100 + 31 * r, MapLayer::Layer1, 1,
                                           "tile_" + std::to_string(r * kSide + c + 1)));
    m.Layer1[kSide * kSide / 2 + kSide / 2].PlayerStart = true;
    fs::remove(dir / "res" / "map_a1_25.json");
    std::ofstream(dir / "res" / "map_a1_25.json") << toJson(m).dump();

    const MeasuredRun r = runMeasured({"--headless", "--documents", (dir / "docs").string(), "--resources",
                                       (dir / "res").string(), "--seed", "5", "--frames", "30", "--map", "map_a1_25",
                                       "--dump", "30:" + (dir / "f30.json").string()},
                                      dir / "out.txt");
    ASSERT_EQ(r.status, 0) << read(dir / "out.txt");
    const nlohmann::json d = nlohmann::json::parse(read(dir / "f30.json"), nullptr, false);
    ASSERT_EQ(d["map"], "map_a1_25.json") << read(dir / "out.txt");
    EXPECT_GE(d["layers"]["WorldTiles"].get<int>(), kSide * kSide) << "every first-layer tile is built";
    EXPECT_EQ(read(dir / "out.txt").find("entries; kept the first"), std::string::npos);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory says nothing of the game's own
    EXPECT_LT(r.peakKiB, 250 * 1024) << "peak resident memory, KiB";
#endif
}

}  // namespace
