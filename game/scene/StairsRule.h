#pragma once
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "game/core/WorldState.h"

namespace game {

// What the stairs spawner does on a floor: stand by for ever (a tower's or a
// bounty's last floor), stop (the item-world exit, the camp), or place stairs
// to a map of the family drawn when they are placed.
enum class StairsRuleKind { Idle, Stop, Place };

struct StairsRule {
    StairsRuleKind kind = StairsRuleKind::Stop;
    std::string family;  // "map_a1_": the next map is family + n + ".json"
    int familySize = 0;  // n runs 1..familySize

    // The next map's file name, drawn now.
    std::string drawNextMap(engine::Random& random) const;
};

StairsRule StairsRuleFor(const WorldStateRecord& world);

}  // namespace game
