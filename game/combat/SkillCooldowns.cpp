/*
 * Ages the cooldown records in the player's SkillCD list and derives the skill buttons' look from
 * whatever records are left. Tick before recounting: a finished record then already counts as gone
 * in that frame.
 */
#include "game/combat/SkillCooldowns.h"

#include <algorithm>

namespace game {

bool TickSkillCooldowns(PlayerDataRecord& player, const PlayFrame& frame) {
    if (!frame.ticking()) return false;
    auto& list = player.SkillCD;
    for (auto& r : list) r.timer += 1;
    // Compared after the count, so a record with CD 3 and timer 0 goes on the third tick.
    std::erase_if(list, [](const CooldownRecord& r) { return r.timer >= r.CD; });
    return true;
}

bool SkillCooling(const PlayerDataRecord& player, std::string_view skill) {
    return std::any_of(player.SkillCD.begin(), player.SkillCD.end(),
                       [&](const CooldownRecord& r) { return r.Skill == skill; });
}

void EndSkillCooldown(PlayerDataRecord& player, std::string_view skill) {
    for (auto& r : player.SkillCD)
        if (r.Skill == skill) r.CD = 0;
}

SkillButtonLook SkillButtonRecount(SkillButtonState& button, const PlayerDataRecord& player) {
    SkillButtonLook look;
    for (const auto& r : player.SkillCD) {
        if (r.Skill != button.Skill) continue;
        look.Active = true;
        look.alpha = 0.25;
        // With CD 60 and timer 45 the label reads 15.
        look.label = r.CD - r.timer;  // the last record of the skill wins
    }
    button.Active = look.Active;
    return look;
}

}  // namespace game
