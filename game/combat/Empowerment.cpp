/*
 * Keeps the figures of empowerment in constant tables keyed by kind or tier, and applies them at
 * the two ends of a monster's life. At the spawn a roll picks the kind and the monster's stats are
 * rewritten, with the kind left in Empowered. At the death that kind comes back to the absorb
 * step, which raises the worn item and the hero together. Sounds, dialogues and saving are left to
 * the caller, who reads them from the result.
 */
#include "game/combat/Empowerment.h"

#include <iterator>

#include "engine/core/Log.h"
#include "game/core/NumberOrText.h"

namespace game {

namespace {

struct TierLimit {
    double tier, limit;
};
constexpr TierLimit kTierLimits[] = {
    {1, 40},    {2, 50},    {3, 60},    {4, 300},   {5, 600},  {6, 1000},   {7, 1500},
    {8, 2000},  {9, 2500},  {10, 9999}, {99, 999},  {100, 999}, {107, 3000}, {110, 9999},
};

// RollSpawnEmpowerment indexes this table with a draw of 1 to 6, so a row added or removed needs
// that range changed too. A draw of 5 gives kRows[4], Luk.
constexpr EmpowermentRow kRows[] = {
    {Empowerment::Str, "GFX/stat_str.png", 1, 301, nullptr},
    {Empowerment::Agi, "GFX/stat_agi.png", 1, 302, nullptr},
    {Empowerment::Int, "GFX/stat_int.png", 1, 303, nullptr},
    {Empowerment::Def, "GFX/stat_def.png", 1, 304, nullptr},
    {Empowerment::Luk, "GFX/stat_luck.png", 0.75, std::nullopt,
     "I sense a luck beast! We need to kill it quickly before it gets away!"},
    {Empowerment::Hp, "GFX/stat_hp.png", 1, std::nullopt,
     "I sense a beast with strong resolve! Killing him will empower your item with more health!"},
};

constexpr const char* kLimitLine =
    "Oh no!! This item has exceeded it's power limit and couldn't absorb the monsters energy!";
constexpr int kLimitCode = 400;

// What a kill gives: the stat raised, and how a gain is told (a numbered
// dialogue, or a faerie line).
struct AbsorbRow {
    Empowerment kind;
    const char* stat;
    std::optional<int> gainCode;
    const char* gainLine;
};
constexpr AbsorbRow kAbsorbRows[] = {
    {Empowerment::Str, "Str", 401, nullptr},
    {Empowerment::Agi, "Agi", 403, nullptr},
    {Empowerment::Int, "Int", 402, nullptr},
    {Empowerment::Def, "Def", 404, nullptr},
    {Empowerment::Luk, "Luk", std::nullopt, "Great!! Your item gained 2 points of Luck by absorbing this monsters energy!"},
    {Empowerment::Hp, "Hp", std::nullopt, "Great!! Your item gained 2 points of Health by absorbing this monsters energy!"},
};

// Appends to the spells the record already has, and makes the list first when there is none.
void addSpell(MonsterRecord& d, const char* name, double damage) {
    if (!d.Spells) d.Spells.emplace();
    d.Spells->push_back({name, damage});
}

// Gives nullptr only for None, which EmpowermentAbsorb turns away before it dereferences the
// result.
double* heroStat(PlayerDataRecord& p, Empowerment kind) {
    switch (kind) {
        case Empowerment::Str: return &p.Str;
        case Empowerment::Agi: return &p.Agi;
        case Empowerment::Int: return &p.Int;
        case Empowerment::Def: return &p.Def;
        case Empowerment::Luk: return &p.Luk;
        case Empowerment::Hp: return &p.Hp;
        case Empowerment::None: break;
    }
    return nullptr;
}

}  // namespace

std::optional<double> PowerLimit(double tier) {
    for (const auto& t : kTierLimits)
        if (t.tier == tier) return t.limit;
    return std::nullopt;
}

const EmpowermentRow& empowermentRow(Empowerment kind) {
    for (const auto& r : kRows)
        if (r.kind == kind) return r;
    // A kind without a row, such as None, gets the Str row, so the reference is valid for any
    // argument.
    return kRows[0];
}

std::optional<Empowerment> RollSpawnEmpowerment(engine::Random& rng) {
    if (rng.random(1, 1000) >= 10) return std::nullopt;
    return kRows[rng.random(1, 6) - 1].kind;
}

// Only the fields named in a case are overwritten; the others keep the monster's own values.
void EmpowerMonster(MonsterState& m, Empowerment kind) {
    MonsterRecord& d = m.Data;
    m.Empowered = kind;
    switch (kind) {
        case Empowerment::Str:
            d.Hp = 200, d.Str = 9999, d.Speed = 1;
            break;
        case Empowerment::Agi:
            d.Hp = 50, d.Speed = 7, d.Str = 1, d.Int = 0;
            m.setAi(MonsterAi::MeleeCaster);
            addSpell(d, "Teleport", 0);
            break;
        case Empowerment::Int:
            d.Hp = 150, d.Speed = 1, d.Str = 0, d.Int = 100;
            m.setAi(MonsterAi::MeleeCaster);
            addSpell(d, "Frost Teleport", 10);
            addSpell(d, "Acid Rain", 10);
            addSpell(d, "Permafrost", 10);
            break;
        case Empowerment::Def:
            d.Hp = 500, d.Def = 9999, d.Speed = 2;
            break;
        case Empowerment::Luk:
            d.Hp = 3, d.Def = 9999;
            m.setAi(MonsterAi::Luck);
            // Replaces the whole spell list, where Agi and Int add to it, so a Luk monster keeps
            // none of its record's spells.
            d.Spells = std::vector<SpellRecord>{{"Teleport", 0}};
            m.Count = 0;
            break;
        case Empowerment::Hp:
            d.Hp = 5000;
            break;
        case Empowerment::None:
            break;
    }
}

EmpowermentResult EmpowermentAbsorb(PlayerDataRecord& player, const ItemPtr& worldItem, Empowerment kind) {
    EmpowermentResult out;
    if (!worldItem || kind == Empowerment::None) return out;
    // Compares pointers, not contents: an identical item lying in the bag does not count as worn.
    if (worldItem != player.Weapon && worldItem != player.Shield && worldItem != player.Armor) return out;
    const AbsorbRow* row = nullptr;
    for (const auto& r : kAbsorbRows)
        if (r.kind == kind) row = &r;
    if (!row) return out;
    out.matched = true;

    // The sum covers every stat on the item, not just the one about to rise. It is compared before
    // the gain, so a tier 1 item at 39 passes the limit of 40, ends at 41 and is refused the next
    // time.
    double sum = 0;
    if (worldItem->Stats)
        for (const StatRecord& s : *worldItem->Stats) sum += s.Val;
    const std::optional<double> limit = PowerLimit(worldItem->tier());
    if (!limit)
        engine::Log::line("item " + worldItem->Name + ": tier " + formatNumber(worldItem->tier()) +
                          " has no power limit; it absorbs nothing");
    if (!limit || sum >= *limit) {
        // The refusal uses the same channel as the kind's gain: Str answers with code 400, Luk
        // with the faerie's line.
        if (row->gainCode) out.eventCode = kLimitCode;
        else out.faerieLine = kLimitLine;
        return out;
    }

    if (!worldItem->Stats) worldItem->Stats.emplace();
    StatRecord* stat = nullptr;
    // The pointer leads into the vector, so nothing may be appended between this search and the
    // raise below, except the new entry that resets the pointer.
    for (StatRecord& s : *worldItem->Stats)
        if (s.Stat == row->stat) stat = &s;
    // Every piece carries all six; one that lacks this one gets it, so taking the
    // piece off later removes exactly what it gave.
    if (!stat) stat = &worldItem->Stats->emplace_back(StatRecord{row->stat, 0});
    stat->Val += 2;
    *heroStat(player, kind) += 2;
    if (kind == Empowerment::Hp) player.MaxHp += 2;
    out.gained = true;
    if (row->gainCode) out.eventCode = row->gainCode;
    else out.faerieLine = row->gainLine;
    return out;
}

}  // namespace game
