#pragma once
// The skeleton that "Summon Skeleton" calls up, as the owner of its body: the
// monsters' contact rules hit a monster that touches it, and nothing hurts it.
//
//   if (auto skeleton = e.otherOwner<game::SummonedSkeleton>()) ...   // Type "Summon"
#include <memory>
#include <string>

#include "engine/physics/BodyOwner.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/SupportSkills.h"

namespace game {

struct SummonedSkeleton : engine::BodyOwner {
    double Hp = SkeletonSummon::kHp;  // never changed or read
    std::string Type = "Summon";
    std::weak_ptr<engine::Sprite> sprite;
};

}  // namespace game
