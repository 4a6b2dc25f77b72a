#pragma once
// The on-hit effects of a hit box on a monster: 21 rows tried in order, and only
// the first row whose trigger matches is considered, whether or not its roll then
// succeeds. So a weapon row that takes skill boxes hides every box effect below
// it: with a Root weapon a skill box's Curse or Pop Up never fires.
//
//   game::OnHitOutcome hit = game::ApplyOnHitChain(ctx, *monster, box);
//   if (hit.speed) later(hit.speed->ms, [=] { game::RestoreSpeed(*monster, *hit.speed); });
//   if (hit.label) showEffectLabel(*monster, hit.label);
//   if (box.removed) return;  // Judgement took the box: no push, no damage
//
// The rows as data (onHitRows) say what triggers each, its chance, its guard on
// the monster and what the player sees and hears; ApplyOnHitChain makes the
// changes on the monster, the box and the hero's record, and answers what the
// scene must show and time.
#include <optional>
#include <span>

#include "game/combat/CombatContext.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/CombatTexts.h"
#include "game/combat/HitObjects.h"
#include "game/combat/MonsterDamage.h"
#include "game/combat/MonsterState.h"

namespace game {

enum class OnHitEffect {
    Heal, Judgement, Root, Freeze, Curse, Poison, Slow, Stagger, MarkCorpse, PopUp,
    Burn, DeepWounds, Silence, HolyStrike, DoubleStrike, Impulse, Blast, Crush, Nothing,
};

// Which hit boxes a row takes.
enum class BoxFilter { Any, Melee, MeleeOrRanged, Skill };

// What the scene draws for a row beside its label.
enum class OnHitVisual {
    None,
    HealNumber,       // the amount in green above the hero, rising 30 px over 1000 ms
    JudgementSprites, // four skill_divinejudgement sprites on the hero, 800 ms
    HolySprite,       // skill_holy on the monster, turned 90 degrees facing left or right, 500 ms
    CrossSprite,      // skill_cross on the monster, 500 ms
    ImpulseImage,     // GFX/Fx/impulse.png growing 0.1 and fading 0.05 a frame, 15 frames
    BlastSprite,      // skill_blast2 at scale 1.5, turned like Holy, 250 ms
    CrushSpark,       // fx_hit at scale 2 tinted red, 200 ms
};

struct OnHitRow {
    int number;
    OnHitEffect effect;
    // Trigger: the box's OnHit is `box` or `box2`, or the weapon's OnHit is `weapon`
    // (None never triggers); and then the box passes the filters.
    BoxOnHit box, box2;
    WeaponOnHit weapon;
    BoxFilter filter;
    bool needsSkillBox;  // a status tick (NotSkill) does not trigger it
    bool once;           // a box whose effect has fired does not trigger it
    // Chance: a draw of 1 to `sides` that must be `atMost` or less; sides 0: always.
    int sides, atMost;
    // Guard on the monster, tested after the roll.
    bool needsMoving;                          // Speed is not 0
    std::optional<MonsterDebuff> unlessDebuff; // not already carrying this status
    bool needsHp;                              // Hp above 0
    double ms;                                 // how long its speed override lasts
    const char* label;                         // the effect label, or nullptr
    SoundCue sound, sound2;                    // played when it fires
    OnHitVisual visual;
};

// The 21 rows in chain order (row n is onHitRows()[n - 1]).
std::span<const OnHitRow> onHitRows();

// The row whose trigger matches first for this weapon effect and box (nullptr: none).
const OnHitRow* chooseOnHitRow(WeaponOnHit weapon, const HitObject& box);

// A monster's chase force held at `value` for `ms`; RestoreSpeed puts back the
// force the row found. A freeze also tints and is undone only on a living monster.
struct SpeedOverride {
    double value = 0;
    double ms = 0;
    double restoreTo = 0;
    bool frozen = false;
};
// The end of an override (overlapping ones restore in the order their timers end).
// Answers whether anything changed; a frozen monster that fell stays as it is.
bool RestoreSpeed(MonsterState& monster, const SpeedOverride& o);

enum class MonsterTint { None, White, Blue, Magenta, Red };

// A bonus hit 300 ms later: MonsterDamageResolve(monster, absent, absent, fixed, big true).
struct FollowUpHit {
    double delayMs = 300;
    std::optional<double> fixed;
};

struct OnHitOutcome {
    const OnHitRow* row = nullptr;  // the row considered (nullptr: no trigger matched)
    bool fired = false;             // its roll and guard passed and it acted
    std::optional<SpeedOverride> speed;  // set now, with the monster stopped
    MonsterTint tint = MonsterTint::None;
    double healed = 0;              // Heal: hit points given (shown even when capped)
    bool removeBoxSoon = false;     // Curse and Burn take the box away 10 ms later
    // Judgement: the box is gone now (box.removed); the hero's body goes off and
    // the hero moves onto the monster; 500 ms later this burst (150 x 150, at the
    // hero) lives for 200 ms, then the hero's body comes back.
    std::optional<HitObject> judgementBurst;
    std::optional<FollowUpHit> followUp;  // Holy, Double Strike, Blast
    bool popUp = false;   // the Pop Up throw starts (isCasting set)
    bool crushed = false; // flattened (isCasting set): this hit neither squashes nor pushes
};

// Tries the chain for one contact of a box with a monster (rolls come from
// ctx.random) and applies the row that fires.
OnHitOutcome ApplyOnHitChain(CombatContext& ctx, MonsterState& monster, HitObject& box);

// The Pop Up landing: a monster that still lives takes its own defence as a muted
// fixed hit (nothing when it fell meanwhile). The scene then shakes the screen
// and, PopUpMotion::recoverMs later, calls PopUpRecover.
std::optional<MonsterDamageOutcome> PopUpLanding(CombatContext& ctx, MonsterState& monster);
inline void PopUpRecover(MonsterState& monster) { monster.isCasting = false; }
// The end of a Crush: a monster that still lives stands up (isCasting cleared);
// answers whether it did.
bool CrushRecover(MonsterState& monster);

}  // namespace game
