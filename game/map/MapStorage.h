#pragma once
// Map files among the resources, read and written through loadMap and saveMap.
//
//   std::optional<MapFile> map = loadMapFile("map_a1_3.json");   // repairs logged
//   if (!map) ...                                                // missing, unreadable, not a map
//   nlohmann::json played = *loadMap("map_a1_3.json");
//   if (markChestLooted(played, "marker_12")) saveMap(played, "map_a1_3.json");
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/map/MapFile.h"

namespace game {

// The typed map of a resource file; nothing when the file cannot be read, is not
// JSON or is not a JSON object. Whatever the reader mended is logged, one line per
// note, prefixed with the file's name.
std::optional<MapFile> loadMapFile(const std::string& fileName);
// A decoded map file as a record, its mends logged under `fileName`; nothing (and a
// log line) when the file holds no map record. The editor's documents use it too.
std::optional<MapFile> mapFromDocument(const std::optional<nlohmann::json>& j, const std::string& fileName);
// The whole record as the editor writes it; false when it cannot be written.
bool saveMapFile(const MapFile& map, const std::string& fileName);

// The one-time chest write-back, done on the map as parsed so that no key of the
// file is lost: the last marker of PhysicsLayer whose Name is `name` gets Looted
// true. False when no marker has that name (the map is left as it was).
bool markChestLooted(nlohmann::json& map, const std::string& name);

}  // namespace game
