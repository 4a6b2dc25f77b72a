/*
 * Turns a pair of level bounds into a number of rolls, then spends those rolls on an equipment
 * piece. DrawLevelRolls cleans the bounds through orderedRolls before drawing; LootRandomizer
 * changes the item in place and raises its level last.
 */
#include "game/combat/LootRandomizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/combat/ItemKind.h"

namespace game {

namespace {

// The order is part of the rules, because the draws index into it: a weapon's 3 and an armor's 1
// both mean Hp.
constexpr const char* kStatOrder[] = {"Hp", "Str", "Def", "Agi", "Int", "Luk"};

// A piece that lacks the stat gains nothing from the roll, though its level still counts it.
void raiseStat(ItemRecord& item, const char* stat) {
    if (!item.Stats) return;
    for (StatRecord& s : *item.Stats) {
        if (s.Stat == stat) {
            s.Val += 1;
            return;
        }
    }
}

// 2.5 becomes 3; -2, NaN and infinity become 0.
double wholeAtLeastZero(double v) { return std::isfinite(v) ? std::max(0.0, std::round(v)) : 0.0; }

}  // namespace

LevelRolls orderedRolls(LevelRolls b, const std::string& who) {
    LevelRolls out{wholeAtLeastZero(b.min), wholeAtLeastZero(b.max)};
    if (out.min > out.max) {
        engine::Log::line((who.empty() ? std::string("level rolls") : who + ": level rolls") + " from " +
                          formatNumber(b.min) + " to " + formatNumber(b.max) + " are reversed, swapped them");
        std::swap(out.min, out.max);
    }
    return out;
}

int DrawLevelRolls(LevelRolls bounds, engine::Random& rng) {
    const LevelRolls b = orderedRolls(bounds, "");
    return static_cast<int>(rng.random(static_cast<long long>(b.min), static_cast<long long>(b.max)));
}

void LootRandomizer(ItemRecord& item, int rolls, engine::Random& rng, RollBonus bonus) {
    rolls = std::max(0, rolls);
    switch (itemKind(item.Type)) {
        case ItemKind::Weapon:
            for (int i = 0; i < rolls; ++i) {
                const long long r = rng.random(1, 8);
                if (r == 1) item.Dmg = item.Dmg.value_or(0) + 1;
                else if (r == 2) item.Crit = item.Crit.value_or(0) + 1;
                else raiseStat(item, kStatOrder[r - 3]);
            }
            // Three rolls drawing 1, 4 and 1 give Dmg 2 and Str 1; this adds 3 more Dmg, so 5 in
            // all.
            if (bonus == RollBonus::DamagePerRoll) item.Dmg = item.Dmg.value_or(0) + rolls;
            break;
        case ItemKind::Armor:
        case ItemKind::Shield:
            for (int i = 0; i < rolls; ++i) raiseStat(item, kStatOrder[rng.random(1, 6) - 1]);
            break;
        case ItemKind::Item:
        case ItemKind::Unknown:
            return;  // a plain item has no level to raise
    }
    item.setLevel(item.level() + rolls);
}

}  // namespace game
