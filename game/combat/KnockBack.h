#pragma once
// How hard the hero's hits and the contact reactions push. Strengths are in the
// game's units; an impulse is strength x 0.1 along a direction (the hero's own
// push back from a touch is 20 x 0.25), which the scene scales to its physics.
//
//   game::KnockBackStrength kb = game::hitKnockBack(weapon, monster.Data.Weight, box);
//   if (game::hitPushes(monster, box, crushed, facing))
//       body->applyImpulse(game::alongFacing(facing, kb.strength * game::kImpulsePerStrength));
#include "game/combat/CombatTexts.h"
#include "game/combat/DamageMath.h"
#include "game/combat/HitObjects.h"
#include "game/combat/MonsterState.h"

namespace game {

inline constexpr double kImpulsePerStrength = 0.1;

struct Impulse {
    double x = 0, y = 0;
    bool operator==(const Impulse&) const = default;
};

// A unit step along the hero's facing: down +y, up -y, left -x, right +x; none for Facing::None.
Impulse alongFacing(Facing facing, double amount);

// The weapon's Impact against the monster's Weight, put into bands: 0 or less
// pushes 2, 1 to 5 pushes 10, 6 to 10 pushes 25, 11 or more pushes 50 and marks the
// monster pushed. A value between two bands (5.5) is used as it is.
struct KnockBackBand {
    double from, to;  // inclusive
    double strength;
    bool pushed;
};
inline constexpr double kNoBound = 1e300;
inline constexpr KnockBackBand kKnockBackBands[] = {
    {-kNoBound, 0, 2, false},
    {1, 5, 10, false},
    {6, 10, 25, false},
    {11, kNoBound, 50, true},
};

struct KnockBackStrength {
    double strength = 0;
    bool pushed = false;  // for kPushedMs
};
KnockBackStrength knockBackBand(double impactOverWeight);

// The push of a hit box's contact: bare hands count as 2 before the bands, a
// weapon its Impact less the monster's Weight; a skill box pushes 50 and a box
// with KnockBack 100.
KnockBackStrength hitKnockBack(const WeaponStats& weapon, double monsterWeight, const HitObject& box);

// Whether the hit pushes at all: never a boss, never a Pop Up box or one with
// NoBack, never a crushing hit or a monster without hit points; a Freeze box
// facing up does not push.
bool hitPushes(const MonsterState& monster, const HitObject& box, bool crushed, Facing facing);

// The pushes of shield boxes along the hero's facing (bosses are pushed too).
inline constexpr double kShieldBlockStrength = 10, kShieldSlamStrength = 30;

// A monster's touch pushes both apart, axis by axis: the monster 20 x 0.1 away
// from the hero (while it has hit points), and, when the hero took the hit, the
// hero 20 x 0.25 the other way unless its armor holds it (the bare body "Bday" or
// an "Iron" armor). An axis on which they are level pushes nothing.
struct TouchPushes {
    Impulse monster, hero;
    bool stopMonster = false;  // its velocity goes to zero before the push
};
TouchPushes touchPushes(double monsterX, double monsterY, double heroX, double heroY, bool monsterLives,
                        bool heroPushed, const ItemRecord* heroArmor);

}  // namespace game
