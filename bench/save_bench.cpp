#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"

namespace {
namespace fs = std::filesystem;

// A bare engine over a documents folder of its own, for the save helpers.
struct SaveFolder {
    fs::path dir = fs::temp_directory_path() / "dc-bench-saves";
    std::unique_ptr<engine::Engine> eng;
    SaveFolder() {
        fs::remove_all(dir);
        engine::Log::setEchoToStderr(false);
        engine::EngineOptions o;
        o.headless = true;
        o.documentsDir = dir.string();
        eng = std::make_unique<engine::Engine>(o);
    }
    ~SaveFolder() {
        eng.reset();
        fs::remove_all(dir);
    }
};

// A hero far along: a full bag of equipment and a large stash.
game::PlayerDataRecord busyHero(int items) {
    game::PlayerDataRecord p = game::FirstRunPlayerData();
    const auto stock = game::StandardStock();
    for (int i = 0; i < items; ++i) {
        p.Inventory.push_back(game::Copy(stock[static_cast<std::size_t>(i) % stock.size()]));
        p.Stash.push_back(game::Copy(stock[static_cast<std::size_t>(i + 5) % stock.size()]));
    }
    return p;
}

// Loading the hero at start-up, field checks and mends included.
void BM_LoadPlayerData(benchmark::State& state) {
    SaveFolder f;
    game::saveTable(busyHero(static_cast<int>(state.range(0))), "PlayerData.json");
    for (auto _ : state) {
        engine::Log::clear();
        benchmark::DoNotOptimize(game::loadPlayerData());
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(f.dir / "PlayerData.json"));
}
BENCHMARK(BM_LoadPlayerData)->Arg(15)->Arg(300)->Unit(benchmark::kMillisecond);

// A file past the size cap costs a look at its size, not a read.
void BM_RefuseFilePastTheCap(benchmark::State& state) {
    SaveFolder f;
    const std::string p = (f.dir / "PlayerData.json").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(p).close();
        fs::resize_file(p, engine::Files::kMaxReadBytes + 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(game::loadPlayerData());  // refused, kept aside
        state.PauseTiming();
        for (const auto& e : fs::directory_iterator(f.dir)) fs::remove_all(e.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefuseFilePastTheCap)->Unit(benchmark::kMicrosecond);

// The largest file still read: a legal hero holding one text just under the cap.
void BM_LoadFileAtTheCap(benchmark::State& state) {
    SaveFolder f;
    std::string text = game::toJson(game::FirstRunPlayerData()).dump();
    text.insert(1, "\"Unknown\":\"" + std::string(engine::Files::kMaxReadBytes - text.size() - 16, 'x') + "\",");
    std::ofstream(f.dir / "PlayerData.json", std::ios::binary) << text;
    for (auto _ : state) benchmark::DoNotOptimize(game::loadPlayerData());
}
BENCHMARK(BM_LoadFileAtTheCap)->Unit(benchmark::kMillisecond)->Iterations(3);

// A legal file under the cap that no play could write: a million tiny entries.
// Only the first kMaxListEntries become records.
void BM_LoadMillionEntryInventory(benchmark::State& state) {
    SaveFolder f;
    nlohmann::json j = game::toJson(game::FirstRunPlayerData());
    j["Inventory"] = nlohmann::json::array();
    for (int i = 0; i < 1000000; ++i) j["Inventory"].push_back({{"Name", "P"}});
    std::ofstream(f.dir / "PlayerData.json", std::ios::binary) << j.dump();
    for (auto _ : state) {
        engine::Log::clear();
        benchmark::DoNotOptimize(game::loadPlayerData());
    }
}
BENCHMARK(BM_LoadMillionEntryInventory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
