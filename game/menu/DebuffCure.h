#pragma once
#include <string>

#include "game/core/PlayerRecord.h"

namespace game {

// Whether a debuff of that name is on the hero and not yet cured. A cure only
// marks the record; the scene's next ticking frame removes it, and until then a
// second cure of the same debuff finds nothing to cure.
bool UncuredDebuff(const PlayerDataRecord& player, const std::string& name);

// Ends every debuff of that name, cured or not: no time left, marked cured.
void DebuffCure(PlayerDataRecord& player, const std::string& name);

}  // namespace game
