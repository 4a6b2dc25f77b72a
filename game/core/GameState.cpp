/*
 * Defines the process-wide game objects and puts them back to their start together. Modules above
 * this layer hand in a function through GameStateReset, and ResetGameState runs those after
 * resetting its own objects.
 */
#include "game/core/GameState.h"

#include "engine/core/ResetList.h"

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

// A function-local static is built on first use, so a GameStateReset constructed earlier in
// another source file still finds a list.
engine::ResetList& moduleResets() {
    static engine::ResetList resets;
    return resets;
}

}  // namespace

GameStateReset::GameStateReset(void (*reset)()) { moduleResets().add(reset); }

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
    moduleResets().runAll();
}

}  // namespace game
