/*
 * Both checks scan the hero's list for an exact, case-sensitive name and stop at the first match;
 * an empty list answers false.
 */
#include "game/combat/BuffChecks.h"

#include <algorithm>

namespace game {

bool BuffCheck(const PlayerDataRecord& p, const std::string& name) {
    return std::any_of(p.Buffs.begin(), p.Buffs.end(), [&](const BuffRecord& b) { return b.Name == name; });
}

bool DebuffCheck(const PlayerDataRecord& p, const std::string& name) {
    return std::any_of(p.Debuffs.begin(), p.Debuffs.end(), [&](const DebuffRecord& d) { return d.Name == name; });
}

}  // namespace game
