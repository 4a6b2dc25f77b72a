#pragma once
// The next floor's map, read and decoded while the screen fades to it: stairs
// taken start the read, the next floor takes the map when it is built, so no
// frame of the change decodes it. On the desktop a worker thread reads it and
// turns it into the typed map the floor is built from; the browser build has no
// threads and does both at once, in the frame of the touch.
//
//   startNextFloorRead("map_d1_6.json", files.resourcePath("map_d1_6.json"));   // stairs taken
//   ...
//   std::optional<MapFile> typed = takeNextFloorRead(WorldState);   // the next floor's entry
//
// A large map let go is freed the same way, off the frame: letGoOffFrame(std::move(old)).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/WorldState.h"
#include "game/map/MapFile.h"

namespace game {

// Forgets (after waiting for) any read started before.
void startNextFloorRead(const std::string& fileName, const std::string& path);
// When the world is on the map the read was started for, it gets that map,
// waiting for the read if it must, and the typed map is answered (its mends
// logged under the file's name); a map that did not load leaves the world's map
// empty, with the line loadMap would log. A read for another map is dropped.
std::optional<MapFile> takeNextFloorRead(WorldStateRecord& world);
// Frees a decoded map away from the game's thread where there is one.
void letGoOffFrame(nlohmann::json&& map);
void letGoOffFrame(MapFile&& map);

}  // namespace game
