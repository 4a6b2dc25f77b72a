#pragma once
// Where the hero's actions put their boxes and shots, and how big they are, by
// his facing. "Across" runs across the facing, "along" with it: facing down or
// up a box is `across` wide and `along` high, facing left or right the other way
// round. Offsets are from the hero's position; screen y grows downward.
//
//   game::BoxGeometry g = game::meleeBox(facing, armed);       // nothing for Facing::None
//   boxes.make({..., .shape = HitBoxShape::box(g->width, g->height), .at = {hx + g->dx, hy + g->dy}});
#include <optional>
#include <span>

#include "game/combat/CombatTexts.h"
#include "game/combat/FacingPlacement.h"
#include "game/core/ItemRecord.h"

namespace game {

// A weapon's `AType`: a melee box or a shot.
enum class WeaponAttack { Melee, Ranged };
inline constexpr EnumText<WeaponAttack> kWeaponAttackTexts[] = {
    {WeaponAttack::Melee, "Melee"},
    {WeaponAttack::Ranged, "Ranged"},
};
constexpr std::span<const EnumText<WeaponAttack>> enumTexts(WeaponAttack) { return kWeaponAttackTexts; }

struct BoxGeometry {
    double dx = 0, dy = 0;
    double width = 0, height = 0;
    bool operator==(const BoxGeometry&) const = default;
};

// A box `ahead` px toward the facing, `across` by `along`.
std::optional<BoxGeometry> boxAhead(Facing f, double ahead, double across, double along);

// The interaction scanner: 20 x 20, 15 px ahead.
inline constexpr double kScannerSize = 20, kScannerAhead = 15;

// The swing's box: with a weapon 40 across, 30 along, 20 ahead; bare-handed 15
// across, 10 along, 30 ahead.
struct MeleeReach {
    double across, along, ahead;
};
inline constexpr MeleeReach kArmedReach{40, 30, 20}, kBareReach{15, 10, 30};
std::optional<BoxGeometry> meleeBox(Facing f, bool armed);

// A ranged weapon's shot starts 20 px ahead, turned so the image flies head first.
inline constexpr double kShotAhead = 20;
std::optional<Placement> shotPlacement(Facing f);

// The block box: the shield's W across and H along (10 and 5 bare-handed, or for
// a shield whose record lacks them), 15 px ahead.
inline constexpr double kBlockAhead = 15, kBareBlockAcross = 10, kBareBlockAlong = 5;
std::optional<BoxGeometry> blockBox(Facing f, const ItemRecord* shield);

// The slam box, from the hero's raised position: 70 across, 50 along with a
// shield (10 and 5 without), placed a little low for a raised hero.
inline constexpr double kSlamAcross = 70, kSlamAlong = 50;
std::optional<BoxGeometry> slamBox(Facing f, bool shielded);

// The fireball at its launch: its place and turn, and its direction code
// (1 left, 2 right, 3 down, 4 up), along which it is pushed every frame.
struct FireballLaunch {
    Placement at;
    int Dir = 0;
};
inline constexpr double kFireballRadius = 20, kFireballPush = 0.0005;
// The fireball is light, so that its small push of every frame adds up to a fast
// shot within its first second (about 250 px), as a fireball should fly.
inline constexpr double kFireballDensity = 0.01;
std::optional<FireballLaunch> fireballLaunch(Facing f);
// The fireball's push for its direction code (none for another code).
Impulse fireballPush(int dir);

// The dash: an impulse of 30 toward the facing (none facing nowhere).
inline constexpr double kDashImpulse = 30;

}  // namespace game
