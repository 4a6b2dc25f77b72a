#pragma once
#include <string>

#include "game/combat/SkillAcceptance.h"

namespace combat_test {

// A skill button as the HUD makes it from a skill record of these figures.
inline game::SkillButtonState skillButton(game::SkillName s, double width = 0, double height = 0,
                                          double dmg = 1, double cd = 0) {
    game::SkillRecord r;
    r.Name = std::string(game::textOf(s));
    r.Width = width;
    r.Height = height;
    r.Dmg = dmg;
    r.CD = cd;
    return game::SkillButtonState::of(r);
}

}  // namespace combat_test
