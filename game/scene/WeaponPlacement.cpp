/*
 * Sets the worn weapon and shield beside the hero for his walk sequence and frame, and orders the
 * three by inserting them again on top. The offsets are added to the hero's own position, so the
 * pieces must share his coordinates. The shield is handled after the weapon, so with both worn its
 * inserts settle the final order.
 */
#include "game/scene/WeaponPlacement.h"

#include "engine/display/Group.h"

namespace game {
namespace {

struct Offset {
    float x, y;
};
// Offsets for walk frames 2, 4 and any other.
struct FrameOffsets {
    Offset f2, f4, other;
    Offset at(int frame) const { return frame == 2 ? f2 : frame == 4 ? f4 : other; }
};

enum class Facing { Up, Down, Left, Right, None };

Facing facingOf(const std::string& seq) {
    if (seq == "WalkUp") return Facing::Up;
    if (seq == "WalkDown") return Facing::Down;
    if (seq == "WalkLeft") return Facing::Left;
    if (seq == "WalkRight") return Facing::Right;
    return Facing::None;
}

// Inserting an object into the parent it already has moves it above its siblings. A null piece is
// ignored, so callers may pass one that is not worn.
void toTop(const engine::DisplayObjectPtr& o) {
    if (!o) return;
    if (auto p = o->parent()) p->insert(o);
}

}  // namespace

void PlaceWornPieces(HeroRig& rig, bool hpAboveZero) {
    // With no Hp left, the pieces stay where they were last put.
    if (!rig.Object || !rig.Object->sprite || !hpAboveZero) return;
    auto& hero = *rig.Object->sprite;
    const Facing facing = facingOf(hero.sequence());
    if (facing == Facing::None) return;
    const int frame = hero.frame();
    const float hx = hero.x(), hy = hero.y();
    engine::DisplayObjectPtr heroPtr = rig.Object->sprite;

    if (rig.state.WepEquip && !rig.Object->Attacking && rig.ObjectWeapon) {
        auto& w = *rig.ObjectWeapon;
        static const FrameOffsets kUp{{-2, 14}, {0, 16}, {0, 12}}, kDown{{2, 14}, {0, 16}, {0, 12}},
            kLeft{{10, 8}, {16, 8}, {12, 8}}, kRight{{-18, 16}, {-12, 14}, {-14, 14}};
        Offset o{};
        switch (facing) {
            case Facing::Up: toTop(heroPtr); w.setXScale(-1); o = kUp.at(frame); break;
            case Facing::Down: toTop(heroPtr); toTop(rig.ObjectWeapon); w.setScale(1, -1); o = kDown.at(frame); break;
            case Facing::Left: toTop(heroPtr); w.setScale(1, -1); o = kLeft.at(frame); break;
            case Facing::Right: toTop(heroPtr); toTop(rig.ObjectWeapon); w.setScale(-1, -1); o = kRight.at(frame); break;
            case Facing::None: break;
        }
        // Facing left on frame 4 the offset is 16, 8, so a hero at 100, 200 has the weapon at 116,
        // 208.
        w.setPosition(hx + o.x, hy + o.y);
    }
    if (rig.state.ShiEquip && rig.ObjectShield) {
        auto& s = *rig.ObjectShield;
        const bool blocking = rig.Object->Blocking;
        static const FrameOffsets kUp{{-21, 4}, {-19, 2}, {-21, 0}}, kDown{{0, 2}, {0, 2}, {0, 0}},
            kLeft{{-4, 0}, {-10, 0}, {-8, 0}}, kRight{{-4, 0}, {-8, 0}, {-6, 0}};
        Offset o{};
        switch (facing) {
            case Facing::Up: toTop(heroPtr); o = kUp.at(frame); break;
            case Facing::Down:
                toTop(heroPtr);
                toTop(rig.ObjectShield);
                o = kDown.at(frame);
                // While blocking, this replaces the walk offset on these frames only; the other
                // frames keep the table's value.
                if (blocking && (frame == 2 || frame == 4)) o = {-5, 0};
                break;
            case Facing::Left:
                toTop(heroPtr);
                toTop(rig.ObjectShield);
                o = kLeft.at(frame);
                if (blocking && frame == 4) o = {-14, 1};
                break;
            case Facing::Right:
                toTop(heroPtr);
                // Facing right it is the weapon that goes above the hero, which leaves the shield
                // behind him.
                toTop(rig.ObjectWeapon);
                o = kRight.at(frame);
                if (blocking && frame == 2) o = {-1, 0};
                break;
            case Facing::None: break;
        }
        s.setPosition(hx + o.x, hy + o.y);
    }
}

}  // namespace game
