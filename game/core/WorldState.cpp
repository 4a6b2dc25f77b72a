/*
 * Works out the kind of world and its floor from four separate flags; with several set, the first
 * one tested wins, so tower comes before quest, item and dark.
 */
#include "game/core/WorldState.h"

namespace game {

WorldKind WorldStateRecord::kind() const {
    if (WorldisTower) return WorldKind::Tower;
    if (WorldisQuest) return WorldKind::Quest;
    if (WorldisItem) return WorldKind::Item;
    if (WorldisDark) return WorldKind::Dark;
    return WorldKind::Camp;
}

int WorldStateRecord::floor() const {
    switch (kind()) {
        case WorldKind::Tower: return TowerFloor;
        case WorldKind::Quest: return QuestFloor;
        case WorldKind::Item: return ItemFloor;
        case WorldKind::Dark: return DarkFloor;
        // The camp has no counter, so it falls through to the 0 below.
        case WorldKind::Camp: break;
    }
    return 0;
}

void WorldStateRecord::setCampKinds() {
    WorldisTower = WorldisQuest = WorldisDark = WorldisItem = false;
    WorldTower.reset();
    WorldQuest.reset();
    WorldItem.reset();
    TowerFloor = QuestFloor = DarkFloor = ItemFloor = 0;
    WorldMusic.reset();
}

}  // namespace game
