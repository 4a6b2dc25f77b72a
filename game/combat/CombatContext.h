#pragma once
// What the combat rules read and change besides the monster and the hit object.
// The scene fills one from its own state for each call:
//
//   game::CombatContext ctx{PlayerData, rig.combat, engine.random()};
//   ctx.sceneChanging = ChangeScene;
//   ctx.worldItem = WorldState.WorldisItem ? WorldState.WorldItem : nullptr;
//   auto out = game::MonsterDamageResolve(ctx, *monster);
#include "engine/core/Random.h"
#include "game/floor/HeroCombatState.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

struct CombatContext {
    PlayerDataRecord& player;  // the hero's record: weapon, armor, stats, buffs, debuffs, Hp
    HeroCombatState& hero;     // the hero sprite's combat fields
    engine::Random& random;    // the game's one generator; every roll comes from it
    bool sceneChanging = false;  // the scene is being left: damage changes nothing
    ItemPtr worldItem;           // in an item world, the equipped piece it grew from
};

}  // namespace game
