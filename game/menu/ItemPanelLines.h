#pragma once
// The lines of the item panels — the pause menu's "Item Info" and "Equipped"
// panels and the stash's — as texts and colours; the one panel renderer lays
// them out. Gear is compared with the piece worn in its kind's slot: a compared
// value is green where the shown piece is better, red where worse, white where
// equal; higher is better everywhere but a weapon's Speed.
//
//   const ItemRecord* worn = ComparisonReference(PlayerData, *item);  // nullptr: empty slot
//   ItemPanelLines lines = PanelLines(*item, worn, Compendium, CL);   // "Item Info", stash
//   ItemPanelLines lines = PanelLines(*piece, piece.get(), Compendium, CL);  // "Equipped": all white
//   for (const PanelValue& v : lines.gear->stats) drawValue(v.label, v.value, colourOf(v.colour));
//
// Numbers show in their shortest form ("3", "1.25"); a level is shown as stored.
#include <optional>
#include <string>
#include <vector>

#include "game/combat/ItemKind.h"
#include "game/core/Compendium.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

enum class PanelColour { White, Green, Red };

// The figures that take a comparison colour.
enum class Figure { Damage, Crit, Speed, Impact, Stat };

// The colour of a shown value against the worn piece's (nothing: the slot is
// empty). With an empty slot Damage, Crit and Speed are green, Impact white, a
// stat green above 0 and white otherwise.
PanelColour CompareColour(Figure figure, double shown, std::optional<double> worn);

// The stat cap of a tier; nothing for a tier outside the table.
std::optional<double> StatCap(double tier);

// "Tier: <n>", or "Tier: Unknown" for the special tiers (99 and above) and for
// any tier the cap table does not hold.
std::string TierLine(const ItemRecord& piece);

// "Stats:  <sum of the six values> / <cap>"; without a cap, the sum alone. Never
// coloured, never clamped.
std::string StatTotalLine(const ItemRecord& piece);

// "Skill :  <name>", then for a skill of the skill database with a description
// the line "Dmg : <n> x" when it deals damage and "Description : <text>". A name
// the database does not hold, or a record without a description, gives the
// first line alone.
std::vector<std::string> SkillLines(const std::optional<std::string>& skill, const CompendiumDB& db);

struct PanelValue {
    std::string label, value;
    PanelColour colour = PanelColour::White;
};

struct GearLines {
    std::string level;   // "Level 3"
    std::string name;    // Display at CL
    std::string flavor;
    std::string tier;    // not on the stash's panels
    std::vector<PanelValue> figures;  // a weapon's seven figure lines, an armor's element line
    std::string statTotal;            // not on the stash's panels
    std::vector<PanelValue> stats;    // "Hp: ", "Str: " ... each coloured
    std::vector<std::string> skill;
};

struct PlainLines {
    std::string pic, name, flavor, desc;
};

struct ItemPanelLines {
    ItemKind kind = ItemKind::Unknown;  // Unknown: the panel's frame alone
    std::optional<GearLines> gear;
    std::optional<PlainLines> plain;
};

// The worn piece a shown piece is compared with; nothing for plain items and
// when the slot of its kind is empty (the bare hero counts as empty).
const ItemRecord* ComparisonReference(const PlayerDataRecord& player, const ItemRecord& shown);

ItemPanelLines PanelLines(const ItemRecord& shown, const ItemRecord* reference, const CompendiumDB& db, int cl);

// Which controls a panel carries.
enum class PanelKind { ItemInfo, Equipped, Stash };
struct PanelButtons {
    bool trash = false;
    bool use = false;           // "Use": a consumable
    bool setQuickUse = false;   // "Equip" of a consumable: the quick-use slot
    bool equip = false;         // "Equip" of a piece
};
PanelButtons PanelButtonsFor(const ItemRecord& shown, PanelKind panel);

}  // namespace game
