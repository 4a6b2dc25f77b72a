/*
 * Decides from the world record alone what the stairs of the current floor do. StairsRuleFor picks
 * the kind and the map family; the random number is drawn only in drawNextMap.
 */
#include "game/scene/StairsRule.h"

namespace game {

// Meant for a Place rule: the other kinds carry an empty family and size 0.
std::string StairsRule::drawNextMap(engine::Random& random) const {
    return family + std::to_string(random.random(1, familySize)) + ".json";
}

StairsRule StairsRuleFor(const WorldStateRecord& w) {
    auto place = [](const char* family, int size) { return StairsRule{StairsRuleKind::Place, family, size}; };
    switch (w.kind()) {
        case WorldKind::Tower: {
            if (!w.WorldTower) return {};
            const TowerInfo& t = towerInfo(*w.WorldTower);
            if (w.TowerFloor == t.lastFloor) return {StairsRuleKind::Idle, "", 0};
            return place(t.mapFamily, t.familySize);
        }
        case WorldKind::Quest:
            if (w.WorldQuest && w.QuestFloor == w.WorldQuest->Floors) return {StairsRuleKind::Idle, "", 0};
            return place("map_q_", 20);
        case WorldKind::Item:
            // The exit lies one floor past the item's level: level 3 stops at floor 4.
            if (w.WorldItem && w.ItemFloor == w.WorldItem->level() + 1) return {};
            return place("map_item_", 20);
        case WorldKind::Dark: return place("map_d1_", 10);
        case WorldKind::Camp: return {};
    }
    return {};
}

}  // namespace game
