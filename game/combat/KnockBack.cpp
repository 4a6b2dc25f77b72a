/*
 * Works out pushes as plain numbers: a strength for a hit, a yes or no for whether it pushes, a
 * direction, and the pair of impulses when a monster and the hero touch. The functions keep no
 * state and move no body; the caller applies what they return.
 */
#include "game/combat/KnockBack.h"

namespace game {

namespace {

constexpr double kSkillBoxStrength = 50, kKnockBackBoxStrength = 100;
constexpr double kTouchStrength = 20, kHeroImpulsePerStrength = 0.25;

// Points from `to` towards `from`: a monster at 120 and the hero at 100 give 1, which drives the
// monster further off.
double sign(double from, double to) { return from > to ? 1 : (from < to ? -1 : 0); }

}  // namespace

Impulse alongFacing(Facing facing, double amount) {
    switch (facing) {
        case Facing::Down: return {0, amount};
        case Facing::Up: return {0, -amount};
        case Facing::Left: return {-amount, 0};
        case Facing::Right: return {amount, 0};
        case Facing::None: break;
    }
    return {};
}

KnockBackStrength knockBackBand(double v) {
    for (const KnockBackBand& b : kKnockBackBands)
        if (v >= b.from && v <= b.to) return {b.strength, b.pushed};
    return {v, false};
}

KnockBackStrength hitKnockBack(const WeaponStats& weapon, double monsterWeight, const HitObject& box) {
    // Impact 12 against Weight 4 leaves 8, so the push is 25. Bare hands ignore the Weight and
    // land on 10.
    KnockBackStrength kb = knockBackBand(weapon.held ? weapon.Impact - monsterWeight : 2);
    if (box.SkillDmg) kb.strength = kSkillBoxStrength;
    // Comes last, so a skill box with KnockBack pushes 100. Both flags replace the strength only;
    // `pushed` stays as the band set it.
    if (box.KnockBack) kb.strength = kKnockBackBoxStrength;
    return kb;
}

bool hitPushes(const MonsterState& m, const HitObject& box, bool crushed, Facing facing) {
    if (m.isBoss || box.OnHit == BoxOnHit::PopUp || box.NoBack || crushed || m.Data.Hp <= 0) return false;
    return !(facing == Facing::Up && box.Freeze);
}

TouchPushes touchPushes(double mx, double my, double hx, double hy, bool monsterLives, bool heroPushed,
                        const ItemRecord* heroArmor) {
    TouchPushes out;
    if (!monsterLives) return out;
    const double sx = sign(mx, hx), sy = sign(my, hy);
    out.monster = {sx * kTouchStrength * kImpulsePerStrength, sy * kTouchStrength * kImpulsePerStrength};
    out.stopMonster = sx != 0 || sy != 0;
    // No armor record at all counts as holding, so a null pointer leaves the hero unpushed.
    const bool armorHolds = !heroArmor || heroArmor->Name == "Bday" || heroArmor->Element == "Iron";
    if (heroPushed && !armorHolds)
        out.hero = {-sx * kTouchStrength * kHeroImpulsePerStrength, -sy * kTouchStrength * kHeroImpulsePerStrength};
    return out;
}

}  // namespace game
