#pragma once
// One-time chests opened in play, kept in the documents folder as well as in the
// map file: the maps sit among the resources, which may be read-only or replaced
// by a new build, and an opened chest must stay open.
//
//   RecordOpenedChest("map_a1_3", "marker_12");            // saved at once
//   std::set<std::string> open = OpenedChestsOf("map_a1_3");
//
// The file "OpenedChests.json" holds one list of marker names per map name.
#include <set>
#include <string>

namespace game {

inline constexpr const char* kOpenedChestsFile = "OpenedChests.json";

// The marker names recorded for a map (its name without ".json"); empty when the
// file is missing or unreadable (an unreadable file is logged).
std::set<std::string> OpenedChestsOf(const std::string& mapName);
// Adds the marker to the map's list and saves the file; false when it could not be saved.
bool RecordOpenedChest(const std::string& mapName, const std::string& markerName);

}  // namespace game
