#pragma once
#include "engine/scene/SceneManager.h"

namespace game {

// The map editor "editor" and its play-test "area51". They change to each
// other without a transition; nothing of the game's own scene flow leads to them.
void RegisterEditorScenes(engine::SceneManager& scenes);

}  // namespace game
