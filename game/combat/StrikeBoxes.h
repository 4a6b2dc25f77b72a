#pragma once
// The strike skills as data: for each, the hit boxes it makes (size, placement by
// facing, turn, when, how long), the sounds, swings and quake pulses on its time
// line, and when the hero's skill guard falls. The scene makes what the plan
// lists with its timers; the boxes deal nothing themselves (the monsters' contact
// rules read them).
//
//   game::StrikePlan plan = game::planStrike(game::SkillName::HolyStrike, button, facing);
//   for (const game::StrikeBox& b : plan.boxes)
//       later(b.atMs, [=] { makeHitBox(b); /* removed b.lifeMs later, kept if b.kept */ });
//   later(plan.guardClearMs, [&] { rig.combat.SkillActive = false; });
//
// Times are milliseconds from the press. Placement is from the hero where the box
// is made (from the point of the press for Heroic Leap). While the hero shows no
// walk sequence (Dovuz's Offense plays its own), a strike that places its boxes
// by facing makes none; strikes centred on the hero still strike.
#include <optional>
#include <span>
#include <vector>

#include "game/combat/CombatSounds.h"
#include "game/combat/FacingPlacement.h"
#include "game/combat/HitObjects.h"
#include "game/combat/SkillAcceptance.h"
#include "game/combat/SkillNames.h"

namespace game {

// How a box of Width x Height is turned. Across: 90 degrees facing left or right,
// so Width runs across the facing. Along: 90 degrees facing down, -90 facing up,
// so Width runs along it. Upright: never.
enum class BoxTurn { Across, Along, Upright };

enum class StrikePlace {
    Ahead,    // `ahead` px toward the facing
    OnHero,   // centred on the hero
    OnStart,  // centred on where the hero stood at the press
    Fixed,    // a size and place of its own for each facing (Lightning Strike)
};

struct StrikeSpec {
    SkillName skill;
    StrikePlace place;
    FacingValues ahead;
    BoxTurn turn;
    int count;                // boxes, the first firstMs after the press, then everyMs apart
    double firstMs, everyMs;
    double lifeMs;            // how long each box stands
    bool kept;                // its removal survives the scene's cancel-all
    bool followsHero;         // moved onto the hero (plus its offset) every frame
    bool kinematic;           // a kinematic sensor rather than a dynamic one
    BoxOnHit onHit;
    bool mute, noBack, freeze;
    double guardClearMs;      // when SkillActive falls (0: at once)
    FacingValues heroFrame;   // the walk frame the hero shows while a box stands; 0: left alone
};

// The twelve strikes that make boxes (Blast Wave grows a ring instead).
std::span<const StrikeSpec> strikeSpecs();
const StrikeSpec* strikeSpec(SkillName skill);

struct StrikeBox {
    HitObject box;            // Type "Skill" with the spec's fields and the button's SkillDmg
    double width = 0, height = 0;  // as made, before the turn
    Placement at;             // centre and turn
    double atMs = 0, lifeMs = 0;
    bool kept = false, followsHero = false, kinematic = false;
    int heroFrame = 0;        // 0: the hero's frame is left alone

    // The box's size along the world's axes once turned.
    double extentX() const;
    double extentY() const;
};

struct TimedSound {
    SoundCue cue;
    double atMs = 0;
    bool operator==(const TimedSound&) const = default;
};

// Blast Wave's ring: an invisible circle at the hero's place at the press, whose
// body is replaced by a larger one every frame, so a monster that stays inside is
// met anew at each step.
struct BlastWaveRing {
    static constexpr double kStartRadius = 1, kGrowth = 3, kFullRadius = 100;
    double radius = kStartRadius;
    // One frame: grows and answers true while the ring stays (a new body of the new
    // radius), false once it is fully grown and goes. 33 steps.
    bool grow() {
        radius += kGrowth;
        return radius < kFullRadius;
    }
};

// Heroic Leap: up 60 px over 250 ms, 100 ms down onto a point 50 px beyond the
// start toward the facing (the start itself with no walk facing), the strike on
// landing around the start, then 50 ms back to the start, where the body comes
// back on and the guard falls.
struct LeapMotion {
    static constexpr double kRiseMs = 250, kRisePx = 60, kLandMs = 100, kDistancePx = 50, kBackMs = 50;
    static constexpr double kLandAtMs = kRiseMs + kLandMs;
    static constexpr double kQuakeMs = 300;  // QuakeOn from the landing
    static Placement landing(Facing f) { return Placement::ahead(f, kDistancePx); }
};

// Thrust's lunge: an impulse on the hero's body toward the facing, 10 ms in (kept).
struct ThrustMotion {
    static constexpr double kLungeAtMs = 10, kLungeStrength = 20;
};

// Brennoch Smash: the weapon spins to 999 degrees over 500 ms, then the impact;
// the hero's frame goes back 200 ms after it.
struct SmashMotion {
    static constexpr double kImpactMs = 500, kSpinDegrees = 999, kFrameBackMs = 200;
};

struct StrikePlan {
    std::vector<StrikeBox> boxes;
    std::vector<TimedSound> sounds;
    std::vector<double> swingsMs;   // Swing() of the weapon
    std::vector<double> quakesMs;   // a quake pulse (QuakeOn true, 100 ms later false)
    double guardClearMs = 0;
    bool touchEaterPerBox = false;  // Whirlwind: the HUD's right part takes no touches while a box stands
    std::optional<BlastWaveRing> ring;
};

// The plan of one press of a strike skill (nothing for a skill that is no strike).
std::optional<StrikePlan> planStrike(SkillName skill, const SkillButtonState& button, Facing facing);

}  // namespace game
