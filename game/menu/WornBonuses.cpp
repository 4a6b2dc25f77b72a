/*
 * Walks a piece's stat list once and adds each entry to the matching total, so two entries of one
 * name both count and a piece without a list changes nothing.
 */
#include "game/menu/WornBonuses.h"

namespace game {

void AddWornBonuses(PlayerDataRecord& p, const ItemRecord& piece) {
    if (!piece.Stats) return;
    for (const StatRecord& s : *piece.Stats) {
        if (s.Stat == "Hp") {
            p.MaxHp += s.Val;
            // A negative value can pull MaxHp under Hp: 100 of 100 with -10 becomes 90 of 90.
            if (p.Hp > p.MaxHp) p.Hp = p.MaxHp;
        } else if (s.Stat == "Str") {
            p.Str += s.Val;
        } else if (s.Stat == "Def") {
            p.Def += s.Val;
        } else if (s.Stat == "Agi") {
            p.Agi += s.Val;
        } else if (s.Stat == "Int") {
            p.Int += s.Val;
        } else if (s.Stat == "Luk") {
            p.Luk += s.Val;
        }
    }
}

}  // namespace game
