#pragma once
// The skills that strike nothing themselves: heals, buffs, the Fireball cast, the
// ice wall, the summoned skeleton, the slime rain of Dovuz's Offense, and the
// seven that only spend their cooldown. Each function is the skill's step after an
// accepted press: it changes the hero's record and guard and answers what the
// scene shows and plays.
//
//   if (auto heal = game::applyHeal(game::SkillName::Heal, PlayerData, rig.combat)) {
//       play(heal->sounds); showEffect(heal->effect, heal->effectMs);
//       showHealNumber(heal->amount);   // the whole amount, even when Hp was nearly full
//   }
//   if (auto buff = game::applyBuff(skill, PlayerData, rig.combat)) ...
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Color.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/FacingPlacement.h"
#include "game/floor/HeroCombatState.h"
#include "game/combat/HitObjects.h"
#include "game/combat/SkillNames.h"
#include "game/core/Hcalc.h"
#include "game/core/PlayerRecord.h"

namespace game {

// ---- Heals ---------------------------------------------------------------

struct HealOutcome {
    double amount = 0;       // MaxHp x 0.1 or 0.25, rounded half up: what the green number shows
    double gained = 0;       // what Hp actually rose by (capped at MaxHp)
    std::vector<SoundCue> sounds;
    std::string_view effect; // the effect sheet at the hero
    double effectMs = 500;
    // The number rises from 10 to 40 px above the hero while it fades.
    static constexpr double kTextFromPx = 10, kTextToPx = 40, kTextMs = 1000, kTextSize = 16;
};
// Heal and Greater Heal (nothing for any other skill). The guard falls.
std::optional<HealOutcome> applyHeal(SkillName skill, PlayerDataRecord& player, HeroCombatState& hero);

// ---- Buffs ---------------------------------------------------------------

struct BuffSpec {
    SkillName skill;
    std::string_view buff;  // the BuffRecord's Name
    double frames;
    bool extends;           // a second cast adds its frames to the running record
};
// Battle Shout 180, Berserker's Rage 900, Stealth 360, Feedback 260 extend;
// Protect 800 does not.
const BuffSpec* buffSpec(SkillName skill);

struct BuffOutcome {
    const BuffSpec* spec = nullptr;
    bool appended = false;  // a new record
    bool extended = false;  // frames added to running records
    std::vector<SoundCue> sounds;
    std::optional<std::string_view> effect;   // the effect sheet at the hero
    Placement effectAt;
    double effectMs = 0;
    bool tintRed = false;    // the hero tinted red once, until the loop next resets the tint
    bool quake = false;      // a quake pulse
    bool protectImages = false;  // the two turning images of Protect (ProtectImages)
};
// The buff's record added or lengthened, Stealth set on the hero; the guard falls.
// A Protect while one runs changes nothing.
std::optional<BuffOutcome> applyBuff(SkillName skill, PlayerDataRecord& player, HeroCombatState& hero);

// Protect's two images, one over the other at the hero in WorldSkill: from scale
// 2.5 they turn to 360 degrees and shrink to 0.1 over 800 ms, turn back to 0 at
// scale 1 over 150 ms, then fade over 400 ms and go.
struct ProtectImages {
    static constexpr std::string_view kImage = "GFX/Fx/protect.png";
    static constexpr int kCount = 2;
    static constexpr double kStartScale = 2.5, kSpinMs = 800, kSpinDegrees = 360, kSmallScale = 0.1;
    static constexpr double kBackMs = 150, kFadeMs = 400;
};

// ---- The seven that do nothing ---------------------------------------------

// Freezing Gale, Miracle, All-Slash, Chain Polymorph, Reflect, Sunfire Presence,
// Wrath of the Dead: the press spends the cooldown, the guard falls, nothing else.
bool onlySpendsCooldown(SkillName skill);

// ---- Fireball ---------------------------------------------------------------

struct FireballStart {
    bool started = false;   // false: a cast already charges (Error, nothing else)
    SoundCue sound;         // Charge, or Error
    // The casting sprite skill_fc at 0.75 on the hero, looping "Ready", and a
    // progress bar (left 50, top 40, width 60) at 0 in World.
    static constexpr double kAnimScale = 0.75, kBarLeft = 50, kBarTop = 40, kBarWidth = 60;
};
// The cast begins (Casting, CT 0, CastSpeed 1); the per-frame loop fills it and
// launches the fireball at 100. The cooldown runs from the press either way.
FireballStart startFireball(HeroCombatState& hero);

// ---- Ice Barrier --------------------------------------------------------------

struct IceBarrier {
    static constexpr std::string_view kImage = "GFX/Fx/icewall.png";
    static constexpr double kAheadPx = 40, kLifeMs = 5000;
    Placement at;   // 40 ahead, turned 90 degrees facing left or right
    SoundCue sound = SoundCue::system(&SystemSound::FrostCast);
};
// The wall (a static solid body of Type "Wall", the image's own size); the guard
// falls. Nothing is built while the hero shows no walk sequence.
std::optional<IceBarrier> raiseIceBarrier(Facing facing, HeroCombatState& hero);

// ---- Summon Skeleton ---------------------------------------------------------

struct SkeletonSummon {
    static constexpr std::string_view kSheet = "monster_skeleton";
    static constexpr double kDx = 0, kDy = 40, kRadius = 5, kDensity = 1, kHp = 20;
    static constexpr engine::Color kTint{0, 1, 0, 1};
    int startFrame = 1;      // "Ready" starts on frame 1 or 2
    SoundCue sound = SoundCue::system(&SystemSound::Splode2);
};
// One draw of the generator; the guard falls.
SkeletonSummon summonSkeleton(HeroCombatState& hero, engine::Random& rng);

// ---- Dovuz's Offense ----------------------------------------------------------

// Ten slime balls rise from the hero and fall around the point where the skill was
// used; a landed ball is a plain hero shot (Type "Ranged", no multiplier).
struct DovuzOffense {
    static constexpr std::string_view kBall = "GFX/Fx/slimeball.png", kShadow = "GFX/Fx/shadow.png";
    static constexpr double kJiggleMs = 350;      // Jiggle
    static constexpr double kBallsAtMs = 700;     // the first ball; then one every 1 ms
    static constexpr int kBalls = 10;
    static constexpr double kBallEveryMs = 1;
    static constexpr double kRiseMs = 750, kRisePx = 600, kTurnDegrees = -400;
    static constexpr double kFallMs = 1000;       // Fall as it starts falling
    static constexpr double kLandedMs = 400;      // the landed shot, then the ball and splash go
    static constexpr double kPoseMs = 900;        // the hero's own sequence back, weapon and shield shown
    static constexpr double kScatterPx = 80;
    static constexpr double kShadowAlpha = 0.5;
};
// Where a ball starts, from the hero: x -15..15, y -10..-5 (two draws).
Point slimeBallStart(engine::Random& rng);
// Where it lands: within 80 px on each axis of the remembered point (two draws).
Point slimeBallLanding(Point usedAt, engine::Random& rng);
// A landed ball: a plain shot that the weapon's effects ride on, spent on the
// first monster it hurts.
HitObject slimeBallShot();
// The guard falls at once; weapon and shield hide until kPoseMs.
void startDovuzOffense(HeroCombatState& hero);

}  // namespace game
