/*
 * Carries out an accepted press of the skills that make no strike boxes, and answers what the
 * scene should show and play. The steps write straight into the caller's player record and combat
 * state: heals raise Hp, buffs add or lengthen records, and the step that handles a skill lowers
 * SkillActive. Random draws come from a generator passed in, so their number and order affect what
 * later draws return.
 */
#include "game/combat/SupportSkills.h"

#include <algorithm>

#include "game/combat/BuffChecks.h"
#include "game/combat/DamageMath.h"
#include "game/combat/RandomPoints.h"

namespace game {

namespace {

using N = SkillName;
using S = SystemSound;

constexpr auto sys = SoundCue::system;

constexpr BuffSpec kBuffs[] = {
    {N::BattleShout, "Battle Shout", 180, true},
    {N::BerserkersRage, "Berserker's Rage", 900, true},
    {N::Stealth, "Stealth", 360, true},
    {N::Feedback, "Feedback", 260, true},
    {N::Protect, "Protect", 800, false},
};

}  // namespace

std::optional<HealOutcome> applyHeal(SkillName skill, PlayerDataRecord& player, HeroCombatState& hero) {
    HealOutcome out;
    double share = 0;
    if (skill == N::Heal) {
        share = 0.1;
        out.sounds = {sys(&S::Potion)};
        out.effect = "skill_heal";
    } else if (skill == N::GreaterHeal) {
        share = 0.25;
        out.sounds = {sys(&S::Cure), sys(&S::Plop)};
        out.effect = "skill_greaterheal";
    } else {
        // Leaves before anything is changed, so for any other skill the guard stays as it was.
        return std::nullopt;
    }
    // Greater Heal with MaxHp 90 gives 22.5, rounded to 23. From Hp 80 the amount stays 23 while
    // gained is only 10.
    out.amount = roundHalfUp(player.MaxHp * share);
    const double before = player.Hp;
    // Capped at MaxHp, and never lowered by the cap should Hp stand above it.
    player.Hp = std::max(before, std::min(before + out.amount, player.MaxHp));
    out.gained = player.Hp - before;
    hero.SkillActive = false;
    return out;
}

const BuffSpec* buffSpec(SkillName skill) {
    for (const BuffSpec& b : kBuffs)
        if (b.skill == skill) return &b;
    return nullptr;
}

std::optional<BuffOutcome> applyBuff(SkillName skill, PlayerDataRecord& player, HeroCombatState& hero) {
    const BuffSpec* spec = buffSpec(skill);
    if (!spec) return std::nullopt;
    BuffOutcome out;
    out.spec = spec;
    const std::string name(spec->buff);
    if (spec->extends) {
        // There is no break after a match, so every record of this name is lengthened. Feedback
        // with 100 frames left goes to 360.
        for (auto it = player.Buffs.rbegin(); it != player.Buffs.rend(); ++it) {
            if (it->Name != name) continue;
            it->Duration += spec->frames;
            out.extended = true;
        }
    }
    // A record lengthened above is found here and not added twice. A running Protect is neither
    // lengthened nor added, yet its sound and images are still reported by the switch below.
    if (!BuffCheck(player, name)) {
        BuffRecord b;
        b.Name = name;
        b.Duration = spec->frames;
        player.Buffs.push_back(std::move(b));
        out.appended = true;
    }
    switch (skill) {
        case N::BattleShout:
            out.sounds = {sys(&S::Shout1)};
            out.effect = "skill_bs";
            out.effectMs = 1200;
            out.tintRed = true;
            break;
        case N::BerserkersRage:
            out.sounds = {sys(&S::Shout1)};
            out.effect = "skill_rage";
            out.effectMs = 1300;
            out.tintRed = true;
            out.quake = true;
            break;
        case N::Stealth:
            out.sounds = {sys(&S::Stealth)};
            hero.Stealth = true;
            break;
        case N::Feedback:
            out.sounds = {sys(&S::Feedback)};
            out.effect = "skill_feedback";
            out.effectAt = {-3, -5};
            out.effectMs = 500;
            break;
        case N::Protect:
            out.sounds = {sys(&S::Teleport)};
            out.protectImages = true;
            break;
        default: break;
    }
    hero.SkillActive = false;
    return out;
}

bool onlySpendsCooldown(SkillName skill) { return skillInfo(skill).kind == SkillKind::Nothing; }

FireballStart startFireball(HeroCombatState& hero) {
    hero.SkillActive = false;
    // The guard has already fallen, so both outcomes release it. A cast in progress keeps its CT
    // and CastSpeed.
    if (hero.Casting) return {false, sys(&S::Error)};
    hero.Casting = true;
    hero.CT = 0;
    hero.CastSpeed = 1;
    return {true, sys(&S::Charge)};
}

std::optional<IceBarrier> raiseIceBarrier(Facing facing, HeroCombatState& hero) {
    hero.SkillActive = false;
    // Checked after the guard is lowered, so a press that builds no wall does not leave
    // SkillActive set.
    if (facing == Facing::None) return std::nullopt;
    IceBarrier wall;
    wall.at = Placement::ahead(facing, IceBarrier::kAheadPx, sideways(facing) ? 90 : 0);
    return wall;
}

SkeletonSummon summonSkeleton(HeroCombatState& hero, engine::Random& rng) {
    hero.SkillActive = false;
    SkeletonSummon s;
    s.startFrame = static_cast<int>(rng.random(1, 2));
    return s;
}

Point slimeBallStart(engine::Random& rng) {
    // x is drawn before y; swapping the two would give other points from the same generator state.
    const double x = static_cast<double>(rng.random(-15, 15));
    const double y = static_cast<double>(rng.random(-10, -5));
    return {x, y};
}

Point slimeBallLanding(Point usedAt, engine::Random& rng) {
    return drawPointWithin(usedAt, DovuzOffense::kScatterPx, rng);
}

// Only Type is set; the other fields keep HitObject's defaults.
HitObject slimeBallShot() {
    HitObject shot;
    shot.Type = HitObjectType::Ranged;
    return shot;
}

void startDovuzOffense(HeroCombatState& hero) { hero.SkillActive = false; }

}  // namespace game
