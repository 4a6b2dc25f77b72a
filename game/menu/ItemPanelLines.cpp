/*
 * Turns an item record into the texts and colours of its panel without drawing or changing
 * anything. PanelLines chooses by the kind found from the record's Type: plain items get a
 * picture, name and texts, while equipment goes through gearLines, which colours its numbers with
 * CompareColour. A null reference becomes an empty optional in statOf and figureOf. That keeps an
 * empty slot apart from a worn piece whose value is 0, and the two are coloured by different
 * rules.
 */
#include "game/menu/ItemPanelLines.h"

#include "game/combat/TakeOffPiece.h"
#include "game/menu/Equipping.h"
#include "game/core/NumberOrText.h"
#include "game/menu/MenuLists.h"
#include "game/menu/QuickUseSlot.h"

namespace game {

namespace {

struct TierCap {
    double tier, cap;
};
// Looked up by exact value, so the order of the rows does not matter and a tier in a gap, such as
// 11 or 2.5, has no cap.
constexpr TierCap kStatCaps[] = {
    {1, 40},    {2, 50},    {3, 60},    {4, 300},   {5, 600},   {6, 1000},   {7, 1500},
    {8, 2000},  {9, 2500},  {10, 9999}, {99, 999},  {100, 999}, {107, 3000}, {110, 2500},
};
// Tiers from here on are special gear, whose tier is not told.
constexpr double kSpecialTiers = 99;

// A Speed of 2 against a worn 3 is green because lower is better there; a Damage of 2 against 3 is
// red.
PanelColour byOrder(double shown, double worn, bool lowerIsBetter) {
    if (shown == worn) return PanelColour::White;
    const bool better = lowerIsBetter ? shown < worn : shown > worn;
    return better ? PanelColour::Green : PanelColour::Red;
}

double statTotal(const ItemRecord& piece) {
    double sum = 0;
    if (piece.Stats)
        for (const StatRecord& s : *piece.Stats) sum += s.Val;
    return sum;
}

// Nothing means an empty slot, 0 a worn piece without the stat. A shown stat of -2 is white in the
// first case and red in the second. If a stat is listed twice, the first entry counts.
std::optional<double> statOf(const ItemRecord* piece, const std::string& stat) {
    if (!piece) return std::nullopt;
    if (piece->Stats)
        for (const StatRecord& s : *piece->Stats)
            if (s.Stat == stat) return s.Val;
    return 0.0;  // a worn piece without that stat gives it nothing
}

// The member pointer lets one function serve each compared weapon figure; a worn piece that lacks
// the figure counts as 0.
std::optional<double> figureOf(const ItemRecord* piece, const std::optional<double> ItemRecord::*field) {
    if (!piece) return std::nullopt;
    return (piece->*field).value_or(0);
}

// Effect, Element and Amp are texts with nothing to compare, so they keep the default white. A
// number the weapon lacks is shown and compared as 0.
std::vector<PanelValue> weaponFigures(const ItemRecord& w, const ItemRecord* ref) {
    auto compared = [&](const char* label, const std::optional<double> ItemRecord::*field, Figure f) {
        const double v = (w.*field).value_or(0);
        return PanelValue{label, formatNumber(v), CompareColour(f, v, figureOf(ref, field))};
    };
    return {
        {"Effect: ", w.OnHit.value_or("None")},
        compared("Damage: ", &ItemRecord::Dmg, Figure::Damage),
        compared("Crit: ", &ItemRecord::Crit, Figure::Crit),
        compared("Speed: ", &ItemRecord::Speed, Figure::Speed),
        {"Element: ", w.Element.value_or("")},
        compared("Impact: ", &ItemRecord::Impact, Figure::Impact),
        {"Amp: ", w.Amp.value_or("")},
    };
}

GearLines gearLines(const ItemRecord& piece, ItemKind kind, const ItemRecord* ref, const CompendiumDB& db, int cl) {
    GearLines g;
    g.level = "Level " + (piece.Level ? piece.Level->str() : formatNumber(piece.level()));
    g.name = piece.display(cl);
    g.flavor = textAt(piece.Flavor, cl);
    g.tier = TierLine(piece);
    if (kind == ItemKind::Weapon) g.figures = weaponFigures(piece, ref);
    if (kind == ItemKind::Armor) g.figures = {{"Element: ", piece.Element.value_or("")}};
    g.statTotal = StatTotalLine(piece);
    // One line for each stat, in the record's order and with duplicates kept: the panel's filter
    // for shared stats pairs lines and stats by index.
    if (piece.Stats)
        for (const StatRecord& s : *piece.Stats)
            g.stats.push_back({s.Stat + ": ", formatNumber(s.Val), CompareColour(Figure::Stat, s.Val, statOf(ref, s.Stat))});
    g.skill = SkillLines(piece.Skill, db);
    return g;
}

}  // namespace

PanelColour CompareColour(Figure figure, double shown, std::optional<double> worn) {
    if (!worn) {
        // Each case returns, so byOrder below is reached only with a worn value. A new Figure
        // needs its own case here, or an empty slot would be compared as 0.
        switch (figure) {
            case Figure::Damage:
            case Figure::Crit:
            case Figure::Speed: return PanelColour::Green;
            case Figure::Impact: return PanelColour::White;
            case Figure::Stat: return shown > 0 ? PanelColour::Green : PanelColour::White;
        }
    }
    return byOrder(shown, worn.value_or(0), figure == Figure::Speed);
}

std::optional<double> StatCap(double tier) {
    for (const TierCap& t : kStatCaps)
        if (t.tier == tier) return t.cap;
    return std::nullopt;
}

std::string TierLine(const ItemRecord& piece) {
    const double tier = piece.tier();
    // A special tier reads Unknown even when the table has a cap for it, as with 107.
    if (!piece.Tier || tier >= kSpecialTiers || !StatCap(tier)) return "Tier: Unknown";
    return "Tier: " + formatNumber(tier);
}

std::string StatTotalLine(const ItemRecord& piece) {
    std::string line = "Stats:  " + formatNumber(statTotal(piece));
    // Special tiers do show their cap here: a tier 107 piece with stats adding up to 120 reads
    // "Stats:  120 / 3000".
    if (std::optional<double> cap = piece.Tier ? StatCap(*piece.Tier) : std::nullopt) line += " / " + formatNumber(*cap);
    return line;
}

std::vector<std::string> SkillLines(const std::optional<std::string>& skill, const CompendiumDB& db) {
    const std::string name = skill.value_or("None");
    std::vector<std::string> lines{"Skill :  " + name};
    // A missing skill was turned into "None" above, and that name is never looked up in the
    // database.
    if (name == "None") return lines;
    const SkillRecord* rec = db.findSkill(name);
    // Tested before the damage, so a skill that deals damage but has no description shows no
    // damage line either.
    if (!rec || !rec->Desc || rec->Desc->empty()) return lines;
    if (rec->Dmg > 0) lines.push_back("Dmg : " + formatNumber(rec->Dmg) + " x");
    lines.push_back("Description : " + *rec->Desc);
    return lines;
}

// The pointer is borrowed from the slot and does not keep the record alive; fetch it again after
// the slot has changed.
const ItemRecord* ComparisonReference(const PlayerDataRecord& p, const ItemRecord& shown) {
    const std::optional<EquipSlot> slot = slotForKind(itemKind(shown.Type));
    return slot && isWorn(p, *slot) ? slotPiece(p, *slot).get() : nullptr;
}

ItemPanelLines PanelLines(const ItemRecord& shown, const ItemRecord* reference, const CompendiumDB& db, int cl) {
    ItemPanelLines out;
    out.kind = itemKind(shown.Type);
    if (out.kind == ItemKind::Item)
        out.plain = PlainLines{shown.Pic.value_or(""), shown.display(cl), textAt(shown.Flavor, cl), textAt(shown.Desc, cl)};
    else if (isEquipmentKind(out.kind))
        out.gear = gearLines(shown, out.kind, reference, db, cl);
    return out;
}

// The Equipped and Stash panels leave here with all flags false. For a consumable, use and
// setQuickUse are set together; equip depends on the kind alone.
PanelButtons PanelButtonsFor(const ItemRecord& shown, PanelKind panel) {
    PanelButtons b;
    if (panel != PanelKind::ItemInfo) return b;
    b.trash = true;
    if (isConsumable(shown)) b.use = b.setQuickUse = true;
    b.equip = isEquipmentKind(itemKind(shown.Type));
    return b;
}

}  // namespace game
