#pragma once

namespace game {

// The hero's fields that the combat rules read and change, besides PlayerData.
// The scene's hero rig keeps one of these for the hero sprite; the per-frame
// loop and the actions write the same fields.
struct HeroCombatState {
    bool Stealth = false;      // the Stealth buff runs (set and cleared by the per-frame loop)
    bool SkillActive = false;  // a move monster contact must not interrupt (dash, slam, some skills)
    bool Blocking = false;     // a block or slam box exists
    bool Casting = false;      // a Fireball cast charges
    double CT = 0;             // the cast bar, 0 to 100
    double CastSpeed = 0;      // CT gained per ticking frame while casting
};

}  // namespace game
