#pragma once
// The weapon's swing around the hero, by facing: the walk frame the hero shows,
// whether the weapon is drawn in front of him or behind, and its three poses —
// where it starts, where a 150 ms tween carries it (targets taken from the hero
// as the tween starts) and how it rests once the tween is over (from the hero as
// it ends). Offsets are from the hero's position; an absent value is left as it is.
//
//   const game::SwingPoses* p = game::swingPoses(facing);   // nothing for Facing::None
//   hero.setFrame(p->heroFrame);
//   game::applyPose(weapon, p->start, hero.x(), hero.y());
#include <optional>

#include "engine/display/DisplayObject.h"
#include "engine/time/Transitions.h"
#include "game/combat/CombatTexts.h"

namespace game {

struct WeaponPose {
    std::optional<float> rotation;
    std::optional<float> dx, dy;  // both or neither
    std::optional<float> xScale, yScale;
};

struct SwingPoses {
    int heroFrame;
    bool weaponInFront;
    WeaponPose start, tween, rest;
};

inline constexpr double kSwingMs = 150;      // the weapon's tween
inline constexpr double kSwingDoneMs = 10;   // after it, until the next swing may start
inline constexpr double kPunchMs = 100;      // a bare-handed swing, whole

// The scripted upward swing of a story scene uses the poses facing up, with the
// weapon put under everything in its layer.
const SwingPoses* swingPoses(Facing f);

// Sets the pose on `o` at once, around the hero's position.
void applyPose(engine::DisplayObject& o, const WeaponPose& pose, float heroX, float heroY);
// The same pose as a tween's targets.
engine::TransitionParams poseTween(const WeaponPose& pose, float heroX, float heroY, double ms);

}  // namespace game
