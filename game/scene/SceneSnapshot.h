#pragma once
// The running game as JSON, for the executable's --dump and for tests:
//
//   nlohmann::json j = SnapshotGame(eng);
//   j["scene"];                 // "game"
//   j["world"]["TowerFloor"];   // 3
//   j["layers"]["WorldTiles"];  // how many objects the floor's tile layer holds
//
// Always: `frame`, `scene`, `world` (the world state but its map) and `texts`
// (the strings of the texts visible on screen). In the game scene also `map`
// (the map shown), `board` (every flag-board field), `hero` (once he exists),
// `monsters`, `drops`, `hitBoxes` (the hero's live boxes: Type, centre, size),
// `skills` (cooldowns and the skills' standing boxes) and
// `layers` (child counts). Reads only; changes nothing.
#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "game/core/WorldState.h"

namespace game {

class GameScene;

nlohmann::json SnapshotWorld(const WorldStateRecord& world);
nlohmann::json SnapshotGameScene(const GameScene& scene);
nlohmann::json SnapshotGame(engine::Engine& eng);

}  // namespace game
