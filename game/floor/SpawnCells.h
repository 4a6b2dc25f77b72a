#pragma once
// Free floor cells: where the stairs, the spawners, a boss's teleport and the
// monsters' teleport spells may put something.
//
//   if (IsSpawnCell(pieces, *obj) && !SpawnBlocked(layers, pieces, obj->x(), obj->y())) ...
#include "game/floor/FloorPieces.h"
#include "game/floor/SceneLayers.h"

namespace game {

// A floor tile of Layer 1.
bool IsSpawnCell(const FloorPieces& pieces, const engine::DisplayObject& obj);

// Whether something stands at exactly (x, y): anything of WorldMiddle (decor, gold)
// or WorldFront (the hero, his equipment, monsters), or a piece of WorldTiles
// that is no spawn cell, a wall or a death zone. The stairs, opened chests and
// anything else without those marks do not block.
bool SpawnBlocked(const SceneLayers& layers, const FloorPieces& pieces, float x, float y);

}  // namespace game
