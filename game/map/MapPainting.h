#pragma once
// Records as the map editor makes them: a new map, a painted tile, a painted
// marker, and names that no record of the map uses yet.
//
//   MapFile map = newMap("map_cave");
//   map.Settings.Width = 20; map.Settings.Height = 16;
//   MapLattice grid{20, 16};
//   RecordNamer names(map);
//   map.Layer1.push_back(paintedTile(1, grid.cellX(3), grid.cellY(4), MapLayer::Layer1, 1, names.tile()));
//   map.PhysicsLayer.push_back(paintedMarker(MarkerKind::Grass, x, y, names.marker()));
#include <string>

#include "game/map/MapFile.h"

namespace game {

// `Name` and the creation values: empty lists, Width and Height 0.
MapFile newMap(const std::string& name);

// A tile painted with the brush at `scale` (1, 0.75, 0.5 or 0.25) on (x, y).
TileRecord paintedTile(int frame, double x, double y, MapLayer layer, double scale, std::string name);

// A marker painted on (x, y): "Grass" and "Random Loot" markers carry their loot
// event from the start, every other kind the event "none".
PhysicsRecord paintedMarker(MarkerKind kind, double x, double y, std::string name);

// Loot choices of the marker event menu; each leaves the keys of earlier events in place.
void setGrassLoot(PhysicsRecord& m);
void setRandomLoot(PhysicsRecord& m);
void setOneTimeLoot(PhysicsRecord& m, const std::string& itemName);
void setMapChange(PhysicsRecord& m, const std::string& mapName);

// Hands out "tile_<n>" and "marker_<n>" with one counter over the whole map,
// starting past the highest number any record's name already carries, so a
// name is never repeated within a map, whoever made the records before.
class RecordNamer {
public:
    explicit RecordNamer(const MapFile& map);
    std::string tile() { return "tile_" + std::to_string(next_++); }
    std::string marker() { return "marker_" + std::to_string(next_++); }

private:
    long long next_ = 1;
};

}  // namespace game
