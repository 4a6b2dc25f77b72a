#pragma once
// The clock of a monster's status: once a frame of play it tints the monster,
// counts the frames and, every 60, a tick; the damaging statuses drop a small
// skill box on the monster at each tick, which the contact rules resolve like any
// hit box.
//
//   game::DebuffFrame f = game::MonsterDebuffCheck(*m, false, body->isActive(), sprite->alpha(), frame);
//   if (f.alphaToOne) sprite->setAlpha(1);
//   if (f.tint) sprite->setFillColor(*f.tint);
//   if (f.tick) dropTickBox(*m, f.tick->box, f.tick->visible);  // 5 x 5, gone 1 ms later
//
// The tick box lives for one frame only, so its damage cannot wait for "the box
// still exists" at the reaction: the contact handler takes the box when the contact
// begins (PendingHit) and the reaction runs unless the box was consumed.
#include <optional>

#include "engine/display/Color.h"
#include "game/combat/CombatTexts.h"
#include "game/combat/HitObjects.h"
#include "game/combat/MonsterState.h"
#include "game/combat/PlayFrame.h"

namespace game {

struct DebuffTickSpec {
    MonsterDebuff debuff;
    engine::Color tint;   // every frame while it runs
    bool tickBox;         // a tick drops a box (Curse, Poison, Burn)
    bool visible;         // the box is shown (Curse, Poison)
    int ticks;            // the count the contact rules give it
};
// Nothing for MonsterDebuff::None.
const DebuffTickSpec* debuffTickSpec(MonsterDebuff debuff);

inline constexpr int kDebuffTickFrames = 60;

struct TickBox {
    static constexpr double kSize = 5, kLifeMs = 1;
    HitObject box;  // Type "Skill", NotSkill, no KnockBack, SkillDmg = DebuffDmg (none: a plain hit)
    bool visible = false;
};

struct DebuffFrame {
    bool alphaToOne = false;             // an awake monster is made fully opaque
    std::optional<engine::Color> tint;   // this frame's tint (white once the status ends)
    std::optional<TickBox> tick;         // a tick of a damaging status
    bool ticked = false;                 // a tick happened (with or without a box)
    bool ended = false;                  // the status ended this frame
};

// One frame of a monster's status. `fromBoard`: a level script's boss handed over
// through the flag board, whose alpha is its script's. Frames that are not frames
// of play change nothing. The first tick comes 60 frames after the status was set,
// the others every 60, and the status ends on the frame after the last (301 frames
// for 5 ticks).
DebuffFrame MonsterDebuffCheck(MonsterState& monster, bool fromBoard, bool bodyActive, double alpha,
                               const PlayFrame& frame);

// The marker above a monster: centred, half the monster's height plus 10 px up.
inline double buffedIconDy(double monsterHeight) { return -(monsterHeight / 2 + 10); }

}  // namespace game
