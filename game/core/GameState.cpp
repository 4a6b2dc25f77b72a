#include "game/core/GameState.h"

namespace game {

PlayerDataRecord PlayerData;
std::vector<ItemPtr> RaredavInventory;
PropertyBag propertyBag;
TimerRegistry timer2;
CompendiumDB Compendium;
WorldStateRecord WorldState;
int CL = 1;

void ResetGameState() {
    PlayerData = PlayerDataRecord{};
    RaredavInventory.clear();
    propertyBag = PropertyBag{};
    timer2 = TimerRegistry{};
    Compendium.clear();
    WorldState = WorldStateRecord{};
    CL = 1;
}

}  // namespace game
