#pragma once
// The monsters of a floor as JSON, for --dump and tests: one entry per monster
// made on it, dormant, awake or dying, in the order they were made.
//
//   [{"Name": "Slime", "x": 231, "y": 162, "Hp": 5, "stage": "Awake", "listed": true}, ...]
#include <nlohmann/json.hpp>

namespace game {

class MonsterRoster;
struct MonsterState;

nlohmann::json SnapshotMonsters(const MonsterRoster& roster);
// One monster's entry ("listed": on the awake list).
nlohmann::json SnapshotMonster(const MonsterState& m, bool listed);

}  // namespace game
