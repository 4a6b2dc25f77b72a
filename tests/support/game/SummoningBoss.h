#pragma once
// A stand-in for a level script's boss that summons: a still body far off the
// floor, owned by a boss monster, handed to the flag board as its Summoner with a
// request for `count` trap spawns (the board starts the trap spawner next frame).
// Hold the answer: a body only points at its owner, and trap spawns land only
// while their summoner lives.
//
//   game::MonsterPtr boss = dctest::summonTrapSpawns(scene, 4);
//   ...
//   boss->Data.Hp = 0;  // what is still falling does not land
#include <memory>

#include <gtest/gtest.h>

#include "engine/display/Shapes.h"
#include "engine/physics/Body.h"
#include "game/combat/MonsterState.h"
#include "game/core/GameState.h"
#include "game/scene/GameScene.h"

namespace dctest {

inline game::MonsterPtr summonTrapSpawns(game::GameScene& s, int count) {
    const game::MonsterRecord* dovuz = game::Compendium.findMonster("Dovuz");
    EXPECT_TRUE(dovuz);
    if (!dovuz) return nullptr;
    auto boss = std::make_shared<game::MonsterState>(game::MonsterState::spawned(*dovuz));
    boss->isBoss = true;
    auto look = engine::Rect::create(s.layers().WorldFront, 3000, 3000, 30, 30);
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.owner = boss;
    EXPECT_TRUE(s.physics().addBody(look, def));
    s.layers().uiGroup->Summoner = look;
    s.layers().uiGroup->SpawnRandom = count;
    return boss;
}

}  // namespace dctest
