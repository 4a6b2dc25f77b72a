#pragma once
// The casters' spells on a real tower floor: the game scene entered on a closed
// room, nothing spawning, the hero in its middle; casters of the monster database
// placed around him, awake, with their own count held so the test says when they
// cast (the AI's own casts are the subject of one test).
//
//   class MySpellTest : public MonsterSpellScene {};
//   TEST_F(MySpellTest, Throws) {
//       GameScene& s = floor();
//       MonsterPtr m = caster(s, "Skeleton", {-120, 0});
//       cast(s, m);
//       stepFrames(framesFor(300) + 1);
//       EXPECT_EQ(shots(s).size(), 1u);
//   }
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/sound/SoundTables.h"
#include "game/anim/MonsterBinding.h"
#include "tests/game/combat/SpellHelpers.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace dctest {

class MonsterSpellScene : public SceneEntryFixture {
protected:
    // The hero stands in the middle of the 24 x 24 room, far from its walls.
    static constexpr float kHeroX = 100 + 31 * 12, kHeroY = 100 + 31 * 12;

    void SetUp() override {
        SceneEntryFixture::SetUp();
        game::LoadSoundTables(resDir().string());
        game::BindMonsterSprites();
        writeMap(room("map_a1_1", 24, 24));
    }

    // The first floor of the first tower with the hero in the room's middle, hit
    // points to spare and `def` defence, so a hit's cost is plain to work out.
    game::GameScene& floor(double def = 0) {
        game::GameScene& s = enterTower(game::TowerId::Genesis, 0, "map_a1_1");
        s.state().SpawnBudget = 0;
        EXPECT_TRUE(s.monsters().spawned().empty()) << "a monster of the floor's own would cast too";
        moveHero(s, kHeroX, kHeroY);
        game::PlayerData.MaxHp = game::PlayerData.Hp = 1000;
        game::PlayerData.Def = def;
        return s;
    }
    static void moveHero(game::GameScene& s, float x, float y) { s.hero().Object->sprite->setPosition(x, y); }
    static game::Point heroAt(game::GameScene& s) {
        return {s.hero().Object->sprite->x(), s.hero().Object->sprite->y()};
    }
    // Shots fly through a hero without a body: their flight can be watched whole.
    static void heroWithoutBody(game::GameScene& s) { s.hero().Object->body()->setActive(false); }

    // A monster of the database, awake and listed, standing `offset` from the hero;
    // it neither walks nor counts toward casts of its own.
    game::MonsterPtr caster(game::GameScene& s, const std::string& name, game::Point offset) {
        const game::MonsterRecord* r = game::Compendium.findMonster(name);
        EXPECT_TRUE(r) << name;
        if (!r) return nullptr;
        const game::Point h = heroAt(s);
        game::MonsterPtr m = s.monsters().spawnDormant(*r, static_cast<float>(h.x + offset.x),
                                                       static_cast<float>(h.y + offset.y), false);
        s.monsters().wake(m);
        m->Data.Speed = 0;
        m->setAi(game::MonsterAi::None);
        stepFrames(5);  // listed 50 ms after the wake
        EXPECT_TRUE(std::find(s.state().AggroList.begin(), s.state().AggroList.end(), m) != s.state().AggroList.end());
        return m;
    }
    static void keepOnly(const game::MonsterPtr& m, const std::string& spell) { spells::keepOnly(m, spell); }
    static void cast(game::GameScene& s, const game::MonsterPtr& m) { spells::cast(s.floor(), m); }
    static int framesFor(double ms) { return spells::framesFor(ms); }
    static std::vector<spells::ShotSeen> shots(game::GameScene& s) { return spells::shots(s.layers()); }
    // The sprites of an effect's set in a layer.
    static std::vector<std::shared_ptr<engine::Sprite>> effects(const engine::GroupPtr& layer, const std::string& set) {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        const game::SpriteSet* fx = game::LoadAnim.find(set);
        EXPECT_TRUE(fx) << set;
        if (!fx) return out;
        for (const auto& o : layer->children())
            if (auto sp = std::dynamic_pointer_cast<engine::Sprite>(o); sp && sp->sheet() == fx->sheet) out.push_back(sp);
        return out;
    }
    // An invisible square of `size` px, as the ice shots and the permafrost spike are.
    static ::testing::AssertionResult invisibleSquare(const engine::DisplayObjectPtr& look, float size) {
        auto rect = std::dynamic_pointer_cast<engine::Rect>(look);
        if (!rect) return ::testing::AssertionFailure() << "not a rectangle";
        if (rect->isVisible()) return ::testing::AssertionFailure() << "seen";
        if (rect->width() != size || rect->height() != size)
            return ::testing::AssertionFailure() << rect->width() << " x " << rect->height();
        return ::testing::AssertionSuccess();
    }
};

}  // namespace dctest
