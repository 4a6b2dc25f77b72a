/*
 * Turns the hero's facing into offsets, sizes and turns for his boxes and shots, keeping no state
 * between calls. Melee and block boxes pick their measures and go through one shared helper, while
 * the slam box reads its centre from a table. A facing of None gives an empty optional, so callers
 * must test the result before using it.
 */
#include "game/combat/HeroActionsGeometry.h"

namespace game {

std::optional<BoxGeometry> boxAhead(Facing f, double ahead, double across, double along) {
    if (f == Facing::None) return std::nullopt;
    const Impulse at = alongFacing(f, ahead);
    // An armed swing, 40 across and 30 along, is 40 wide and 30 high facing down, but 30 wide and
    // 40 high facing left.
    return sideways(f) ? BoxGeometry{at.x, at.y, along, across} : BoxGeometry{at.x, at.y, across, along};
}

std::optional<BoxGeometry> meleeBox(Facing f, bool armed) {
    const MeleeReach& r = armed ? kArmedReach : kBareReach;
    return boxAhead(f, r.ahead, r.across, r.along);
}

std::optional<Placement> shotPlacement(Facing f) {
    static constexpr FacingValues kTurn{90, -90, 0, -180};
    if (f == Facing::None) return std::nullopt;
    return Placement::ahead(f, kShotAhead, kTurn.of(f));
}

std::optional<BoxGeometry> blockBox(Facing f, const ItemRecord* shield) {
    // A null pointer and a record named "None" both count as no shield. W and H fall back
    // separately: W 30 with no H gives 30 across and 5 along.
    const bool worn = shield && shield->Name != "None";
    const double across = worn ? shield->W.value_or(kBareBlockAcross) : kBareBlockAcross;
    const double along = worn ? shield->H.value_or(kBareBlockAlong) : kBareBlockAlong;
    return boxAhead(f, kBlockAhead, across, along);
}

std::optional<BoxGeometry> slamBox(Facing f, bool shielded) {
    const double across = shielded ? kSlamAcross : kBareBlockAcross;
    const double along = shielded ? kSlamAlong : kBareBlockAlong;
    // Left, right, down, up: the box sits lower than the facing alone would put
    // it, the hero being 10 px up when it is made.
    static constexpr std::array<std::pair<double, double>, 4> kCentre = {
        {{-25, 10}, {25, 10}, {0, 25}, {0, -10}}};
    const auto* c = byFacing(kCentre, f);
    if (!c) return std::nullopt;
    return sideways(f) ? BoxGeometry{c->first, c->second, along, across}
                       : BoxGeometry{c->first, c->second, across, along};
}

std::optional<FireballLaunch> fireballLaunch(Facing f) {
    switch (f) {
        case Facing::Left: return FireballLaunch{{-20, 0, 90}, 1};
        case Facing::Right: return FireballLaunch{{20, 0, 90}, 2};
        case Facing::Down: return FireballLaunch{{0, 25, 0}, 3};
        case Facing::Up: return FireballLaunch{{0, -20, 0}, 4};
        case Facing::None: break;
    }
    return std::nullopt;
}

// The codes must stay in step with those set by fireballLaunch. Code 4 pushes by negative y, which
// is up the screen.
Impulse fireballPush(int dir) {
    switch (dir) {
        case 1: return {-kFireballPush, 0};
        case 2: return {kFireballPush, 0};
        case 3: return {0, kFireballPush};
        case 4: return {0, -kFireballPush};
        default: return {};
    }
}

}  // namespace game
