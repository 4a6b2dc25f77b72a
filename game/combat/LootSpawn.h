#pragma once
// What a dead monster leaves on the floor: its coins, drawn in by the magnet, and
// its item drops, each with a short scatter. Called once per death by the
// monsters' death sequence, and by the flag board for a cleared boss.
//
//   LootSpawn(floor, monster.Data, monster.sprite->x(), monster.sprite->y());
#include "game/core/MonsterRecord.h"

namespace game {

class Floor;

void LootSpawn(Floor& floor, const MonsterRecord& monster, float x, float y);

}  // namespace game
