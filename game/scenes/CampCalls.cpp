#include "game/scenes/CampCalls.h"

#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/scene/WorldEntry.h"

namespace game {

void GoHome() {
    if (!SetWorldToCamp(WorldState)) engine::Log::line("the camp's map could not be loaded on the way home");
}

}  // namespace game
