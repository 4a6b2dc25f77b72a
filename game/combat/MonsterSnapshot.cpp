/*
 * Turns the roster's monsters into JSON by reading them and changing nothing. The list is built
 * from the spawned monsters, and the awake list is searched once for each to fill its listed flag.
 */
#include "game/combat/MonsterSnapshot.h"

#include <algorithm>

#include "engine/sprite/Sprite.h"
#include "game/combat/MonsterRoster.h"

namespace game {
namespace {

const char* stageText(MonsterStage s) {
    switch (s) {
        case MonsterStage::Dormant: return "Dormant";
        case MonsterStage::Falling: return "Falling";
        case MonsterStage::Awake: return "Awake";
        case MonsterStage::Dying: return "Dying";
        case MonsterStage::Gone: return "Gone";
    }
    return "";
}

}  // namespace

nlohmann::json SnapshotMonster(const MonsterState& m, bool listed) {
    nlohmann::json j;
    j["Name"] = m.Data.Name;
    // A monster without a sprite still gets an entry, but with no x, y or sequence keys, so
    // readers must treat those three as optional.
    if (m.sprite) {
        j["x"] = m.sprite->x();
        j["y"] = m.sprite->y();
        j["sequence"] = m.sprite->sequence();
    }
    j["Hp"] = m.Data.Hp;
    j["stage"] = stageText(m.stage);
    j["listed"] = listed;
    j["Debuff"] = std::string(textOf(m.Debuff));
    j["Empowered"] = std::string(textOf(m.Empowered));
    return j;
}

nlohmann::json SnapshotMonsters(const MonsterRoster& roster) {
    nlohmann::json out = nlohmann::json::array();
    const auto& listed = roster.awake();
    // Stage and listed are separate facts: a woken monster joins the awake list only a little
    // later.
    for (const MonsterPtr& m : roster.spawned())
        out.push_back(SnapshotMonster(*m, std::find(listed.begin(), listed.end(), m) != listed.end()));
    return out;
}

}  // namespace game
