/*
 * Sets up the shared WorldState for a map chosen by name, picking the world kind from the name's
 * prefix. Every call starts from setCampKinds() and the loaded map, then one branch adds its kind
 * and floor counter. Counters hold one less than the wanted floor, because entering the game scene
 * counts up.
 */
#include "game/startup/MapStart.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"

namespace game {
namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Takes the first bounty that is accepted and not completed, skipping null entries. The plain one
// is never added to PlayerData, and its Floors is at least 5 and at least the asked floor: floor 8
// gives 8.
BountyPtr bountyForTheRun(int floor) {
    for (const BountyPtr& b : PlayerData.Bounties)
        if (b && b->Accepted && !b->Completed) return b;
    auto plain = std::make_shared<BountyRecord>();
    plain->Name = "Plain Bounty";
    plain->Floors = std::max(5, floor);
    plain->Monster = "Slime";
    plain->Accepted = true;
    return plain;
}

// The first worn piece wins, in the order weapon, shield, armor. If the compendium has no "Wood
// Sword", a bare record stands in, so the result can be given a level.
ItemPtr itemForTheRun() {
    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor})
        if (isWorn(PlayerData, slot)) return slotPiece(PlayerData, slot);
    ItemPtr plain = Compendium.copyItem("Wood Sword");
    if (!plain) {
        plain = std::make_shared<ItemRecord>();
        plain->Name = "Wood Sword";
        plain->Type = "Weapon";
        plain->Skin = "Wood Sword";
    }
    plain->setLevel(1);
    return plain;
}

}  // namespace

void SetWorldForMap(const std::string& mapName, std::optional<int> floor) {
    WorldStateRecord& w = WorldState;
    w.setCampKinds();
    w.WorldMapName = mapName + ".json";
    if (auto map = loadMap(w.WorldMapName)) w.WorldMap = std::move(*map);
    else w.WorldMap = nlohmann::json();

    auto tower = [&](TowerId t, bool bossFloor) {
        w.WorldisTower = true;
        w.WorldTower = t;
        // An asked floor 3 stores 2; with none asked, a boss map stores its tower's last floor
        // less one.
        w.TowerFloor = floor.value_or(bossFloor ? towerInfo(t).lastFloor : 1) - 1;
    };
    if (mapName == "map_camp" || startsWith(mapName, "map_run_")) {
        return;
    } else if (startsWith(mapName, "map_a1_")) {
        tower(TowerId::Genesis, false);
    } else if (startsWith(mapName, "map_a2_")) {
        tower(TowerId::Reticent, false);
    } else if (startsWith(mapName, "map_a3_")) {
        tower(TowerId::Nightfall, false);
    } else if (mapName == "map_floor1_5") {
        tower(TowerId::Genesis, true);
    } else if (mapName == "map_tower2_boss") {
        tower(TowerId::Reticent, true);
    } else if (mapName == "map_tower3_boss") {
        tower(TowerId::Nightfall, true);
    } else if (startsWith(mapName, "map_q_")) {
        w.WorldisQuest = true;
        w.WorldQuest = bountyForTheRun(floor.value_or(1));
        w.QuestFloor = floor.value_or(1) - 1;
    } else if (mapName == "map_itemhub" || startsWith(mapName, "map_item_")) {
        w.WorldisItem = true;
        w.WorldItem = itemForTheRun();
        // The exit lies one past the item's level: for a level 1 item it is floor 2, so the hub
        // stores 1 by default.
        const int exitFloor = static_cast<int>(w.WorldItem->level()) + 1;
        const bool hub = mapName == "map_itemhub";
        const int k = floor.value_or(hub ? exitFloor : 1);
        // A plain item is as strong as the floor asked for needs it to be.
        const bool plain = w.WorldItem != PlayerData.Weapon && w.WorldItem != PlayerData.Shield &&
                           w.WorldItem != PlayerData.Armor;
        // With a plain level 1 item, floor 4 of a map_item_ map raises the level to 4, which keeps
        // that floor before the exit. A worn piece keeps its level, as it belongs to the player.
        if (plain && !hub && k >= exitFloor) w.WorldItem->setLevel(k);
        w.ItemFloor = k - 1;
    } else if (startsWith(mapName, "map_d1_")) {
        w.WorldisDark = true;
        w.DarkFloor = floor.value_or(1) - 1;
    } else {
        engine::Log::line("map " + mapName + " is of no dungeon; it is played with no world kind");
    }
}

const char* SceneForMap(const std::string& mapName) { return startsWith(mapName, "map_run_") ? "run" : "game"; }

}  // namespace game
