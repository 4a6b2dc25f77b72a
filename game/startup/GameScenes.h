#pragma once
#include "engine/scene/SceneManager.h"

namespace game {

// The scenes the start-up and the game ask for by name: "game"; "intro", the logo
// splash of a first start, and "intro2", the opening that follows it; "run", the
// race; the map editor's "editor" and "area51", which only --scene leads to; and
// the two fishing scenes, "fish" and "reelfish".
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace game
