#pragma once
#include "engine/scene/SceneManager.h"

namespace game {

// The two scenes at Vero's pond: "reelfish", the fishing minigame, and "fish",
// the fishing lesson.
void RegisterFishingScenes(engine::SceneManager& scenes);

}  // namespace game
