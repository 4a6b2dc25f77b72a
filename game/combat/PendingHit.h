#pragma once
// A hit box's contact with a monster, held from the moment it begins to its
// reaction kContactReactionMs later (bodies never change inside a contact report).
//
//   // in the monster's collision listener, phase "began":
//   if (auto box = event.otherOwner<game::HitObject>())
//       later(game::kContactReactionMs, [hit = game::PendingHit(box, monster)]() mutable {
//           if (auto c = hit.resolve(ctx, heroFacing())) present(*c);
//       });
//
// The hit is taken when the contact begins, and the box is held with it: many
// boxes (a status tick, a frost nova's last frame) are removed by their own timer
// in the very frame the reaction runs, and on a clock that moves a whole frame at
// a time the removal comes first. So whether the box "still exists" at the
// reaction means only whether it was consumed meanwhile — Judgement took it, or a
// hero shot was spent on another monster — never whether its time ran out.
#include <memory>
#include <optional>

#include "game/combat/CombatContext.h"
#include "game/combat/HitMotions.h"
#include "game/combat/HitObjects.h"
#include "game/combat/MonsterContacts.h"
#include "game/combat/MonsterState.h"

namespace game {

class PendingHit {
public:
    PendingHit(std::shared_ptr<HitObject> box, std::weak_ptr<MonsterState> monster)
        : box_(std::move(box)), monster_(std::move(monster)) {}

    // The box was consumed since the contact began: its reaction does nothing.
    bool consumed() const { return !box_ || box_->removed; }

    // The reaction: the contact rules on the box and the monster, or nothing when
    // the box was consumed or the monster is gone or dying.
    std::optional<HitBoxContact> resolve(CombatContext& ctx, Facing facing) const;

private:
    std::shared_ptr<HitObject> box_;  // shared with the box's other contacts: once-per-box effects stay once
    std::weak_ptr<MonsterState> monster_;
};

}  // namespace game
