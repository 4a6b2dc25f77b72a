#pragma once
// Monsters of the database on a floor with no game scene (FloorFixture.h), awake
// and listed beside the hero, so a test steps frames and watches what the
// roster's rules do to them.
//
//   class MyTest : public dctest::MonsterOnFloor {};
//   TEST_F(MyTest, Something) {
//       game::MonsterPtr m = awakeAt("Slime", -50, 0);
//       stepFrames(1);
//   }
#include <algorithm>
#include <string>

#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "tests/support/game/FloorFixture.h"

namespace dctest {

class MonsterOnFloor : public FloorFixture {
protected:
    game::Point heroAt() { return {heroSprite().x(), heroSprite().y()}; }
    // Nothing touches a hero without a body.
    void heroWithoutBody() { floor().hero().Object->body()->setActive(false); }

    // A monster of the database, awake and listed, (dx, dy) from the hero; a still
    // one does not walk.
    game::MonsterPtr awakeAt(const std::string& name, float dx, float dy, bool still = true) {
        const game::MonsterRecord* r = game::Compendium.findMonster(name);
        EXPECT_TRUE(r) << name;
        if (!r) return nullptr;
        const game::Point h = heroAt();
        game::MonsterPtr m = floor().monsters().spawnDormant(*r, static_cast<float>(h.x) + dx,
                                                            static_cast<float>(h.y) + dy, false);
        EXPECT_TRUE(m) << name;
        floor().monsters().wake(m);
        if (still) m->Data.Speed = 0;
        stepFrames(5);  // listed 50 ms after the wake
        const auto& awake = floor().state().AggroList;
        EXPECT_TRUE(std::find(awake.begin(), awake.end(), m) != awake.end()) << name;
        return m;
    }
    // Back on (dx, dy) from the hero, at rest.
    void putBack(const game::MonsterPtr& m, float dx, float dy) {
        const game::Point h = heroAt();
        m->sprite->setPosition(static_cast<float>(h.x) + dx, static_cast<float>(h.y) + dy);
        if (auto b = engine::Body::of(*m->sprite)) b->setLinearVelocity(0, 0);
    }
};

}  // namespace dctest
