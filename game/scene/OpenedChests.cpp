/*
 * Keeps the opened one-time chests as a JSON object of marker lists keyed by map name. Nothing is
 * cached: a lookup reads the file anew, and recording reads the whole table, changes one list and
 * writes it all back.
 */
#include "game/scene/OpenedChests.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/SaveFiles.h"

namespace game {
namespace {

// The record as saved; `damaged` tells a file that is there but cannot be used.
nlohmann::json readRecord(bool* damaged = nullptr) {
    auto& files = engine::Engine::get().files();
    // Asked apart from the load, so a missing file passes silently while one that is there but
    // yields no object is logged.
    const bool present = files.exists(files.documentsPath(kOpenedChestsFile));
    auto j = loadTable(kOpenedChestsFile);
    if (j && j->is_object()) return *j;
    if (present) {
        engine::Log::line(std::string(kOpenedChestsFile) + " is not a record of maps");
        if (damaged) *damaged = true;
    }
    return nlohmann::json::object();
}

}  // namespace

std::set<std::string> OpenedChestsOf(const std::string& mapName) {
    std::set<std::string> out;
    const nlohmann::json record = readRecord();
    auto it = record.find(mapName);
    if (it == record.end() || !it->is_array()) return out;
    for (const auto& n : *it)
        if (n.is_string()) out.insert(n.get<std::string>());
    return out;
}

bool RecordOpenedChest(const std::string& mapName, const std::string& markerName) {
    bool damaged = false;
    nlohmann::json record = readRecord(&damaged);
    // What is left of a damaged record is kept, never written over.
    if (damaged) keepBeside(kOpenedChestsFile, ".damaged");
    // A new map name gives null here, which the next line turns into an empty list.
    nlohmann::json& list = record[mapName];
    if (!list.is_array()) list = nlohmann::json::array();
    for (const auto& n : list)
        if (n == markerName) return true;
    list.push_back(markerName);
    const bool ok = saveTable(record, kOpenedChestsFile);
    if (!ok) engine::Log::line("the opened chest " + markerName + " of " + mapName + " could not be recorded");
    return ok;
}

}  // namespace game
