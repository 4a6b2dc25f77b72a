#pragma once
// The effect sprite each strike shows, by facing: an effect sheet playing "Ready"
// once (or its default sequence where `plays`), in WorldSkill (Thrust's in
// WorldFront), removed lifeMs after it is made.
//
//   if (auto fx = game::strikeEffect(game::SkillName::Slow, facing))
//       showEffect(fx->sheet, hero.x + fx->at.dx, hero.y + fx->at.dy, *fx);
#include <optional>
#include <string_view>

#include "game/combat/FacingPlacement.h"
#include "game/combat/SkillNames.h"

namespace game {

struct StrikeEffect {
    std::string_view sheet;   // the effect's base name ("skill_holy")
    Placement at;             // from the hero (from the landing point for Heroic Leap)
    double scale = 1;
    double atMs = 0;          // from the press
    double lifeMs = 0;
    bool perBox = false;      // one with each of the strike's boxes, at the box's time
    bool plays = false;       // the sheet's default sequence rather than "Ready"
    bool followsHero = false; // moved with the hero every frame (Thrust)
    bool fromLanding = false; // placed from where the leap lands
    bool kept = false;        // its removal survives the scene's cancel-all
    bool worldFront = false;  // in WorldFront rather than WorldSkill
};

// Nothing for a skill that is no strike, or for an effect placed by facing while
// the hero shows no walk sequence.
std::optional<StrikeEffect> strikeEffect(SkillName skill, Facing facing);

}  // namespace game
