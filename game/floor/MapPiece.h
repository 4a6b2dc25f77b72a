#pragma once
// The game object behind each thing level construction builds from a map: a
// tile, a wall, a door, a chest, a tuft of grass, a death zone, a "Back" sensor,
// the stairs, the item-world exit. The contact handlers reach it as the owner
// of the body they touched:
//
//   if (auto door = e.otherOwner<MapPiece>(); door && door->Type == "Map Change") ...
//
// `Type` and `Ploc` are the game's own texts, the data its rules dispatch on;
// `kind` is what construction made.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/physics/BodyOwner.h"
#include "game/map/MapCodes.h"

namespace game {

enum class PieceKind {
    FloorTile,     // Layer 1: a spawn cell
    Decor,         // Layer 2
    Detail,        // Layer 3
    Wall,
    Door,
    Grass,
    OneTimeChest,
    OpenedChest,   // a one-time chest opened on an earlier visit
    RareChest,     // locked, opened for a gem
    CommonChest,
    DeathZone,
    BackSensor,
    Stairs,
    ItemWorldExit,
};

struct MapPiece : engine::BodyOwner {
    PieceKind kind = PieceKind::FloorTile;
    std::weak_ptr<engine::DisplayObject> object;

    std::string Type;                 // "Wall", "Map Change", "Death", "ItemWorldWin"; empty on tiles
    std::optional<std::string> Ploc;  // "Back" on a "Back" sensor
    std::optional<bool> spawn;        // true on floor tiles, false on details and markers
    std::string table, Name;          // the record's Table and Name
    std::optional<std::string> Sheet; // tiles
    // Copied from a marker's record; never read.
    std::string Event, Text, Switch, Item;

    // Doors and stairs: the target's file name and the target decoded (null
    // when it could not be read): a door's at construction, the stairs' only
    // once they are taken.
    std::string MapName;
    nlohmann::json Map;

    // Chests and grass.
    std::optional<LootKind> LootType;
    bool Looted = false;
    bool Locked = false;
    bool Active = false;
    std::string ChestType;  // "1" common, "2" locked
    std::string LootItem;

    // Whether SpawnBlocked counts it as taking its position in WorldTiles.
    bool blocksSpawning() const { return spawn == false || Type == "Wall" || Type == "Death"; }
};

using MapPiecePtr = std::shared_ptr<MapPiece>;

}  // namespace game
