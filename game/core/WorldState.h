#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The world being played. All kind flags false means the camp.
struct WorldStateRecord {
    std::string WorldMapName = "map_camp.json";
    nlohmann::json WorldMap;  // the decoded map file of WorldMapName
    bool WorldisTower = false, WorldisQuest = false, WorldisDark = false, WorldisItem = false;
    std::optional<std::string> WorldTower;  // Name of the tower being played
    std::optional<BountyRecord> WorldQuest;
    ItemPtr WorldItem;  // the equipped piece whose item world is played
    double TowerFloor = 0, QuestFloor = 0, DarkFloor = 0, ItemFloor = 0;
    std::optional<std::string> WorldMusic;  // tag of the theme playing
};

}  // namespace game
