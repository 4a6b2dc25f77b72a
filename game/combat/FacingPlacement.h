#pragma once
// Placing things around the hero by facing: the four values the skills list for
// left / right / down / up, and an offset with its turn and flips.
//
//   game::FacingValues ahead{20, 20, 25, 20};
//   game::Placement p = game::Placement::ahead(facing, ahead.of(facing));  // centre from the hero
#include <array>

#include "game/combat/CombatTexts.h"
#include "game/combat/KnockBack.h"

namespace game {

// Values in the order the game lists them: left, right, down, up.
struct FacingValues {
    double left = 0, right = 0, down = 0, up = 0;
    // Facing::None has no value of its own: 0.
    constexpr double of(Facing f) const {
        switch (f) {
            case Facing::Left: return left;
            case Facing::Right: return right;
            case Facing::Down: return down;
            case Facing::Up: return up;
            case Facing::None: break;
        }
        return 0;
    }
};

// Where something goes from a point (screen y grows downward), turned by
// `rotation` degrees, mirrored (x scale -1) or flipped (y scale -1).
struct Placement {
    double dx = 0, dy = 0, rotation = 0;
    bool mirrored = false, flipped = false;
    bool operator==(const Placement&) const = default;

    // `d` px toward the facing: left x - d, right x + d, down y + d, up y - d.
    static Placement ahead(Facing f, double d, double rotation = 0) {
        const Impulse v = alongFacing(f, d);
        return {v.x, v.y, rotation};
    }
};

// The entry of a facing in a left / right / down / up array; nullptr for Facing::None.
template <class T>
constexpr const T* byFacing(const std::array<T, 4>& values, Facing f) {
    switch (f) {
        case Facing::Left: return &values[0];
        case Facing::Right: return &values[1];
        case Facing::Down: return &values[2];
        case Facing::Up: return &values[3];
        case Facing::None: break;
    }
    return nullptr;
}

// One placement per facing, left / right / down / up.
using FacingPlacements = std::array<Placement, 4>;
constexpr const Placement* placementFor(const FacingPlacements& p, Facing f) { return byFacing(p, f); }

constexpr bool sideways(Facing f) { return f == Facing::Left || f == Facing::Right; }

}  // namespace game
