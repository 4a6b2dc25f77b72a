#pragma once
// The world-state steps of an entry into the game scene, before the floor is
// built:
//
//   EnsurePlayableMap(WorldState);                 // an unusable map: the camp instead
//   bool scripted = CountFloor(WorldState);        // floor + 1; a boss floor or the exit
//   RestoreHpWhenDown(PlayerData);
//   if (IsCampMap(WorldState)) CampReset(PlayerData, WorldState);
#include <nlohmann/json.hpp>

#include "game/core/PlayerRecord.h"
#include "game/core/WorldState.h"

namespace game {

inline constexpr const char* kCampMapFile = "map_camp.json";

bool IsCampMap(const WorldStateRecord& world);

// Counts the floor of the kind being played (the first kind set, in the order
// tower, bounty, item world, Dark) and switches in the map whose script owns the
// floor: a tower's boss map on its last floor, the item-world exit once the
// floor passes the item's level. Answers whether it switched.
bool CountFloor(WorldStateRecord& world);

// Whether a decoded map can be built: a record holding at least one tile of the
// tile sheet or one marker.
bool IsPlayableMap(const nlohmann::json& map);

// When the map to build is missing, unreadable or holds nothing, logs it and sets
// the world to the camp, whose map is then loaded. Answers whether it did.
bool EnsurePlayableMap(WorldStateRecord& world);

// The camp values of every field of the world, the camp's map loaded. Answers
// whether the camp map could be read.
bool SetWorldToCamp(WorldStateRecord& world);

// A hero who enters with no hit points left gets them all back.
void RestoreHpWhenDown(PlayerDataRecord& player);

// At the camp: a hero with nothing worn gets the base values back (and is
// saved); every hero is healed, cured and stripped of buffs, debuffs and the run
// bag; the world keeps its map and takes the camp values in every other field.
void CampReset(PlayerDataRecord& player, WorldStateRecord& world);

}  // namespace game
