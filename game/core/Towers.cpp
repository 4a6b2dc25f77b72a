/*
 * Looks up the fixed facts of a tower by id or by exact, case-sensitive name, answering nothing
 * for an unknown name.
 */
#include "game/core/Towers.h"

namespace game {
namespace {

const TowerInfo kTowers[] = {
    {TowerId::Genesis, "G e n e s i s", 5, "map_floor1_5.json", "map_a1_", 20},
    {TowerId::Reticent, "R e t i c e n t", 10, "map_tower2_boss.json", "map_a2_", 20},
    {TowerId::Nightfall, "N i g h t f a l l", 20, "map_tower3_boss.json", "map_a3_", 30},
};

}  // namespace

// The id's numeric value is the row index, so the rows must follow the enumerators' order.
const TowerInfo& towerInfo(TowerId t) { return kTowers[static_cast<int>(t)]; }

std::optional<TowerId> towerFromName(const std::string& name) {
    for (const TowerInfo& t : kTowers)
        if (name == t.name) return t.id;
    return std::nullopt;
}

}  // namespace game
