/*
 * Keeps one constant set of poses for each of the four drawable facings and turns a pose either
 * into immediate setter calls or into tween targets. A caller picks a set by facing, applies its
 * start pose, runs the tween built from the middle one and applies the rest pose at the end.
 */
#include "game/combat/Swing.h"

namespace game {
namespace {

// Values in a pose run rotation, dx, dy, xScale, yScale. Facing down, the rest pose holds only
// rotation 0, so the weapon stays where the tween left it.
constexpr SwingPoses kDown{2, true, {-120, 15, -5, {}, {}}, {0, -5, 15, 1, -1}, {0, {}, {}, {}, {}}};
constexpr SwingPoses kRight{4, true, {-50, 0, -5, {}, 1}, {120, 10, -5, {}, {}}, {0, -14, 14, {}, -1}};
constexpr SwingPoses kLeft{2, false, {50, 0, -5, {}, 1}, {-120, -10, -5, {}, {}}, {0, 12, 8, {}, {}}};
constexpr SwingPoses kUp{2, false, {60, -12, 0, 1, -1}, {260, 15, -5, {}, {}}, {0, 0, 10, -1, -1}};

}  // namespace

const SwingPoses* swingPoses(Facing f) {
    switch (f) {
        case Facing::Down: return &kDown;
        case Facing::Right: return &kRight;
        case Facing::Left: return &kLeft;
        case Facing::Up: return &kUp;
        case Facing::None: break;
    }
    return nullptr;
}

void applyPose(engine::DisplayObject& o, const WeaponPose& pose, float heroX, float heroY) {
    // The tests ask whether a value is present, not whether it is nonzero, so a rotation of 0 is
    // still applied.
    if (pose.xScale) o.setXScale(*pose.xScale);
    if (pose.yScale) o.setYScale(*pose.yScale);
    if (pose.rotation) o.setRotation(*pose.rotation);
    if (pose.dx && pose.dy) o.setPosition(heroX + *pose.dx, heroY + *pose.dy);
}

engine::TransitionParams poseTween(const WeaponPose& pose, float heroX, float heroY, double ms) {
    engine::TransitionParams p;
    p.time = ms;
    p.rotation = pose.rotation;
    p.xScale = pose.xScale;
    p.yScale = pose.yScale;
    if (pose.dx && pose.dy) {
        p.x = heroX + *pose.dx;
        p.y = heroY + *pose.dy;
    }
    return p;
}

}  // namespace game
