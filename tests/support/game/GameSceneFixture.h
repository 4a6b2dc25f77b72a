#pragma once
#include <memory>

#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sprite/Sprite.h"
#include "game/core/ui/FlagBoard.h"
#include "game/core/ui/HeroFocus.h"
#include "game/core/ui/WorldLayer.h"
#include "tests/support/game/GameFixture.h"

namespace dctest {

// The game scene's frame as the game's services see it, built the way the scene
// builds it: a physics world without gravity; in the scene layer, bottom to top,
// the camera-moved world layer, the touch layer (`viewport`, with an invisible
// 1000 x 1000 catcher so a touch anywhere reaches its listeners) and the flag
// board (`ui`, mode "Action"); the hero in the world layer at (kHeroX, kHeroY), a
// sprite with the four walk sequences and the hero's body (a circle of radius 13,
// density 1, no friction or bounce, fixed rotation, damping 125); and the camera
// origin on the hero.
//
//   class DpadTest : public dctest::GameSceneFixture {};
//   TEST_F(DpadTest, Walks) {
//       game::Dpad().Initialize(eng(), hero, viewport, world, ui);
//       touch(engine::TouchPhase::Began, 60, 220);
//       stepFrames(3);
//   }
class GameSceneFixture : public GameFixture {
public:
    static constexpr float kHeroX = 300, kHeroY = 200;

protected:
    void SetUp() override;
    void TearDown() override;
    // The scene's art comes from the build's resources.
    bool ownResources() const override { return false; }

    std::unique_ptr<engine::PhysicsWorld> physics;
    game::WorldLayerPtr world;
    engine::GroupPtr viewport;
    std::shared_ptr<engine::Rect> catcher;
    game::FlagBoardPtr ui;
    game::HeroFocusPtr hero;
};

}  // namespace dctest
