#pragma once
#include "engine/scene/SceneManager.h"

namespace game {

// A small scene of shapes, a text and an image that shows the platform works;
// the executable falls back to it while no game scene is registered.
void registerEngineCheckScene(engine::SceneManager& scenes);

}  // namespace game
