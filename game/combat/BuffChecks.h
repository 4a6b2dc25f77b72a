#pragma once
#include <string>

#include "game/core/PlayerRecord.h"

namespace game {

// Whether a buff of that name runs on the hero.
bool BuffCheck(const PlayerDataRecord& player, const std::string& name);
// Whether a debuff of that name is on the hero, cured or not: a cured record
// stays until the next ticking frame removes it.
bool DebuffCheck(const PlayerDataRecord& player, const std::string& name);

}  // namespace game
