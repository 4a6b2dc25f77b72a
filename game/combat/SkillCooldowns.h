#pragma once
// The skill cooldowns as the per-frame loop counts them, and the look of the skill
// buttons that follows from them. Both run in the loop's ticking block.
//
//   game::TickSkillCooldowns(PlayerData, frame);              // counts only on ticking frames
//   for (auto& b : buttons) {
//       game::SkillButtonLook look = game::SkillButtonRecount(b.state, PlayerData);
//       b.image->setAlpha(look.alpha);
//       b.label->setText(look.label ? std::to_string(int(*look.label)) : "");
//   }
#include <optional>
#include <string_view>

#include "game/combat/PlayFrame.h"
#include "game/combat/SkillAcceptance.h"
#include "game/core/PlayerRecord.h"

namespace game {

// One frame of every cooldown: on a ticking frame each record's timer grows by 1
// and a record whose timer has reached its CD goes. Answers whether it counted.
bool TickSkillCooldowns(PlayerDataRecord& player, const PlayFrame& frame);

// Whether a cooldown record of that skill exists.
bool SkillCooling(const PlayerDataRecord& player, std::string_view skill);

// A skill ends its cooldown early (the caught throw, the refused Eviscerate): every
// record of it gets CD 0, so the next tick removes it.
void EndSkillCooldown(PlayerDataRecord& player, std::string_view skill);

struct SkillButtonLook {
    bool Active = false;
    double alpha = 1;              // 0.25 while cooling
    std::optional<double> label;   // CD - timer of the skill's last record; none: an empty label
};
// The button's Active recounted from the records (set on the button too).
SkillButtonLook SkillButtonRecount(SkillButtonState& button, const PlayerDataRecord& player);

}  // namespace game
