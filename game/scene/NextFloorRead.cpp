/*
 * Reads and decodes the next floor's map ahead of time on another thread, and frees old maps the
 * same way, so neither holds up a frame. A single read is pending at a time: startNextFloorRead
 * replaces it, and takeNextFloorRead collects it if the world's map name still matches. The worker
 * touches nothing shared and passes its result, log text included, back through the future.
 */
#include "game/scene/NextFloorRead.h"

#include <chrono>
#include <future>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/JsonText.h"
#include "game/core/SaveFiles.h"

namespace game {
namespace {

// What a read found; the lines to log are logged on the game's own thread.
struct MapRead {
    // Empty when the file could not be read or parsed, with failure saying why. Text that parses
    // but is not an object fills this and leaves typed empty.
    std::optional<nlohmann::json> map;
    std::optional<MapFile> typed;
    RepairNotes notes;
    std::string failure;
};

// The reading and decoding loadMap and the floor's build do, with nothing
// shared: safe off the game's thread.
MapRead readMap(const std::string& path) {
    MapRead r;
    std::string error;
    std::optional<std::string> text = engine::readRegularFile(path, error);
    if (!text) {
        r.failure = path + " cannot be read: " + error;
        return r;
    }
    std::string why;
    r.map = parseJsonText(*text, why, nullptr);
    if (!r.map) r.failure = path + " " + why;
    else if (r.map->is_object()) r.typed = mapFromJson(*r.map, r.notes);
    return r;
}

template <class F>
auto offFrame(F&& work) {
#ifdef __EMSCRIPTEN__
    using Result = decltype(work());
    // On this platform the work runs inside the call, and the caller gets a future that is already
    // ready.
    std::promise<Result> now;
    if constexpr (std::is_void_v<Result>) {
        work();
        now.set_value();
    } else {
        now.set_value(work());
    }
    return now.get_future();
#else
    // The explicit policy forces a real thread; a deferred task would never report ready to the
    // zero wait in letGo.
    return std::async(std::launch::async, std::forward<F>(work));
#endif
}

struct Pending {
    std::string fileName;
    std::future<MapRead> read;
};

std::optional<Pending>& pending() {
    static std::optional<Pending> p;
    return p;
}

// The futures are kept because destroying one made by std::async waits for its task, which would
// stall the frame.
std::vector<std::future<void>>& freeing() {
    static std::vector<std::future<void>> f;
    return f;
}

void forgetRead() {
    if (pending() && pending()->read.valid()) pending()->read.wait();
    pending().reset();
}

// A game reset waits for all work in flight, so none of it runs on into the next state.
const GameStateReset kReset([] {
    forgetRead();
    for (auto& f : freeing()) f.wait();
    freeing().clear();
});

}  // namespace

void startNextFloorRead(const std::string& fileName, const std::string& path) {
    forgetRead();
    Pending p;
    p.fileName = fileName;
    // The path is captured by value, as the read outlives this call.
    p.read = offFrame([path] { return readMap(path); });
    pending() = std::move(p);
}

std::optional<MapFile> takeNextFloorRead(WorldStateRecord& world) {
    if (!pending()) return std::nullopt;
    if (pending()->fileName != world.WorldMapName) {
        forgetRead();
        return std::nullopt;
    }
    // Waits here if the read is not finished yet.
    MapRead r = pending()->read.get();
    pending().reset();
    if (!r.failure.empty()) engine::Log::line(r.failure);
    logRepairs(world.WorldMapName, r.notes);
    // After a failed read the world gets a null map, not the previous floor's.
    world.WorldMap = r.map ? std::move(*r.map) : nlohmann::json();
    return std::move(r.typed);
}

namespace {

template <class T>
void letGo(T&& held) {
    // Those done are dropped; the rest are waited for only by a reset.
    auto& f = freeing();
    std::erase_if(f, [](const std::future<void>& x) { return x.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // Assigning an empty value inside the task makes the old contents die there, and not whenever
    // the task object is destroyed.
    f.push_back(offFrame([old = std::move(held)]() mutable { old = T(); }));
}

}  // namespace

void letGoOffFrame(nlohmann::json&& map) { letGo(std::move(map)); }

void letGoOffFrame(MapFile&& map) { letGo(std::move(map)); }

}  // namespace game
