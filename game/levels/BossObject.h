#pragma once
// A tower's boss: a monster of the fight rules (its own copy of its database
// record, hurt by the hero's hits but never killed by them, isBoss) that a level
// script made and steers itself. It is no spawned monster: it is never on the
// awake list, and its death is the script's business.
//
//   auto boss = BossObject::make(Compendium.MonsterDB[0], sprite);   // Dovuz
//   def.owner = boss;                  // its body answers owner<MonsterState>()
//   if (boss->Data.Hp <= 0) ...        // the script watches its hit points
#include <memory>

#include "engine/sprite/Sprite.h"
#include "game/combat/MonsterState.h"

namespace game {

struct BossObject : MonsterState {
    int Phase = 1;         // the AI's phase
    int Teles = 0;         // teleports since the last ring (the first tower's)
    bool Casting = false;  // a cast is under way
    bool lock = false;     // an attack of the first tower's second form is under way
    bool FirstAttack = true;
    int Counting = 0;      // motes landed in a heal channel (the third tower's)

    static std::shared_ptr<BossObject> make(const MonsterRecord& record, std::shared_ptr<engine::Sprite> view) {
        auto b = std::make_shared<BossObject>();
        static_cast<MonsterState&>(*b) = MonsterState::spawned(record);
        b->isBoss = true;
        b->stage = MonsterStage::Awake;
        b->sprite = std::move(view);
        return b;
    }
    // Still on the floor, with hit points left.
    bool alive() const { return sprite && !sprite->removed() && Data.Hp > 0; }
};

using BossPtr = std::shared_ptr<BossObject>;

}  // namespace game
