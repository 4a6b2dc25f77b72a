/*
 * Decides what one contact of a hit box with a monster sets off, from a table of rows read top
 * down. chooseOnHitRow picks a row; ApplyOnHitChain then rolls its chance, tests its guard and
 * acts, and a failed roll or guard ends the call without trying a lower row. Instant changes go
 * straight into the monster, the box and the hero's record, while timed work is returned in the
 * outcome. The caller must finish that work: RestoreSpeed for a speed override, CrushRecover after
 * a Crush, PopUpLanding and then PopUpRecover after a throw.
 */
#include "game/combat/OnHitChain.h"

#include <algorithm>

#include "game/combat/DamageMath.h"

namespace game {

namespace {

using E = OnHitEffect;
using B = BoxOnHit;
using W = WeaponOnHit;
using F = BoxFilter;
using V = OnHitVisual;
constexpr auto sys = SoundCue::system;
// In the `unless` column an empty value means no status blocks the row; it does not stand for
// MonsterDebuff::None.
constexpr std::optional<MonsterDebuff> kAny = std::nullopt;

// clang-format off
constexpr OnHitRow kRows[] = {
//   #  effect           box               box2         weapon               filter            skill  once   chance   moving unless                      hp     ms    label          sound                           sound2                        visual
    {1,  E::Heal,         B::Heal,           B::None,     W::None,             F::Any,           false, true,  0, 0,    false, kAny,                        false, 0,    nullptr,       sys(&SystemSound::Potion),      {},                           V::HealNumber},
    {2,  E::Judgement,    B::Judgement,      B::None,     W::None,             F::Any,           false, true,  0, 0,    false, kAny,                        false, 700,  nullptr,       sys(&SystemSound::Splode2),     sys(&SystemSound::Judge),     V::JudgementSprites},
    {3,  E::Root,         B::FrostNova,      B::IceSpear, W::None,             F::Any,           false, false, 0, 0,    true,  kAny,                        false, 2000, "Rooted",      sys(&SystemSound::Frost),       {},                           V::None},
    {4,  E::Root,         B::None,           B::None,     W::Root,             F::Any,           true,  false, 100, 15, true,  kAny,                        false, 2000, "Rooted",      sys(&SystemSound::Spin),        {},                           V::None},
    {5,  E::Freeze,       B::None,           B::None,     W::Freeze,           F::Any,           false, false, 10, 1,   true,  kAny,                        false, 5000, "Frozen",      sys(&SystemSound::Frost),       {},                           V::None},
    {6,  E::Curse,        B::None,           B::None,     W::Curse,            F::Melee,         false, false, 0, 0,    false, MonsterDebuff::Curse,        false, 0,    "Cursed",      sys(&SystemSound::Die),         {},                           V::None},
    {7,  E::Curse,        B::Curse,          B::None,     W::None,             F::Skill,         true,  false, 0, 0,    false, MonsterDebuff::Curse,        false, 0,    "Cursed",      sys(&SystemSound::Die),         {},                           V::None},
    {8,  E::Poison,       B::None,           B::None,     W::Poison,           F::MeleeOrRanged, true,  false, 0, 0,    false, kAny,                        false, 0,    "Poisoned",    {},                             {},                           V::None},
    {9,  E::Slow,         B::Slow,           B::None,     W::Slow,             F::Any,           false, false, 0, 0,    false, kAny,                        false, 1500, "Slow",        sys(&SystemSound::Frost),       {},                           V::None},
    {10, E::Stagger,      B::Stagger,        B::None,     W::Stagger,          F::Any,           false, false, 0, 0,    false, kAny,                        false, 1500, "Stagger",     SoundCue::table("Debuff"),      {},                           V::None},
    {11, E::MarkCorpse,   B::CorpseExplosion,B::None,     W::None,             F::Any,           false, false, 0, 0,    false, kAny,                        false, 0,    nullptr,       {},                             {},                           V::None},
    {12, E::PopUp,        B::PopUp,          B::None,     W::None,             F::Any,           false, false, 0, 0,    false, kAny,                        true,  1500, nullptr,       sys(&SystemSound::CastRod),     {},                           V::None},
    {13, E::Burn,         B::None,           B::None,     W::Burn,             F::Any,           true,  false, 100, 5,  false, MonsterDebuff::Burn,         false, 0,    "Burn",        sys(&SystemSound::Fire),        {},                           V::None},
    {14, E::DeepWounds,   B::None,           B::None,     W::DeepWounds,       F::Any,           true,  false, 100, 15, false, MonsterDebuff::DeepWounds,   false, 0,    "Deep Wounds", sys(&SystemSound::HardSlash),   {},                           V::None},
    {15, E::Silence,      B::None,           B::None,     W::Silence,          F::Any,           true,  false, 100, 15, false, MonsterDebuff::Silence,      false, 0,    "Silence",     sys(&SystemSound::HardSlash),   {},                           V::None},
    {16, E::HolyStrike,   B::None,           B::None,     W::Holy,             F::Any,           true,  false, 100, 25, false, kAny,                        false, 0,    nullptr,       sys(&SystemSound::Fire4),       {},                           V::HolySprite},
    {17, E::DoubleStrike, B::None,           B::None,     W::DoubleStrike,     F::Any,           true,  false, 100, 25, false, kAny,                        false, 0,    nullptr,       sys(&SystemSound::Fire4),       {},                           V::CrossSprite},
    {18, E::Impulse,      B::None,           B::None,     W::Impulse,          F::Any,           true,  false, 100, 25, false, kAny,                        false, 0,    nullptr,       sys(&SystemSound::Impulse),     {},                           V::ImpulseImage},
    {19, E::Blast,        B::None,           B::None,     W::Blast,            F::Any,           true,  false, 100, 25, false, kAny,                        false, 0,    nullptr,       sys(&SystemSound::Splode),      {},                           V::BlastSprite},
    {20, E::Crush,        B::None,           B::None,     W::Crush,            F::Any,           true,  false, 100, 50, false, kAny,                        false, 2000, "Crush",       sys(&SystemSound::Hammer),      sys(&SystemSound::Hit),       V::CrushSpark},
    {21, E::Nothing,      B::None,           B::None,     W::ChainLightning,   F::Any,           true,  false, 0, 0,    false, kAny,                        false, 0,    nullptr,       {},                             {},                           V::None},
};
// clang-format on
static_assert(std::size(kRows) == 21);

bool passesFilter(BoxFilter f, HitObjectType t) {
    switch (f) {
        case F::Any: return true;
        case F::Melee: return t == HitObjectType::Melee;
        case F::MeleeOrRanged: return t == HitObjectType::Melee || t == HitObjectType::Ranged;
        case F::Skill: return t == HitObjectType::Skill;
    }
    return false;
}

// Box and weapon are alternative triggers, but the filter and the two flags apply to both: a Curse
// weapon still needs a melee box for row 6.
bool triggers(const OnHitRow& r, WeaponOnHit weapon, const HitObject& box) {
    // The None tests matter because unused columns hold None too: without them a box with no
    // effect would match row 1 through its empty box2.
    const bool byBox = box.OnHit != B::None && (box.OnHit == r.box || box.OnHit == r.box2);
    const bool byWeapon = weapon != W::None && weapon == r.weapon;
    if (!byBox && !byWeapon) return false;
    if (!passesFilter(r.filter, box.Type)) return false;
    if (r.needsSkillBox && box.NotSkill) return false;
    // The flag lives on the box, so a Heal box that has healed skips row 1 on its next monster and
    // may fall through to a weapon row such as Slow.
    if (r.once && box.HitEffectActivated) return false;
    return true;
}

bool guardPasses(const OnHitRow& r, const MonsterState& m) {
    if (r.needsMoving && m.Data.Speed == 0) return false;
    // Blocks only the same status: a cursed monster can still be set burning, and the new status
    // then replaces the curse.
    if (r.unlessDebuff && m.Debuff == *r.unlessDebuff) return false;
    if (r.needsHp && m.Data.Hp <= 0) return false;
    return true;
}

// Sets the speed at once and returns what RestoreSpeed needs to undo it later.
SpeedOverride holdSpeed(MonsterState& m, double value, double ms, bool frozen = false) {
    // The old speed must be copied before the next line overwrites it, or the override would
    // restore its own value.
    SpeedOverride o{value, ms, m.Data.Speed, frozen};
    m.Data.Speed = value;
    return o;
}

}  // namespace

std::span<const OnHitRow> onHitRows() { return kRows; }

const OnHitRow* chooseOnHitRow(WeaponOnHit weapon, const HitObject& box) {
    for (const OnHitRow& r : kRows)
        if (triggers(r, weapon, box)) return &r;
    return nullptr;
}

bool RestoreSpeed(MonsterState& m, const SpeedOverride& o) {
    // Only a freeze checks for life; the other overrides put the speed back even on a dying
    // monster.
    if (o.frozen && !m.lives()) return false;
    m.Data.Speed = o.restoreTo;
    return true;
}

OnHitOutcome ApplyOnHitChain(CombatContext& ctx, MonsterState& m, HitObject& box) {
    OnHitOutcome out;
    const WeaponStats weapon = ctx.player.Weapon ? WeaponStats::of(*ctx.player.Weapon) : WeaponStats{};
    out.row = chooseOnHitRow(weapon.OnHit, box);
    // An empty row means nothing triggered; from here on the outcome names its row even when
    // `fired` stays false.
    if (!out.row) return out;
    const OnHitRow& r = *out.row;
    // The roll comes before the guard, so a row with a chance uses up a draw even on a monster its
    // guard refuses. With 100 and 15, draws 1 to 15 go on and 16 to 100 stop; rows with 0 sides
    // draw nothing.
    if (r.sides > 0 && ctx.random.random(1, r.sides) > r.atMost) return out;
    if (!guardPasses(r, m)) return out;
    out.fired = true;

    switch (r.effect) {
        case E::Heal: {
            box.HitEffectActivated = true;
            PlayerDataRecord& p = ctx.player;
            // With MaxHp 132 the heal is 6.6, rounded to 7. At Hp 128 the next line stops at 132,
            // yet `healed` stays 7.
            out.healed = roundHalfUp(p.MaxHp * 0.05);
            p.Hp = std::min(p.Hp + out.healed, p.MaxHp);
            break;
        }
        case E::Judgement: {
            box.HitEffectActivated = true;
            box.removed = true;
            // The burst is a new box that takes over the skill damage, because the one that hit is
            // now marked removed and a pending hit on it will do nothing.
            HitObject burst;
            burst.Type = HitObjectType::Skill;
            burst.SkillDmg = box.SkillDmg;
            burst.KnockBack = true;
            out.judgementBurst = burst;
            break;
        }
        case E::Root:
            // The row's needsMoving guard keeps a second Root off a monster already at 0, so 0 is
            // never recorded as the speed to restore.
            out.speed = holdSpeed(m, 0, r.ms);
            break;
        case E::Freeze:
            // Marked frozen so that RestoreSpeed leaves the monster at 0 if it falls before the
            // time is up.
            out.speed = holdSpeed(m, 0, r.ms, true);
            out.tint = MonsterTint::Blue;
            break;
        case E::Curse:
            box.HitEffectActivated = true;
            // The box's skill damage is passed on as it is, so a box without one leaves DebuffDmg
            // empty.
            m.setDebuff(MonsterDebuff::Curse, 5, box.SkillDmg);
            out.tint = MonsterTint::Magenta;
            out.removeBoxSoon = true;
            break;
        case E::Poison:
            // A weapon Dmg of 40 gives 10 over 5 ticks. Poison has no status guard, so another hit
            // restarts the count from 0.
            m.setDebuff(MonsterDebuff::Poison, 5, weapon.Dmg * 0.25);
            break;
        case E::Slow:
            box.HitEffectActivated = true;
            // A monster already at 0.5 gets no new override: it would record 0.5 as the speed to
            // restore and make the slow permanent. The row still counts as fired.
            if (m.Data.Speed != 0.5) out.speed = holdSpeed(m, 0.5, r.ms);
            break;
        case E::Stagger:
            box.HitEffectActivated = true;
            // The same check as for Slow, here against -0.5.
            if (m.Data.Speed != -0.5) out.speed = holdSpeed(m, -0.5, r.ms);
            break;
        case E::MarkCorpse:
            m.OnDeath = OnDeathEffect::CorpseExplosion;
            // Stored now for the monster's death: a SkillDmg of 80 leaves 20, a box without one
            // leaves 0. A later marking hit overwrites the amount.
            m.OnDeathDmg = box.SkillDmg.value_or(0) * 0.25;
            break;
        case E::PopUp:
            // Holds off steering during the throw. PopUpLanding does not clear it; PopUpRecover
            // does.
            m.isCasting = true;
            out.popUp = true;
            break;
        case E::Burn:
            box.HitEffectActivated = true;
            // Three ticks at a tenth of the weapon's damage: Dmg 40 gives 4. The row's guard keeps
            // a burning monster from having its count restarted.
            m.setDebuff(MonsterDebuff::Burn, 3, weapon.Dmg * 0.1);
            out.removeBoxSoon = true;
            break;
        case E::DeepWounds:
            // Passes back the monster's current DebuffDmg, so the amount of the status being
            // replaced carries over, and an empty one stays empty. Silence does the same.
            m.setDebuff(MonsterDebuff::DeepWounds, 5, m.DebuffDmg);
            break;
        case E::Silence:
            m.setDebuff(MonsterDebuff::Silence, 5, m.DebuffDmg);
            break;
        case E::HolyStrike:
            // The monster is not hurt here; the caller delivers the bonus hit. Dmg 12 asks for a
            // fixed 24.
            out.followUp = FollowUpHit{300, weapon.Dmg * 2};
            break;
        case E::DoubleStrike:
            // No fixed amount, unlike Holy and Blast, so the damage is left to the resolve step.
            out.followUp = FollowUpHit{300, std::nullopt};
            break;
        case E::Impulse:
            // Set on the box itself, so it also holds for the box's later contacts with other
            // monsters.
            box.KnockBack = true;
            break;
        case E::Blast:
            out.followUp = FollowUpHit{300, weapon.Dmg * 1.5};
            break;
        case E::Crush:
            m.isCasting = true;
            out.crushed = true;
            break;
        case E::Nothing:
            break;
    }
    return out;
}

std::optional<MonsterDamageOutcome> PopUpLanding(CombatContext& ctx, MonsterState& m) {
    if (!m.lives()) return std::nullopt;
    // Def is read at the landing, so a change to it during the throw counts.
    return MonsterDamageResolve(ctx, m, std::nullopt, true, m.Data.Def);
}

bool CrushRecover(MonsterState& m) {
    // A monster that fell while crushed keeps isCasting set.
    if (!m.lives()) return false;
    m.isCasting = false;
    return true;
}

}  // namespace game
