#include "game/combat/LootRoll.h"

#include <cmath>

#include "engine/core/Log.h"

namespace game {

namespace {

constexpr long long kChanceDraw = 10000;

// A whole count from a record's number; what is not a finite number counts 0.
long long wholeCount(double v) { return std::isfinite(v) && v > 0 ? static_cast<long long>(std::floor(v)) : 0; }

// One pick from a drop list after a successful chance draw.
void pick(const MonsterRecord& m, const std::vector<DropRecord>& list, bool rare, engine::Random& rng,
          std::vector<LootDrop>& out) {
    const DropRecord& d = list[static_cast<std::size_t>(rng.random(static_cast<long long>(list.size())) - 1)];
    const ItemKind kind = itemKind(d.Type);
    if (kind == ItemKind::Unknown) {
        engine::Log::line(m.Name + ": drop " + d.Name + " has the Type \"" + d.Type + "\", dropped nothing");
        return;
    }
    LootDrop drop{d.Name, kind, rare, std::nullopt};
    if (isEquipmentKind(kind)) drop.rolls = orderedRolls({m.iRangeMin, m.iRangeMax}, m.Name);
    out.push_back(std::move(drop));
}

}  // namespace

bool DropChanceMet(long long u, double luk, double chance) {
    // u x 0.01 - luk x 0.1 <= chance, in hundredths so that 0.57 is 57 and not 56.99...
    return static_cast<double>(u) <= chance * 100 + luk * 10 + 1e-9;
}

LootRoll RollMonsterLoot(const MonsterRecord& m, double luk, engine::Random& rng) {
    LootRoll out;
    out.coins = static_cast<int>(rng.random(0, wholeCount(m.Gold)));
    const long long attempts = wholeCount(m.MaxDrop);
    if (attempts < 1) return out;
    const long long r = rng.random(1, attempts);
    for (long long i = 0; i < r; ++i) {
        if (!m.Item.empty() && DropChanceMet(rng.random(kChanceDraw), luk, m.ItemChance))
            pick(m, m.Item, false, rng, out.drops);
        if (!m.Rare.empty() && DropChanceMet(rng.random(kChanceDraw), luk, m.RareChance))
            pick(m, m.Rare, true, rng, out.drops);
    }
    return out;
}

}  // namespace game
