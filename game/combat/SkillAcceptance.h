#pragma once
// The press of a skill button: whether it is taken, the cooldown it records and
// whether the skill then runs. The scene's button listener calls it on the touch
// phase "began" and, for a press that runs, goes on with the skill's own steps
// (the strike plan, the shot, the buff...).
//
//   game::SkillPress p = game::ActivateSkill(button, PlayerData, rig.combat, rig.ObjectWeapon != nullptr);
//   if (!p.sound.empty()) play(p.sound);               // Error for a refused press
//   if (p.verdict == game::SkillPressVerdict::Runs) runSkill(*p.skill, button);
//
// Cooldowns are kept by skill name in PlayerData.SkillCD, which is saved: two
// buttons of one skill share one cooldown, and a cooldown runs on across scene
// changes and restarts.
#include <optional>
#include <string>

#include "game/combat/CombatSounds.h"
#include "game/floor/HeroCombatState.h"
#include "game/combat/SkillNames.h"
#include "game/core/PlayerRecord.h"
#include "game/core/SkillRecord.h"

namespace game {

// What a skill button carries from its skill record.
struct SkillButtonState {
    std::string Skill;              // the record's name, as written in the cooldown records
    std::optional<SkillName> name;  // Skill, parsed when the button is made
    double SkillDmg = 0;            // the record's Dmg: the multiplier its hit boxes carry
    double Width = 0, Height = 0;   // the record's hit-box size
    double CD = 0;                  // frames
    bool Active = false;            // pressed, or its skill is cooling (recounted every ticking frame)

    // An unknown name is logged once here; its button refuses every press.
    static SkillButtonState of(const SkillRecord& record);
};

enum class SkillPressVerdict {
    Runs,       // cooldown recorded, button active, guard up: the skill's steps follow
    Spent,      // cooldown recorded and nothing else: the hero is down or a needed weapon is missing
    Cooling,    // the button was active or its skill is cooling: Error, guard down, nothing recorded
    NoStealth,  // Eviscerate outside stealth: Error, guard down, button free, its cooldown ends at the next tick
    Unknown,    // a name no skill carries: Error, guard down, nothing recorded
};

struct SkillPress {
    SkillPressVerdict verdict = SkillPressVerdict::Cooling;
    std::optional<SkillName> skill;
    SoundCue sound;  // Error for Cooling, NoStealth and Unknown
};

// One press, with the button's state and the hero's record and guard changed as
// the verdict says. `weaponSprite`: the hero's weapon sprite exists.
SkillPress ActivateSkill(SkillButtonState& button, PlayerDataRecord& player, HeroCombatState& hero,
                         bool weaponSprite);

}  // namespace game
