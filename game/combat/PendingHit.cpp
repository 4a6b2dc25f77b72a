/*
 * Turns a held contact into its outcome, keeping the monster locked so it outlives the call to
 * ResolveHitBoxContact.
 */
#include "game/combat/PendingHit.h"

namespace game {

std::optional<HitBoxContact> PendingHit::resolve(CombatContext& ctx, Facing facing) const {
    if (consumed()) return std::nullopt;
    const MonsterPtr monster = monster_.lock();
    if (!monster || monster->dying()) return std::nullopt;
    return ResolveHitBoxContact(ctx, *monster, *box_, facing);
}

}  // namespace game
