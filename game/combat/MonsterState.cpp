/*
 * Starts a monster from its record, then switches its AI, status and stage as the fight goes on.
 */
#include "game/combat/MonsterState.h"

#include <string>

namespace game {

MonsterState MonsterState::spawned(const MonsterRecord& record) {
    MonsterState m;
    m.Data = record;
    if (record.AI) m.AI = parseTextOr(*record.AI, MonsterAi::None, "monster AI");
    return m;
}

void MonsterState::setAi(MonsterAi ai) {
    AI = ai;
    Data.AI = std::string(textOf(ai));
}

void MonsterState::setDebuff(MonsterDebuff d, int ticks, std::optional<double> dmg) {
    Debuff = d;
    DebuffDmg = dmg;
    cTick = 0;
    Ticks = ticks;
    Interval = 0;
}

bool MonsterState::beginDying() {
    // A boss gets false on every call and its stage is left alone, so no death sequence starts
    // from here.
    if (isBoss || dying()) return false;
    stage = MonsterStage::Dying;
    return true;
}

}  // namespace game
