#pragma once
// What a monster's contacts do, decided in the delayed reaction (kContactReactionMs
// after the contact; bodies never change inside a contact report). Each function
// changes the monster, the box and the hero's record and answers what the scene
// must move, show and time. The scene's handler reaches the monster and the box
// through the bodies' owners when the contact begins and holds them (PendingHit):
// a reaction is skipped when the monster is gone or the box was consumed, not
// because the box's own time ran out meanwhile.
//
//   // a hit box touched the monster; 1 ms later:
//   game::HitBoxContact c = game::ResolveHitBoxContact(ctx, *monster, *box, facing);
//   if (c.push) body->applyImpulse(*c.push);
//   if (c.squash) playSquash(monster);
//   if (c.damage && c.damage->death) runDeathSequence(monster, *c.damage->death);
#include <optional>

#include "game/combat/CombatContext.h"
#include "game/combat/HitObjects.h"
#include "game/combat/KnockBack.h"
#include "game/combat/MonsterDamage.h"
#include "game/combat/MonsterState.h"
#include "game/combat/OnHitChain.h"
#include "game/combat/PlayerDamage.h"

namespace game {

struct HitBoxContact {
    bool resolved = false;   // false: the box or the monster was already gone or dying
    OnHitOutcome onHit;
    bool squash = false;     // SquashMotion (not after a Crush)
    bool pushed = false;     // the monster is pushed for kPushedMs
    std::optional<Impulse> push;
    std::optional<MonsterDamageOutcome> damage;
    bool spentShot = false;  // a hero shot is removed with its frame listener (box.removed set)
};

// A "Melee", "Ranged" or "Skill" box on a monster: the on-hit chain, then, while
// the box still exists, knock-back and damage (the box's SkillDmg as multiplier,
// muted by its Mute); a hero shot is spent on the first monster it hurts.
HitBoxContact ResolveHitBoxContact(CombatContext& ctx, MonsterState& monster, HitObject& box, Facing facing);

struct HeroTouch {
    bool resolved = false;     // false: scene leaving, or the hero has no hit points
    bool brokeBlock = false;   // the shield box goes and the hero shows frame 1 (Blocking cleared)
    // The Feedback buff reflects the touch: the monster takes its own Str + Int;
    // sound ShieldSlam and a skill_feedback sprite at 1.25 on it. The hero takes nothing.
    std::optional<MonsterDamageOutcome> reflected;
    std::optional<PlayerDamageOutcome> taken;  // otherwise the hero is hurt; set DmgFlash
    TouchPushes pushes;
};

// A monster touched the hero (counted only when the hero's SkillActive was false
// at the contact). There is no time of invulnerability: every contact of a
// living monster hurts; one at 0 Hp (a boss in its death scene) does nothing.
HeroTouch MonsterTouchesHero(CombatContext& ctx, MonsterState& monster, double monsterX, double monsterY,
                             double heroX, double heroY);

// A "Shield Block" box: pushed 10 x 0.1 along the facing; the block sound 100 ms later.
inline Impulse ShieldBlockPush(Facing facing) {
    return alongFacing(facing, kShieldBlockStrength * kImpulsePerStrength);
}

struct ShieldSlamContact {
    bool brokeDefence = false;  // an empowered "Def" beast lost its defence: Splode2 and skill_rage
    Impulse push;
    SpeedOverride stun;         // speed 0 and stopped for 2000 ms
};
// A "Shield Slam" box: breaks a Def beast's defence, pushes 30 x 0.1 and stuns,
// bosses too.
ShieldSlamContact ResolveShieldSlam(MonsterState& monster, Facing facing);

// A pushed monster ran into `victim`: the victim moves this far along the facing,
// is pushed itself for kPushedMs (so pushes chain) and takes a plain hit; the
// soundTable's "Hit1" 100 ms later.
inline constexpr double kChainPushPx = 15, kWallNudgePx = 2;
std::optional<MonsterDamageOutcome> PushedMonsterHits(CombatContext& ctx, MonsterState& victim);

// The sound of a shield stopping something: the shield's own SFX, or systemSound
// Block bare-handed.
engine::SoundPtr BlockSound(const ItemRecord& shield);

// An enemy shot meets a "Shield Block" box: answers true the first time (the shot
// is blocked now: spark, then removed 1 ms later with the block sound), false once
// it is blocked. A "Shield Slam" box does not stop shots.
bool ShotMeetsShieldBlock(EnemyShot& shot);

}  // namespace game
