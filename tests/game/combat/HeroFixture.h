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
#include "game/scene/GameBoard.h"
#include "game/scene/GameplayState.h"
#include "tests/support/game/GameSceneFixture.h"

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
        std::vector<engine::SheetFrameRect> frames(17, engine::SheetFrameRect{0, 0, 26, 26});
        auto sheet = engine::ImageSheet::create("GFX/none.png", frames);
        std::vector<engine::SequenceData> seqs;
        int start = 1;
        for (const char* name : {"WalkDown", "WalkRight", "WalkLeft", "WalkUp"}) {
            engine::SequenceData s;
            s.name = name;
            s.start = start;
            s.count = 4;
            s.time = 700;
            seqs.push_back(s);
            start += 4;
        }
        seqs.push_back(engine::SequenceData{"GetUp", 17, 1, {}, 500, 1});
        auto old = hero->sprite;
        hero->sprite = engine::Sprite::create(front, sheet, seqs);
        hero->sprite->setPosition(kHeroX, kHeroY);
        engine::BodyDef def;
        def.type = engine::BodyType::Dynamic;
        def.fixtures = {engine::FixtureDef::circle(13).withDensity(1).withFriction(0).withBounce(0)};
        def.isFixedRotation = true;
        def.linearDamping = 125;
        ASSERT_TRUE(physics->addBody(hero->sprite, def));
        old->removeSelf();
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
