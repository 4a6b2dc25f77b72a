#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/FieldDomain.h"
#include "game/core/JsonFields.h"
#include "game/core/NumberOrText.h"

namespace game {

struct StatRecord {
    std::string Stat;  // "Hp", "Str", "Def", "Agi", "Int" or "Luk"
    double Val = 0;
    bool operator==(const StatRecord&) const = default;
};

// One item of any kind, exactly as the database and the save files hold it.
// Which fields a record carries depends on its kind (and on where it came from:
// the merchant's Potion has no Tier), so every field but Name may be absent and
// an absent field is written back absent.
struct ItemRecord {
    std::string Name;
    std::optional<std::string> Type;  // "Item", "Weapon", "Shield", "Armor"
    std::optional<double> Tier, Sell, Buy;
    std::optional<std::vector<std::string>> Display, Flavor;

    // Plain items.
    std::optional<std::string> SubType, Pic;
    std::optional<NumberOrText> Amount;
    std::optional<std::vector<std::string>> Desc;

    // Equipment.
    std::optional<std::string> Skin, Saved, Skill;
    std::optional<NumberOrText> Level;
    std::optional<std::vector<StatRecord>> Stats;
    std::optional<double> LevelSaved;

    // Weapons (Element and SFX are shared with armor and shields).
    std::optional<std::string> AType, Projectile, Amp, Element, OnHit, SFX;
    std::optional<double> pSpeed, Decay, Dmg, Crit, W, H, Speed, Impact;

    // Fields this build does not know, written back untouched.
    nlohmann::json extra = nlohmann::json::object();

    bool isEquipment() const { return Type == "Weapon" || Type == "Shield" || Type == "Armor"; }
    double tier() const { return Tier.value_or(0); }
    // Stack size and item level as counts, whichever form they are stored in.
    double amount() const { return Amount ? Amount->number(1) : 1; }
    double level() const { return Level ? Level->number(1) : 1; }
    void setAmount(double n) { Amount = NumberOrText(n); }
    void setLevel(double n) { Level = NumberOrText(n); }
    // Display name for a language index (1 English, 2 Spanish), falling back to
    // the first entry and then to Name.
    std::string display(int cl = 1) const;
    // Bonus of one stat while worn; 0 when the piece has none.
    double statValue(const std::string& stat) const;

    bool operator==(const ItemRecord&) const = default;
};

// The sound values of every number of an item, applied as each record is read.
inline const std::vector<NumberDomain<ItemRecord>> kItemDomains = {
    {"Tier", &ItemRecord::Tier, {0, 999}},  // the tier tables end at 99 and above
    {"Sell", &ItemRecord::Sell, kMoney},
    // A price below one would pay the hero for buying.
    {"Buy", &ItemRecord::Buy, {1, kMaxMoney}},
    {"Amount", &ItemRecord::Amount, kStackAmount},
    {"Level", &ItemRecord::Level, {1, 999}},  // the level caps end at 200
    {"LevelSaved", &ItemRecord::LevelSaved, {1, 999}},
    {"pSpeed", &ItemRecord::pSpeed, {0, 1000}},
    {"Decay", &ItemRecord::Decay, {0, 1}},
    {"Dmg", &ItemRecord::Dmg, {0, kMaxCount}},
    {"Crit", &ItemRecord::Crit, {0, kMaxCount}},
    {"W", &ItemRecord::W, {1, 512}},  // a shot or swing box, in points
    {"H", &ItemRecord::H, {1, 512}},
    {"Speed", &ItemRecord::Speed, {1, 1000}},
    {"Impact", &ItemRecord::Impact, {0, 1000}},
};
inline const std::vector<NumberDomain<StatRecord>> kStatDomains = {
    {"Val", &StatRecord::Val, {-kMaxCount, kMaxCount}},
};

// Held items are told apart by the identity of their record, never by Name.
using ItemPtr = std::shared_ptr<ItemRecord>;

nlohmann::json toJson(const ItemRecord& item);
nlohmann::json toJson(const std::vector<ItemPtr>& items);
// Never throws; what had to be mended lands in `notes`.
ItemRecord itemFromJson(FieldReader& r);
ItemRecord itemFromJson(const nlohmann::json& j, RepairNotes& notes, const std::string& path = "");
// A JSON list of item records; a non-list gives nothing (and a note).
std::optional<std::vector<ItemPtr>> itemsFromJson(const nlohmann::json& j, RepairNotes& notes,
                                                  const std::string& path = "");

// A new record with the same fields; the source is not changed.
ItemPtr Copy(const ItemRecord& item);
ItemPtr Copy(const ItemPtr& item);
std::vector<ItemPtr> Copy(const std::vector<ItemPtr>& items);
inline nlohmann::json Copy(const nlohmann::json& j) { return j; }

}  // namespace game
