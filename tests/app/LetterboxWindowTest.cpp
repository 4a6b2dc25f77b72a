// The letterbox in a real window: the game runs on an X display of its own
// (Xvfb), its window is resized to shapes wider, narrower and much wider than
// the screen, and each shape's picture is taken from the display (ImageMagick's
// import): the 480 x 320 screen scaled by the largest factor that fits, centred,
// and every pixel around it black. Skipped, with the reason, only when no X
// server can be started; the tools missing beside a server is a failure.
// DC_LETTERBOX_SHOTS=DIR keeps the pictures as PNGs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RunFolder.h"

namespace {

namespace fs = std::filesystem;

// A child started with execvp; answers its pid (-1 when fork failed).
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An X server of its own on a free display, gone with the object.
struct XServer {
    pid_t pid = -1;
    std::string display;  // ":N", empty when none started
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "2000x1400x24", "-nolisten", "tcp"},
                    {}, fds[1]);
        close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char c;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    ~XServer() { stop(pid); }
};

std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// A binary PPM (P6, 8 bits) as import writes it.
Picture readPpm(const fs::path& file) {
    Picture pic;
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> pic.width >> pic.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || pic.width <= 0 || pic.height <= 0) return {};
    pic.rgb.resize(static_cast<std::size_t>(pic.width) * pic.height * 3);
    in.read(reinterpret_cast<char*>(pic.rgb.data()), static_cast<std::streamsize>(pic.rgb.size()));
    if (!in) return {};
    return pic;
}

class LetterboxWindow : public dctest::RunFolderTest {};

TEST_F(LetterboxWindow, AtEveryWindowShapeTheScreenIsWholeCentredAndTheBarsBlack) {
    XServer x;
    if (x.display.empty()) GTEST_SKIP() << "no X server could be started (Xvfb is needed for this test)";
    for (const char* tool : {"xdotool", "import"})
        ASSERT_FALSE(run(std::string("command -v ") + tool).empty()) << tool << " is not installed";
    const std::string env = "DISPLAY=" + x.display + " ";

    // A first run writes the saves; the tower floor's world reaches far past the screen on every side.
    const std::string docs = (dir / "docs").string();
    ASSERT_EQ(std::system(("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" DC_GAME_EXE "' --headless --frames 1 "
                           "--documents '" + docs + "' >/dev/null 2>&1").c_str()),
              0);
    settle();
    const pid_t game = spawn({DC_GAME_EXE, "--documents", docs, "--frames", "7200", "--map", "map_a1_2"},
                             {"DISPLAY=" + x.display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(game, 0);
    struct Stop {
        pid_t pid;
        ~Stop() { stop(pid); }
    } stopGame{game};

    std::string window = run(env + "timeout 30 xdotool search --sync --onlyvisible --name 'Dungeon Camp' | head -n 1");
    while (!window.empty() && (window.back() == '\n' || window.back() == '\r')) window.pop_back();
    ASSERT_FALSE(window.empty()) << "the game's window never showed";
    std::this_thread::sleep_for(std::chrono::seconds(2));  // past the floor's fade-in

    const char* keep = std::getenv("DC_LETTERBOX_SHOTS");
    struct Shape {
        int w, h;
    };
    for (const Shape s : {Shape{960, 540}, Shape{800, 600}, Shape{400, 700}, Shape{1200, 300}}) {
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
        SCOPED_TRACE(name);
        run(env + "xdotool windowsize " + window + " " + std::to_string(s.w) + " " + std::to_string(s.h));
        // The game draws at the new size from its next frame; give it a few.
        Picture pic;
        const fs::path shot = dir / (name + ".ppm");
        std::string said;
        for (int tries = 0; tries < 20 && (pic.width != s.w || pic.height != s.h); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            said = run(env + "import -window " + window + " -depth 8 ppm:'" + shot.string() + "' 2>&1");
            pic = readPpm(shot);
        }
        ASSERT_EQ(pic.width, s.w) << said;
        ASSERT_EQ(pic.height, s.h);
        if (keep) run(env + "import -window " + window + " png:'" + (fs::path(keep) / (name + ".png")).string() + "'");

        const float scale = std::min(s.w / 480.f, s.h / 320.f);
        const float left = (s.w - 480 * scale) / 2, top = (s.h - 320 * scale) / 2;
        const int x0 = static_cast<int>(std::floor(left + 1e-3f)), y0 = static_cast<int>(std::floor(top + 1e-3f));
        const int x1 = static_cast<int>(std::ceil(left + 480 * scale - 1e-3f));
        const int y1 = static_cast<int>(std::ceil(top + 320 * scale - 1e-3f));
        long barPixels = 0, litInBars = 0, litOnScreen = 0;
        // Lit pixels along each edge of the screen, just inside: the screen reaches its edges.
        long edge[4] = {0, 0, 0, 0};
        for (int y = 0; y < s.h; ++y)
            for (int xx = 0; xx < s.w; ++xx) {
                const unsigned char* p = pic.at(xx, y);
                const bool lit = p[0] + p[1] + p[2] > 0;
                if (xx < x0 || xx >= x1 || y < y0 || y >= y1) {
                    ++barPixels;
                    if (lit) ++litInBars;
                    continue;
                }
                if (!lit) continue;
                ++litOnScreen;
                if (xx < x0 + 3) ++edge[0];
                if (xx >= x1 - 3) ++edge[1];
                if (y < y0 + 3) ++edge[2];
                if (y >= y1 - 3) ++edge[3];
            }
        EXPECT_EQ(litInBars, 0) << "of " << barPixels << " pixels in the bars";
        EXPECT_GT(litOnScreen, static_cast<long>((x1 - x0) * (y1 - y0)) / 2);
        for (int e = 0; e < 4; ++e) EXPECT_GT(edge[e], 0) << "edge " << e << " of the screen shows nothing";
    }
}

}  // namespace
