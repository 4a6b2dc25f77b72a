#pragma once
#include "engine/scene/SceneManager.h"

namespace game {

// The scenes the start-up and the game ask for by name: "game"; "intro", which
// goes straight on to "game" until the logo and the opening exist; the map
// editor's "editor" and "area51", which only --scene leads to; and the two
// fishing scenes, "fish" and "reelfish".
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace game
