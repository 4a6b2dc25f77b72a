#pragma once
// What the race and the opening cutscene build the same way: the camera-moved
// world with its four layers, what a level script is handed of it, and the hero's
// sprite in the look he wears.
//
//   SideWorld w = SideWorld::build(view);       // World: WorldBack, WorldTiles, WorldMiddle, WorldFront
//   script->Initialize(w.levelArgs(x, y, ui, physics.get()));
//   auto hero = MakeHeroSprite(w.WorldFront, x, y - kHeroAboveStart);   // "WalkDown", paused
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/sprite/Sprite.h"
#include "game/core/ui/FlagBoard.h"
#include "game/core/ui/WorldLayer.h"
#include "game/floor/LevelInfo.h"

namespace game {

struct SideWorld {
    WorldLayerPtr World;
    engine::GroupPtr WorldBack, WorldTiles, WorldMiddle, WorldFront;

    // World on top of `parent`, its four layers in it, bottom to top.
    static SideWorld build(const engine::GroupPtr& parent);
    // The start and the groups as a level script's Initialize takes them.
    LevelArgs levelArgs(double startX, double startY, const FlagBoardPtr& ui, engine::PhysicsWorld* physics) const;
};

// The hero in the look of the armor he wears (the bare hero when the catalogue
// lists no such look), at (x, y), on the first frame of "WalkDown", paused;
// nullptr, logged, when the catalogue has no hero at all.
std::shared_ptr<engine::Sprite> MakeHeroSprite(const engine::GroupPtr& parent, float x, float y);

}  // namespace game
