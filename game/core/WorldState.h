#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Towers.h"

namespace game {

// What kind of world is played; the camp when no kind flag is set.
enum class WorldKind { Camp, Tower, Quest, Item, Dark };

// The world being played. All kind flags false means the camp.
struct WorldStateRecord {
    std::string WorldMapName = "map_camp.json";
    nlohmann::json WorldMap;  // the decoded map file of WorldMapName
    bool WorldisTower = false, WorldisQuest = false, WorldisDark = false, WorldisItem = false;
    std::optional<TowerId> WorldTower;
    // The bounty being played: the very entry of PlayerData.Bounties, so marking it
    // completed marks the player's bounty.
    BountyPtr WorldQuest;
    // The worn piece whose item world is played: the very record of its slot.
    ItemPtr WorldItem;
    int TowerFloor = 0, QuestFloor = 0, DarkFloor = 0, ItemFloor = 0;
    std::optional<std::string> WorldMusic;  // tag of the theme playing

    // The first kind flag that is set, in the order the floor counting tests them.
    WorldKind kind() const;
    // The counter of the kind being played (0 at the camp).
    int floor() const;
    // The camp values in every field but the map's name and content.
    void setCampKinds();
};

}  // namespace game
