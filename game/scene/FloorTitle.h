#pragma once
#include <optional>
#include <string>

#include "game/core/WorldState.h"

namespace game {

// The title of the floor being entered ("G e n e s i s  -  Floor  3",
// "Adventurer's Camp"); nothing outside the camp and the four world kinds.
std::optional<std::string> FloorTitleText(const WorldStateRecord& world);

// How the title comes and goes once shown (ms after construction).
inline constexpr double kTitleFadeInAfterMs = 500;
inline constexpr double kTitleFadeMs = 700;
inline constexpr double kTitleHoldMs = 1500;

}  // namespace game
