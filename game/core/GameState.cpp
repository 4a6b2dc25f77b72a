#include "game/core/GameState.h"

#include "game/core/dialogue/TypeText.h"
#include "game/core/dpad/Dpad.h"
#include "game/core/sound/SoundTables.h"

namespace game {

PlayerDataRecord PlayerData;
std::vector<ItemPtr> RaredavInventory;
PropertyBag propertyBag;
TimerRegistry timer2;
CompendiumDB Compendium;
WorldStateRecord WorldState;
int CL = 1;
WorldLayerPtr World;
engine::GroupPtr Viewport;

namespace {

std::vector<void (*)()>& moduleResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

GameStateReset::GameStateReset(void (*reset)()) { moduleResets().push_back(reset); }

void ResetGameState() {
    PlayerData = PlayerDataRecord{};
    RaredavInventory.clear();
    propertyBag = PropertyBag{};
    timer2.clear();
    timer2 = TimerRegistry{};
    Compendium.clear();
    WorldState = WorldStateRecord{};
    CL = 1;
    TypeText().Reset();
    Dpad().Reset();
    World.reset();
    Viewport.reset();
    ResetSoundTables();
    for (auto* reset : moduleResets()) reset();
}

}  // namespace game
