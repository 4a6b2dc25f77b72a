/*
 * Builds a small game scene by hand on the stage that GameFixture::SetUp provides, so that call
 * comes first and GameFixture::TearDown last. The groups are created on the stage in stacking
 * order: world, then viewport, then ui. The hero's body goes into physics, so that world must
 * exist before the sprite is added.
 */
#include "tests/support/game/GameSceneFixture.h"

#include "tests/support/game/Walkers.h"

namespace dctest {

void GameSceneFixture::SetUp() {
    GameFixture::SetUp();
    physics = std::make_unique<engine::PhysicsWorld>();
    world = game::WorldLayer::create(stage());
    viewport = engine::Group::create(stage());
    catcher = engine::Rect::create(viewport, 240, 160, 1000, 1000);
    catcher->setVisible(false);
    catcher->setHitTestable(true);
    ui = game::FlagBoard::create(stage());

    hero = std::make_shared<game::HeroFocus>();
    auto sheet = engine::ImageSheet::create("GFX/none.png", {engine::SheetFrameRect{0, 0, 8, 8}});
    std::vector<engine::SequenceData> walks;
    for (const char* name : {"WalkDown", "WalkUp", "WalkLeft", "WalkRight"}) {
        engine::SequenceData s;
        s.name = name;
        // One frame per walk, since the sheet holds a single 8 x 8 cell.
        s.count = 1;
        walks.push_back(s);
    }
    hero->sprite = engine::Sprite::create(world, sheet, walks);
    hero->sprite->setPosition(kHeroX, kHeroY);
    ASSERT_TRUE(physics->addBody(hero->sprite, heroBody()));
    world->lx = kHeroX;
    world->ly = kHeroY;
}

void GameSceneFixture::TearDown() {
    // The services let go of the scene before its world goes.
    game::ResetGameState();
    physics.reset();
    GameFixture::TearDown();
}

}  // namespace dctest
