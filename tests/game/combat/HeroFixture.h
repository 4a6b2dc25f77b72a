#pragma once
// The game-scene fixture with the world's layers the hero's boxes live in, the
// scene's flag board, the hero rig around the fixture's hero (walks of four
// frames, as the worn looks have), a scope standing for the scene's, and the
// hit-box maker on them.
//
//   class Boxes : public dctest::HeroFixture {};
//   TEST_F(Boxes, Something) {
//       auto box = boxes->make(spec);
//       stepFrames(1);
//   }
#include <memory>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/combat/HitBoxes.h"
#include "game/floor/GameBoard.h"
#include "game/floor/GameplayState.h"
#include "game/floor/MapPiece.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/Walkers.h"

namespace dctest {

class HeroFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        tiles = engine::Group::create(world);
        front = engine::Group::create(world);
        skill = engine::Group::create(world);
        board = game::GameBoard::create(stage());
        rebuildHero();
        rig.Object = hero;
        boxes = std::make_unique<game::HitBoxes>(eng(), *physics, front, scope);
    }
    void TearDown() override {
        scope.cancelAll();
        boxes.reset();
        GameSceneFixture::TearDown();
    }

    // The fixture's hero again, with walks of four frames, a "GetUp" and his body.
    void rebuildHero() {
        auto old = hero->sprite;
        hero->sprite = walkingSprite(front, "GFX/none.png", 26, {engine::SequenceData{"GetUp", 17, 1, {}, 500, 1}});
        hero->sprite->setPosition(kHeroX, kHeroY);
        ASSERT_TRUE(physics->addBody(hero->sprite, heroBody()));
        old->removeSelf();
    }

    // A wall of the floor (a solid static body whose owner's Type is "Wall").
    std::shared_ptr<engine::Rect> wall(float x, float y, float w = 10, float h = 60) {
        auto r = engine::Rect::create(tiles, x, y, w, h);
        auto piece = std::make_shared<game::MapPiece>();
        piece->Type = "Wall";
        engine::BodyDef def;
        def.type = engine::BodyType::Static;
        def.owner = piece;
        EXPECT_TRUE(physics->addBody(r, def));
        owners.push_back(piece);
        return r;
    }

    // A body standing in for a monster: dynamic, so it meets sensors of every kind.
    std::shared_ptr<engine::Rect> dummy(float x, float y, std::vector<engine::CollisionEvent>* seen = nullptr,
                                        std::shared_ptr<engine::BodyOwner> owner = nullptr) {
        auto r = engine::Rect::create(front, x, y, 10, 10);
        engine::BodyDef def;
        def.type = engine::BodyType::Dynamic;
        def.fixtures = {engine::FixtureDef::box(10, 10)};
        def.owner = owner;
        auto body = physics->addBody(r, def);
        if (body && seen) scope += body->addCollisionListener([seen](const engine::CollisionEvent& e) {
            seen->push_back(e);
        });
        owners.push_back(std::move(owner));
        return r;
    }

    engine::GroupPtr tiles, front, skill;
    game::GameBoardPtr board;
    game::HeroRig rig;
    engine::Scope scope;
    std::unique_ptr<game::HitBoxes> boxes;
    std::vector<std::shared_ptr<engine::BodyOwner>> owners;  // bodies hold their owners weakly
};

}  // namespace dctest
