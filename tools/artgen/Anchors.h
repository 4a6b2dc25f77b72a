#pragma once
// Where the hero's hands are, so that the body, weapon and shield pictures, drawn in
// one 96 x 96 cell about one centre, meet in every walk frame. The game places the
// weapon and shield sprites at fixed offsets from the hero per facing and walk
// position and flips the weapon; the body's hands are put where that lands the grip.

namespace artgen {

enum class Facing { Down = 0, Right = 1, Left = 2, Up = 3 };
// Position within a four-frame walk: 1 and 3 stand, 2 and 4 stride.
enum class Pose { Stand = 0, StrideA = 1, StrideB = 2 };

struct Pixel { int x, y; };

constexpr int kCell = 96;
// The pixel of every weapon picture that the hand closes on: the grip, just inside the
// picture's lower-right corner (pictures end at cell (40, 56)).
constexpr Pixel kWeaponGrip{37, 53};
// Where a shield's straps sit in its picture, right of the cell centre.
constexpr Pixel kShieldGrip{56, 52};

struct Placement { int xScale, yScale, dx, dy; };

// The game's weapon placement beside the hero (scales flip about the cell centre).
constexpr Placement weaponPlacement(Facing f, Pose p) {
    switch (f) {
    case Facing::Up: return {-1, -1, p == Pose::StrideA ? -2 : 0, p == Pose::StrideA ? 14 : (p == Pose::StrideB ? 16 : 12)};
    case Facing::Down: return {1, -1, p == Pose::StrideA ? 2 : 0, p == Pose::StrideA ? 14 : (p == Pose::StrideB ? 16 : 12)};
    case Facing::Left: return {1, -1, p == Pose::StrideA ? 10 : (p == Pose::StrideB ? 16 : 12), 8};
    case Facing::Right: return {-1, -1, p == Pose::StrideA ? -18 : (p == Pose::StrideB ? -12 : -14), p == Pose::StrideA ? 16 : 14};
    }
    return {1, 1, 0, 0};
}

// The game's shield placement (never flipped), outside a block.
constexpr Placement shieldPlacement(Facing f, Pose p) {
    switch (f) {
    case Facing::Up: return {1, 1, p == Pose::StrideA ? -21 : (p == Pose::StrideB ? -19 : -21), p == Pose::StrideA ? 4 : (p == Pose::StrideB ? 2 : 0)};
    case Facing::Down: return {1, 1, 0, p == Pose::Stand ? 0 : 2};
    case Facing::Left: return {1, 1, p == Pose::StrideA ? -4 : (p == Pose::StrideB ? -10 : -8), 0};
    case Facing::Right: return {1, 1, p == Pose::StrideA ? -4 : (p == Pose::StrideB ? -8 : -6), 0};
    }
    return {1, 1, 0, 0};
}

// A pixel of a sprite's picture as it lands in the hero's cell after the placement.
constexpr Pixel placed(Pixel art, Placement pl) {
    int x = pl.xScale < 0 ? kCell - 1 - art.x : art.x;
    int y = pl.yScale < 0 ? kCell - 1 - art.y : art.y;
    return {x + pl.dx, y + pl.dy};
}

// The hero's weapon hand and shield hand in his own cell.
constexpr Pixel weaponHand(Facing f, Pose p) { return placed(kWeaponGrip, weaponPlacement(f, p)); }
constexpr Pixel shieldHand(Facing f, Pose p) { return placed(kShieldGrip, shieldPlacement(f, p)); }

}  // namespace artgen
