#pragma once
// The hero's skill projectiles: Divine Judgement, Vorthel Weapon Throw, Ice Spear
// and Curse. A shot is a hit box that flies: the rules here say where it starts,
// how it is pushed each frame, what it flies through, and how the thrown weapon
// bounces and is caught. What it does to monsters is the contact rules' part.
//
//   if (auto shot = game::launchSkillShot(skill, button, facing, rig.combat)) {
//       auto obj = makeShot(shot->spec->image, hero.x + shot->at.dx, hero.y + shot->at.dy);
//       onEachFrame([=] {
//           switch (game::skillShotMoverStep(frame, PlayerData.Hp)) {
//               case game::MoverStep::Push: body->applyLinearImpulse(shot->perFrame); break;
//               case game::MoverStep::Hold: break;
//               case game::MoverStep::Remove: obj->removeSelf(); break;
//           }
//       });
//   }
#include <optional>
#include <string_view>

#include "engine/core/Random.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/FacingPlacement.h"
#include "game/floor/HeroCombatState.h"
#include "game/combat/HitObjects.h"
#include "game/combat/KnockBack.h"
#include "game/combat/PlayFrame.h"
#include "game/combat/SkillAcceptance.h"
#include "game/core/Hcalc.h"
#include "game/core/PlayerRecord.h"

namespace game {

struct SkillShotSpec {
    SkillName skill;
    std::string_view image;       // an image, or ...
    std::string_view sheet;       // ... a sprite looping "Ready" (Ice Spear)
    BoxOnHit onHit;
    bool fast;                    // Speed "Judgement": pushed harder each frame
    FacingPlacements at;          // from the hero, by facing
    bool worldSkill;              // in WorldSkill rather than WorldFront
    bool bullet;                  // continuous collision
    bool spins;                   // turned to 10000 degrees over 5000 ms (the thrown weapon)
    bool swingFirst;              // Swing() before the launch
    bool wallStop;                // stopped by walls and the like (the thrown weapon bounces instead)
    bool heroFrameBack;           // the hero shows frame 1 again at once (else frame 2 stays)
    SoundCue sound;

    static constexpr double kFastImpulse = 0.0015, kSlowImpulse = 0.0005;  // physics units, 60 px a metre
    static constexpr double kSpinDegrees = 10000, kSpinMs = 5000;
};
const SkillShotSpec* skillShotSpec(SkillName skill);

struct SkillShot {
    const SkillShotSpec* spec = nullptr;
    HitObject box;         // Type "Skill", the button's SkillDmg, the shot's OnHit
    int Dir = 0;           // 1 left, 2 right, 3 down, 4 up
    Placement at;
    Impulse perFrame;      // the mover's push along Dir
};
// The shot of one press; the guard falls. Nothing for a skill that is no shot,
// or while the hero shows no walk sequence.
std::optional<SkillShot> launchSkillShot(SkillName skill, const SkillButtonState& button, Facing facing,
                                         HeroCombatState& hero);

enum class MoverStep {
    Push,    // push it once more: it keeps speeding up until it stops
    Hold,    // play is paused: shots stand
    Remove,  // the scene is being left or the hero is down: the shot goes with its mover
};
MoverStep skillShotMoverStep(const PlayFrame& frame, double heroHp);

// What a flying shot touched.
struct ShotPartner {
    bool hero = false;
    bool kinematic = false;   // a dormant monster, the block and slam boxes
    std::string_view type;    // the body's Type ("Wall", "Enemy", ...), empty when it has none
};
// The wall stop of Judgement, Ice Spear and Curse: the hero, kinematic bodies, and
// bodies of Type "Enemy Ranged", "Melee", "Ranged", "Skill", "Enemy", "Item" or
// "Gold" are flown through; anything else stops the shot and removes it.
bool skillShotPasses(const ShotPartner& partner);

// ---- Vorthel Weapon Throw --------------------------------------------------

struct ThrownWeapon {
    bool Bounced = false;
};

enum class ThrowContact { None, Bounce, Catch };
// Before its bounce the weapon bounces off anything that is not the hero, not
// kinematic and not of Type "Melee", "Enemy Ranged", "Skill", "Ranged", "Item" or
// "Gold" (an awake monster, a wall); after it, touching the hero is the catch.
ThrowContact thrownWeaponContact(ThrownWeapon& weapon, const ShotPartner& partner);

// The arc after a bounce: the mover stops, the body goes off 1 ms later and the
// weapon moves into WorldSkill; a shadow (alpha 0.5) marks the landing; 600 ms to
// the landing x and 80 px above the hero's y at the bounce, growing to scale 3,
// then 400 ms down to the landing y at scale 1; the shadow goes, the body comes
// back 1 ms later, and the weapon goes 100 ms after landing.
struct ThrowArc {
    static constexpr std::string_view kShadow = "GFX/Fx/shadow.png";
    static constexpr double kReachPx = 50, kUpMs = 600, kAbovePx = 80, kUpScale = 3;
    static constexpr double kDownMs = 400, kBodyDelayMs = 1, kLandedMs = 100, kShadowAlpha = 0.5;
    Point landing;   // within 50 px of the hero's whole position at the bounce
};
ThrowArc bounceThrownWeapon(Point heroAtBounce, engine::Random& rng);

// The catch: LootEquip, and the throw's cooldown ends at the next tick.
SoundCue catchThrownWeapon(PlayerDataRecord& player);

}  // namespace game
