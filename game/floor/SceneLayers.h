#pragma once
// The game scene's display tree, bottom to top:
//
//   root
//   ├── World        the camera-moved world: WorldBack, WorldTiles, WorldMiddle,
//   │                WorldFront, WorldSkill, then the vision shadow on top
//   ├── Viewport     the d-pad's touch layer and the full-screen touch surface
//   └── uiGroup      the HUD, prompts and menus; also the flag board
//
//   SceneLayers layers = SceneLayers::build(view);
//   engine::Image::create(layers.WorldTiles, "GFX/stairs.png");
#include "engine/display/Group.h"
#include "game/core/ui/WorldLayer.h"
#include "game/floor/GameBoard.h"

namespace game {

struct SceneLayers {
    WorldLayerPtr World;
    engine::GroupPtr Viewport;
    GameBoardPtr uiGroup;
    engine::GroupPtr WorldBack, WorldTiles, WorldMiddle, WorldFront, WorldSkill;

    // The three groups in `root` and the five layers in World, in their order.
    static SceneLayers build(const engine::GroupPtr& root);
};

}  // namespace game
