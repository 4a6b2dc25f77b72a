/*
 * Builds map records in memory with the values the editor gives them, and hands out names for
 * them. Nothing here adds a record to a map: the caller names it, makes it and pushes it to the
 * list it belongs in. The loot and map change setters work on a new marker as well as on one
 * already in a map.
 */
#include "game/map/MapPainting.h"

#include <algorithm>
#include <cctype>

namespace game {

MapFile newMap(const std::string& name) {
    MapFile m;
    m.Name = name;
    return m;
}

TileRecord paintedTile(int frame, double x, double y, MapLayer layer, double scale, std::string name) {
    TileRecord t;
    t.Tile = frame;
    t.X = x;
    t.Y = y;
    t.Table = layer;
    t.Name = std::move(name);
    // One scale for both axes, so a positive brush scale paints a tile that is not mirrored.
    t.Xscale = t.Yscale = scale;
    t.Rotation = 0;
    t.Ox = x;
    t.Oy = y;
    t.Sheet = kTileSheetName;
    return t;
}

PhysicsRecord paintedMarker(MarkerKind kind, double x, double y, std::string name) {
    PhysicsRecord m;
    m.Tile = kind;
    m.X = x;
    m.Y = y;
    m.Table = MapLayer::Physics;
    m.Name = std::move(name);
    m.Ox = x;
    m.Oy = y;
    // The plain event goes in first; the grass and chest setters below then replace it.
    m.Event = MarkerEvent::None;
    m.Map = m.Item = m.Text = m.Switch = "none";
    if (kind == MarkerKind::Grass) setGrassLoot(m);
    if (kind == MarkerKind::Chest) setRandomLoot(m);
    return m;
}

void setGrassLoot(PhysicsRecord& m) {
    m.Event = MarkerEvent::Loot;
    m.LootType = CodedText<LootKind>(LootKind::Grass);
}

void setRandomLoot(PhysicsRecord& m) {
    m.Event = MarkerEvent::Loot;
    m.LootType = CodedText<LootKind>(LootKind::Random);
}

void setOneTimeLoot(PhysicsRecord& m, const std::string& itemName) {
    m.Event = MarkerEvent::Loot;
    m.LootType = CodedText<LootKind>(LootKind::OneTime);
    m.LootItem = itemName;
    // Makes the key present from the start, as false, so the chest begins unopened.
    m.Looted = false;
}

void setMapChange(PhysicsRecord& m, const std::string& mapName) {
    m.Event = MarkerEvent::MapChange;
    // Replaces the "none" of a fresh marker; the name goes in without ".json".
    m.Map = mapName;
}

namespace {

// The number after the last underscore of a name, when there is one.
long long trailingNumber(const std::string& name) {
    std::size_t us = name.rfind('_');
    // No underscore, nothing after it, or more than 14 digits counts as 0. The limit keeps the sum
    // below well inside a long long.
    if (us == std::string::npos || us + 1 >= name.size() || name.size() - us > 15) return 0;
    long long n = 0;
    for (std::size_t i = us + 1; i < name.size(); ++i) {
        // One other character voids the whole number: "tile_12" gives 12, "tile_12b" gives 0.
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

// Names are read once, here, so records named by other means afterwards are not seen. With
// "tile_7" and "marker_12" in the map the next number is 13; an empty map starts at 1.
RecordNamer::RecordNamer(const MapFile& map) {
    long long top = 0;
    auto see = [&](const std::string& n) { top = std::max(top, trailingNumber(n)); };
    for (const auto* list : {&map.Layer1, &map.Layer2, &map.Layer3})
        for (const auto& t : *list) see(t.Name);
    for (const auto& m : map.PhysicsLayer) see(m.Name);
    next_ = top + 1;
}

}  // namespace game
