/*
 * Turns decoded map documents into typed maps and back, logging what had to be mended on the way
 * in. Loading and the editor's documents share mapFromDocument, while the chest write-back edits
 * the JSON directly and leaves saving to its caller.
 */
#include "game/map/MapStorage.h"

#include "engine/core/Log.h"
#include "game/core/SaveFiles.h"

namespace game {

std::optional<MapFile> loadMapFile(const std::string& fileName) { return mapFromDocument(loadMap(fileName), fileName); }

std::optional<MapFile> mapFromDocument(const std::optional<nlohmann::json>& j, const std::string& fileName) {
    // No log line here, unlike for a document that is not an object.
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        engine::Log::line(fileName + " is not a map record");
        return std::nullopt;
    }
    RepairNotes notes;
    MapFile map = mapFromJson(*j, notes);
    logRepairs(fileName, notes);
    return map;
}

bool saveMapFile(const MapFile& map, const std::string& fileName) {
    return saveMap(toJson(map), fileName);
}

bool markChestLooted(nlohmann::json& map, const std::string& name) {
    if (!map.is_object()) return false;
    auto layer = map.find("PhysicsLayer");
    if (layer == map.end() || !layer->is_array()) return false;
    // Searched from the back, so of two markers with the same name the later one is changed.
    for (auto it = layer->rbegin(); it != layer->rend(); ++it) {
        if (!it->is_object()) continue;
        auto n = it->find("Name");
        // A Name that is not a string compares unequal and is passed over.
        if (n == it->end() || *n != name) continue;
        (*it)["Looted"] = true;
        return true;
    }
    return false;
}

}  // namespace game
