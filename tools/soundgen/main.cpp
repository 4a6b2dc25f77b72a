// Writes every sound file the game names into a resource directory, each brought to
// its category's loudness:
//   soundgen [--report] <resource dir> [name ...]
// With names, only those are written (for listening to one while tuning it); --report
// prints each file's category and loudness before and after levelling.
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Encoders.h"
#include "tools/soundgen/Levels.h"

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Brings a sound to its level and writes it. An MP3 is decoded again and its level set
// once more from what the codec left: the codec drops detail it judges masked, which
// costs about half a decibel, and overshoots a little, which costs headroom.
std::optional<soundgen::LevelResult> writeLevelled(const std::string& path, soundgen::Buf& samples,
                                                   const soundgen::LevelRow& row) {
    if (samples.empty()) return std::nullopt;
    if (!endsWith(path, ".mp3")) {
        const auto level = soundgen::bringToLevel(samples, row, 0.1);
        return soundgen::writeWav(path, samples) ? std::optional(level) : std::nullopt;
    }
    const bool loop = soundgen::isLoop(row.category);
    auto level = soundgen::bringToLevel(samples, row, 0.6);
    soundgen::Bytes mp3 = soundgen::encodeMp3(samples, 64, loop);
    if (mp3.empty()) return std::nullopt;
    const double heard = soundgen::measuredLevel(soundgen::decodeMp3(mp3, samples.size()), row);
    if (std::isfinite(heard) && std::abs(heard - row.target) > 0.05) {
        soundgen::nudgeLevel(samples, row, row.target - heard, 0.6);
        mp3 = soundgen::encodeMp3(samples, 64, loop);
        level.after = soundgen::measuredLevel(soundgen::decodeMp3(mp3, samples.size()), row);
    }
    if (mp3.empty() || !soundgen::writeFileAtomically(path, mp3)) return std::nullopt;
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    const bool report = argc > 1 && std::string(argv[1]) == "--report";
    if (report) ++first;
    if (argc <= first) {
        std::fprintf(stderr, "usage: soundgen [--report] <resource dir> [name ...]\n");
        return 2;
    }
    const fs::path outDir = argv[first];
    auto recipes = soundgen::effectRecipes();
    for (auto& [k, v] : soundgen::musicRecipes()) recipes[k] = v;
    for (auto& [k, v] : soundgen::ambienceRecipes()) recipes[k] = v;

    std::set<std::string> wanted = soundgen::everySoundFile();
    if (argc > first + 1) {
        std::set<std::string> only;
        for (int i = first + 1; i < argc; ++i) only.insert(argv[i]);
        wanted = only;
    }
    std::vector<std::string> jobs(wanted.begin(), wanted.end());
    for (const auto& name : jobs) {
        if (!recipes.count(name)) {
            std::fprintf(stderr, "soundgen: no recipe for %s\n", name.c_str());
            return 1;
        }
        if (!soundgen::levelFor(name)) {
            std::fprintf(stderr, "soundgen: %s has no loudness category\n", name.c_str());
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
            soundgen::Buf samples = recipes.at(name)();
            const soundgen::LevelRow& row = *soundgen::levelFor(name);
            const std::string path = (outDir / name).string();
            const auto level = writeLevelled(path, samples, row);
            std::lock_guard<std::mutex> lock(logMutex);
            if (!level) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
                failed = true;
            } else if (report) {
                std::printf("%-28s %-10s %7.1f -> %6.1f LUFS  peak %5.1f dBFS\n", name.c_str(), row.name, level->before,
                            level->after, level->peakDb);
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
