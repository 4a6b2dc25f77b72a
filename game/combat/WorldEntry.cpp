/*
 * Prepares the world and player records for a floor: rejects a map with nothing to build, advances
 * the floor counter of the current world kind, and swaps in a scripted map where one is due. The
 * map's file name and its decoded JSON are set together, and a failed load leaves the JSON null,
 * which IsPlayableMap refuses. The camp is the fallback, and CampReset prepares the hero there.
 */
#include "game/combat/WorldEntry.h"

#include "engine/core/Log.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/SaveFiles.h"
#include "game/map/MapCodes.h"

namespace game {
namespace {

void switchMap(WorldStateRecord& world, const std::string& fileName) {
    // Set before loading, so after a failure the name still tells which file was wanted.
    world.WorldMapName = fileName;
    if (auto map = loadMap(fileName)) {
        world.WorldMap = std::move(*map);
    } else {
        world.WorldMap = nlohmann::json();
    }
}

// Searches one layer for a first usable record: a marker whose Tile parses to a known kind when
// `markers` is set, otherwise a tile from "Tess1Sheet". Entries that are not objects are passed
// over.
bool hasBuildableRecord(const nlohmann::json& list, bool markers) {
    if (!list.is_array()) return false;
    for (const auto& r : list) {
        if (!r.is_object()) continue;
        if (markers) {
            auto t = r.find("Tile");
            if (t != r.end() && t->is_string() && CodedText<MarkerKind>::parse(t->get<std::string>()) != MarkerKind::Other)
                return true;
        } else {
            auto s = r.find("Sheet");
            if (s != r.end() && *s == "Tess1Sheet") return true;
        }
    }
    return false;
}

}  // namespace

bool IsCampMap(const WorldStateRecord& world) { return world.WorldMapName == kCampMapFile; }

bool CountFloor(WorldStateRecord& world) {
    switch (world.kind()) {
        case WorldKind::Tower: {
            // Counted before the tower is looked up, so the floor advances even when no tower is
            // set.
            ++world.TowerFloor;
            if (!world.WorldTower) return false;
            const TowerInfo& t = towerInfo(*world.WorldTower);
            // Only an exact match switches: with lastFloor 10, entering from floor 9 counts to 10
            // and loads the boss map, while a count already past 10 does not.
            if (world.TowerFloor != t.lastFloor) return false;
            switchMap(world, t.bossMap);
            return true;
        }
        case WorldKind::Quest: ++world.QuestFloor; return false;
        case WorldKind::Item:
            ++world.ItemFloor;
            // The exit lies one floor beyond the item's level: a level 5 item plays floors 1 to 5
            // and switches at 6. Later counts switch as well.
            if (!world.WorldItem || world.ItemFloor < world.WorldItem->level() + 1) return false;
            switchMap(world, "map_itemhub.json");
            return true;
        case WorldKind::Dark: ++world.DarkFloor; return false;
        case WorldKind::Camp: return false;
    }
    return false;
}

bool IsPlayableMap(const nlohmann::json& map) {
    if (!map.is_object()) return false;
    // One tile in one of the layers is enough; the marker layer is consulted only when none has a
    // tile.
    for (const char* layer : {"Layer1", "Layer2", "Layer3"})
        if (auto it = map.find(layer); it != map.end() && hasBuildableRecord(*it, false)) return true;
    auto phys = map.find("PhysicsLayer");
    return phys != map.end() && hasBuildableRecord(*phys, true);
}

bool SetWorldToCamp(WorldStateRecord& world) {
    world.setCampKinds();
    world.WorldMapName = kCampMapFile;
    if (auto map = loadMap(kCampMapFile)) {
        world.WorldMap = std::move(*map);
        return true;
    }
    world.WorldMap = nlohmann::json();
    return false;
}

bool EnsurePlayableMap(WorldStateRecord& world) {
    if (IsPlayableMap(world.WorldMap)) return false;
    // Read before SetWorldToCamp overwrites the name, as the log line below also needs the old
    // one.
    const bool camp = IsCampMap(world);
    engine::Log::line("map " + world.WorldMapName + (world.WorldMap.is_object() ? " holds nothing to build" : " could not be read") +
                      (camp ? "" : "; going to the camp instead"));
    // The camp is its own last resort: when its map is the unusable one, nothing is changed and
    // the answer is false.
    if (camp) return false;
    if (!SetWorldToCamp(world) || !IsPlayableMap(world.WorldMap))
        engine::Log::line("the camp's map " + std::string(kCampMapFile) + " cannot be built either");
    // True reports the move to the camp, even when the camp's map failed too.
    return true;
}

void RestoreHpWhenDown(PlayerDataRecord& player) {
    if (player.Hp <= 0) player.Hp = player.MaxHp;
}

void CampReset(PlayerDataRecord& player, WorldStateRecord& world) {
    // All three slots must be empty; a single worn piece keeps the hero's stats, which include its
    // bonuses.
    if (!isWorn(player, EquipSlot::Weapon) && !isWorn(player, EquipSlot::Armor) &&
        !isWorn(player, EquipSlot::Shield)) {
        player.MaxHp = 10;
        player.Hp = 10;
        player.Str = player.Def = player.Agi = player.Int = player.Luk = 1;
        saveTable(player, "PlayerData.json");
    }
    // Done for every hero, on the record in memory; only the branch above writes the file.
    player.Hp = player.MaxHp;
    player.Condition = "Normal";
    player.Buffs.clear();
    player.Debuffs.clear();
    player.Bag.clear();
    world.setCampKinds();
}

}  // namespace game
