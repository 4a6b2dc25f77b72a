#include "game/scenes/CampCalls.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/scene/WorldEntry.h"

namespace game {

void RaceRewardDialogue(const FlagBoardPtr& group, int code) {
    (void)group;
    engine::Log::line("Rerir I's reward dialogue " + std::to_string(code) + " is not in this build yet");
}

void GoHome() {
    if (!SetWorldToCamp(WorldState)) engine::Log::line("the camp's map could not be loaded on the way home");
}

}  // namespace game
