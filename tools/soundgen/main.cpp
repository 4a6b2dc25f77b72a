// Writes every sound file the game names into a resource directory:
//   soundgen <resource dir> [name ...]
// With names, only those are written (for listening to one while tuning it).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/core/sound/SoundFiles.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Encoders.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> everyName() {
    std::set<std::string> names;
    for (const auto& row : game::kSoundTableRows) names.insert(row.file);
    for (const auto& row : game::kSystemSoundRows) names.insert(row.file);
    for (const char* f : game::kSceneSoundFiles) names.insert(f);
    return names;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen <resource dir> [name ...]\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    auto recipes = soundgen::effectRecipes();
    for (auto& [k, v] : soundgen::musicRecipes()) recipes[k] = v;

    std::set<std::string> wanted = everyName();
    if (argc > 2) {
        std::set<std::string> only;
        for (int i = 2; i < argc; ++i) only.insert(argv[i]);
        wanted = only;
    }
    std::vector<std::string> jobs(wanted.begin(), wanted.end());
    for (const auto& name : jobs) {
        if (!recipes.count(name)) {
            std::fprintf(stderr, "soundgen: no recipe for %s\n", name.c_str());
            return 1;
        }
        if (!endsWith(name, ".wav") && !endsWith(name, ".mp3")) {
            std::fprintf(stderr, "soundgen: cannot write the format of %s\n", name.c_str());
            return 1;
        }
    }
    std::error_code ec;
    fs::create_directories(outDir / "SFX", ec);
    fs::create_directories(outDir / "BGM", ec);

    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex logMutex;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const std::string& name = jobs[i];
            const soundgen::Buf samples = recipes.at(name)();
            const std::string path = (outDir / name).string();
            const bool ok = endsWith(name, ".mp3") ? soundgen::writeMp3(path, samples, 64) : soundgen::writeWav(path, samples);
            if (!ok || samples.empty()) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
                failed = true;
            }
        }
    };
    const unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soundgen: %zu files in %.1f s\n", jobs.size(), secs);
    return failed ? 1 : 0;
}
