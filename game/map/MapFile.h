#pragma once
// A map file: one floor as three tile lists and a list of physics markers.
//
//   RepairNotes notes;
//   MapFile map = mapFromJson(json, notes);       // never throws; mends are noted
//   for (const TileRecord& t : map.Layer1)
//       if (t.onTileSheet()) place(t.frame(), t.X, t.Y, t.Table.code());
//   for (const PhysicsRecord& m : map.PhysicsLayer)
//       if (m.Tile == MarkerKind::Front && m.Event == MarkerEvent::Loot) ...
//   nlohmann::json out = toJson(map);             // the same document, key for key
//
// Every record keeps the keys it does not know in `extra`, and optional keys stay
// absent when they were absent, so a map read and written back loses nothing and
// gains nothing: the editor can open and re-save any map the build made.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/JsonFields.h"
#include "game/map/MapCodes.h"

namespace game {

// The only image sheet tiles are painted from, and its frame count.
inline constexpr const char* kTileSheetName = "Tess1Sheet";
inline constexpr int kTileFrames = 42;

// The editor's grid and four settings nobody reads.
struct MapSettings {
    double Width = 0;   // lattice columns
    double Height = 0;  // lattice rows plus one
    std::string BGM = "none";
    bool CombatZone = false;
    std::string CombatBGM = "none";
    std::string CombatLevel = "none";
    nlohmann::json extra = nlohmann::json::object();
    bool operator==(const MapSettings&) const = default;
};

// One tile of Layer1, Layer2 or Layer3.
struct TileRecord {
    double Tile = 1;  // frame of the tile sheet, 1 to 42
    double X = 0, Y = 0;  // centre, world px
    CodedText<MapLayer> Table;  // where the tile is placed, whichever list holds it
    std::string Name;  // unique within the map
    double Xscale = 1, Yscale = 1;  // negative: mirrored / flipped
    double Rotation = 0;  // degrees, never wrapped
    std::optional<double> Ox, Oy;  // where it was first painted; nobody reads them
    std::optional<std::string> Sheet;
    // Readers test only that the key is there; the value is kept as found.
    std::optional<nlohmann::json> PlayerStart;
    nlohmann::json extra = nlohmann::json::object();

    bool onTileSheet() const { return Sheet == kTileSheetName; }
    // The frame number, or 0 when `Tile` is not a whole number from 1 to 42.
    int frame() const;
    bool isPlayerStart() const { return PlayerStart.has_value(); }
    bool operator==(const TileRecord&) const = default;
};

// One marker of the PhysicsLayer.
struct PhysicsRecord {
    CodedText<MarkerKind> Tile;
    double X = 0, Y = 0;
    CodedText<MapLayer> Table{MapLayer::Physics};
    std::string Name;  // unique within the map; the key of the one-time chest write-back
    std::optional<double> Ox, Oy;
    CodedText<MarkerEvent> Event;
    std::optional<std::string> Map;  // a door's target without ".json"; absent counts as "none"
    std::optional<std::string> Item, Text, Switch;  // always "none", copied and never read
    std::optional<CodedText<LootKind>> LootType;
    std::optional<std::string> LootItem;  // the item of a one-time chest
    std::optional<bool> Looted;  // one-time chests: opened in the game
    nlohmann::json extra = nlohmann::json::object();

    std::string target() const { return Map.value_or("none"); }
    bool hasLoot(LootKind k) const { return Event == MarkerEvent::Loot && LootType && *LootType == k; }
    bool operator==(const PhysicsRecord&) const = default;
};

struct MapFile {
    std::string Name;  // the file's name without ".json"
    MapSettings Settings;
    // Always empty and read by nobody; kept as found, absent when absent.
    std::optional<nlohmann::json> EventLocation = nlohmann::json::array();
    std::optional<nlohmann::json> TreasureLocation = nlohmann::json::array();
    std::optional<nlohmann::json> LevelExits = nlohmann::json::array();
    std::vector<TileRecord> Layer1, Layer2, Layer3;
    std::vector<PhysicsRecord> PhysicsLayer;
    nlohmann::json extra = nlohmann::json::object();
    bool operator==(const MapFile&) const = default;
};

nlohmann::json toJson(const MapSettings& s);
nlohmann::json toJson(const TileRecord& t);
nlohmann::json toJson(const PhysicsRecord& p);
nlohmann::json toJson(const MapFile& m);

// Never throw. A missing or ill-typed field takes its default and leaves a note;
// a list entry that is not a record is dropped with a note.
MapSettings mapSettingsFromJson(FieldReader& r);
TileRecord tileFromJson(FieldReader& r);
PhysicsRecord markerFromJson(FieldReader& r);
// With `lists`, the tile and marker lists that came to it while the text was
// decoded are taken from it (the document holds them empty).
class MapListReader;
MapFile mapFromJson(const nlohmann::json& j, RepairNotes& notes, MapListReader* lists = nullptr);

}  // namespace game
