/*
 * Builds a floor's title from the world state: the world kind picks the name and which floor
 * counter follows it.
 */
#include "game/scene/FloorTitle.h"

#include "game/core/NumberOrText.h"

namespace game {
namespace {

std::string floorPart(int floor) { return "  -  Floor  " + formatNumber(floor); }

}  // namespace

std::optional<std::string> FloorTitleText(const WorldStateRecord& w) {
    // Tested before the kind, so the camp map gets its title whatever kind the state reports.
    if (w.WorldMapName == "map_camp.json") return std::string("Adventurer's Camp");
    switch (w.kind()) {
        case WorldKind::Tower:
            // A tower without an id gives no title, whereas a missing bounty or item only leaves
            // its name blank.
            if (!w.WorldTower) return std::nullopt;
            return towerName(*w.WorldTower) + floorPart(w.TowerFloor);
        case WorldKind::Quest:
            return (w.WorldQuest ? w.WorldQuest->Name : std::string()) + floorPart(w.QuestFloor);
        case WorldKind::Dark: return "The Dark" + floorPart(w.DarkFloor);
        case WorldKind::Item: {
            const std::string item = w.WorldItem ? w.WorldItem->Name : std::string();
            // The hub map carries no floor number, so ItemFloor is left out here.
            if (w.WorldMapName == "map_itemhub.json") return item + " World";
            return item + " World" + floorPart(w.ItemFloor);
        }
        case WorldKind::Camp: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace game
