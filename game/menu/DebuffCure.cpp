/*
 * Finds and cures debuffs by name. A cured record stays in the list, marked and with no duration
 * left, so the test has to skip it.
 */
#include "game/menu/DebuffCure.h"

#include <algorithm>

namespace game {

bool UncuredDebuff(const PlayerDataRecord& p, const std::string& name) {
    return std::any_of(p.Debuffs.begin(), p.Debuffs.end(),
                       [&](const DebuffRecord& d) { return d.Name == name && !d.Cured; });
}

void DebuffCure(PlayerDataRecord& p, const std::string& name) {
    // Goes through the whole list, since one name may be there more than once.
    for (DebuffRecord& d : p.Debuffs) {
        if (d.Name != name) continue;
        d.Duration = 0;
        d.Cured = true;
    }
}

}  // namespace game
