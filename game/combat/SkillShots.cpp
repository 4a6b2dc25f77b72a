/*
 * Decides what each skill shot is and what its contacts mean, without building any object or body.
 * A launch joins a kShots row with the button's damage and the hero's facing; the mover rule then
 * answers push, hold or remove for a frame. Contacts are judged by skillShotPasses or, for the
 * thrown weapon, by thrownWeaponContact, which remembers the bounce in the weapon it is given.
 */
#include "game/combat/SkillShots.h"

#include <array>
#include <cmath>
#include <string_view>

#include "game/combat/RandomPoints.h"
#include "game/combat/SkillCooldowns.h"

namespace game {

namespace {

using N = SkillName;
using S = SystemSound;

// Offsets from the hero for left, right, down and up, with y growing downwards: {0, 30, 180}
// starts 30 below him, turned by 180 degrees.
constexpr FacingPlacements kJudgementAt{{{-30, 0, -90}, {30, 0, 90}, {0, 30, 180}, {0, -30}}};
constexpr FacingPlacements kThrowAt{{{-20, 0, 90}, {20, 0, 90}, {0, 25}, {0, -20}}};
constexpr FacingPlacements kSpearAt{{{-25, 0, 90}, {30, 0, -90, true}, {0, 35}, {0, -20, 0, false, true}}};

//  skill                   image                       sheet             onHit               fast   at            skill  bullet spins  swing  wall   back   sound
constexpr SkillShotSpec kShots[] = {
    {N::DivineJudgement,    "GFX/Fx/throwsword.png",    "",               BoxOnHit::Judgement, true,  kJudgementAt, true,  false, false, true,  true,  false, SoundCue::system(&S::Toss)},
    {N::VorthelWeaponThrow, "GFX/Fx/vorthel.png",       "",               BoxOnHit::None,      false, kThrowAt,     false, false, true,  true,  false, true,  SoundCue::system(&S::SpellSpeed)},
    {N::IceSpear,           "",                         "skill_icelance", BoxOnHit::IceSpear,  true,  kSpearAt,     false, true,  false, true,  true,  false, SoundCue::system(&S::Icelance)},
    {N::Curse,              "GFX/Fx/curse.png",         "",               BoxOnHit::Curse,     false, kThrowAt,     false, false, false, false, true,  true,  SoundCue::system(&S::Curse)},
};

// The Dir of a facing: 1 left, 2 right, 3 down, 4 up.
int dirOf(Facing f) {
    switch (f) {
        case Facing::Left: return 1;
        case Facing::Right: return 2;
        case Facing::Down: return 3;
        case Facing::Up: return 4;
        case Facing::None: break;
    }
    return 0;
}

bool typeIn(std::string_view type, std::initializer_list<std::string_view> types) {
    for (std::string_view t : types)
        if (t == type) return true;
    return false;
}

}  // namespace

const SkillShotSpec* skillShotSpec(SkillName skill) {
    for (const SkillShotSpec& s : kShots)
        if (s.skill == skill) return &s;
    return nullptr;
}

std::optional<SkillShot> launchSkillShot(SkillName skill, const SkillButtonState& button, Facing facing,
                                         HeroCombatState& hero) {
    const SkillShotSpec* spec = skillShotSpec(skill);
    if (!spec) return std::nullopt;
    // Cleared before the facing is looked up, so a launch that fails for lack of a facing does not
    // leave the skill marked active.
    hero.SkillActive = false;
    const Placement* at = placementFor(spec->at, facing);
    if (!at) return std::nullopt;
    SkillShot shot;
    shot.spec = spec;
    shot.box.Type = HitObjectType::Skill;
    shot.box.SkillDmg = button.SkillDmg;
    shot.box.OnHit = spec->onHit;
    shot.Dir = dirOf(facing);
    shot.at = *at;
    shot.perFrame = alongFacing(facing, spec->fast ? SkillShotSpec::kFastImpulse : SkillShotSpec::kSlowImpulse);
    return shot;
}

MoverStep skillShotMoverStep(const PlayFrame& frame, double heroHp) {
    // Tested before the hold, so a scene change or the hero's death removes the shot even while
    // the action is stopped.
    if (frame.sceneChanging || heroHp <= 0) return MoverStep::Remove;
    if (!frame.action()) return MoverStep::Hold;
    return MoverStep::Push;
}

bool skillShotPasses(const ShotPartner& p) {
    // A type not listed here stops the shot, so a new kind of body blocks shots until it is added.
    return p.hero || p.kinematic ||
           typeIn(p.type, {"Enemy Ranged", "Melee", "Ranged", "Skill", "Enemy", "Item", "Gold"});
}

ThrowContact thrownWeaponContact(ThrownWeapon& weapon, const ShotPartner& p) {
    // After the bounce only the hero counts; everything else is ignored.
    if (weapon.Bounced) return p.hero ? ThrowContact::Catch : ThrowContact::None;
    // Unlike skillShotPasses, this list leaves out "Enemy": such a partner bounces the weapon,
    // while "Melee" lets it through.
    if (p.hero || p.kinematic || typeIn(p.type, {"Melee", "Enemy Ranged", "Skill", "Ranged", "Item", "Gold"}))
        return ThrowContact::None;
    weapon.Bounced = true;
    return ThrowContact::Bounce;
}

ThrowArc bounceThrownWeapon(Point heroAtBounce, engine::Random& rng) {
    // Cuts towards zero: (103.9, -5.7) becomes (103, -5).
    const Point whole{std::trunc(heroAtBounce.x), std::trunc(heroAtBounce.y)};
    return {drawPointWithin(whole, ThrowArc::kReachPx, rng)};
}

SoundCue catchThrownWeapon(PlayerDataRecord& player) {
    // Caught at timer 200 of CD 600, the remaining 400 ticks are dropped.
    EndSkillCooldown(player, textOf(SkillName::VorthelWeaponThrow));
    return SoundCue::system(&S::LootEquip);
}

}  // namespace game
