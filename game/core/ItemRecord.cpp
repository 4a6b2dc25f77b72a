/*
 * Turns item records into JSON and back, and answers questions about their names and stats.
 * Reading goes from a list to one record to a FieldReader, which fills the fields; numbers are
 * then brought into their ranges and unlisted keys are kept in extra. Writing starts from extra
 * and lays the known fields over it, so such keys survive a load and save. Problems found while
 * reading are added to the caller's notes.
 */
#include "game/core/ItemRecord.h"

namespace game {

namespace {
// Must name every key that itemFromJson reads and toJson writes. A field left out would also be
// kept in extra, and toJson would then write its old value again after the field had been cleared.
const std::vector<std::string> kKnownItemFields = {
    "Name", "Type", "Tier", "Sell", "Buy", "Display", "Flavor", "SubType", "Pic", "Amount", "Desc",
    "Skin", "Saved", "Skill", "Level", "Stats", "LevelSaved", "AType", "Projectile", "Amp",
    "Element", "OnHit", "SFX", "pSpeed", "Decay", "Dmg", "Crit", "W", "H", "Speed", "Impact"};
}

// With Display {"Potion"}, index 2 is past the end and gives "Potion"; an empty second entry falls
// back the same way. Name is used only when the list is absent or has no entries, so an empty
// first entry is returned as it is.
std::string ItemRecord::display(int cl) const {
    if (Display && !Display->empty()) {
        if (cl >= 1 && static_cast<std::size_t>(cl) <= Display->size() && !(*Display)[cl - 1].empty())
            return (*Display)[cl - 1];
        return Display->front();
    }
    return Name;
}

// Entries with the same stat name add up: Str 2 and Str 3 give 5.
double ItemRecord::statValue(const std::string& stat) const {
    if (!Stats) return 0;
    double v = 0;
    for (const auto& s : *Stats)
        if (s.Stat == stat) v += s.Val;
    return v;
}

nlohmann::json toJson(const ItemRecord& it) {
    // extra goes in first so that a known field wins over an equal key in it. Anything but an
    // object is replaced, because the library throws when a string key is used on an array or a
    // plain value.
    nlohmann::json j = it.extra.is_object() ? it.extra : nlohmann::json::object();
    j["Name"] = it.Name;
    putText(j, "Type", it.Type);
    putNumber(j, "Tier", it.Tier);
    putNumber(j, "Sell", it.Sell);
    putNumber(j, "Buy", it.Buy);
    putTexts(j, "Display", it.Display);
    putTexts(j, "Flavor", it.Flavor);
    putText(j, "SubType", it.SubType);
    putText(j, "Pic", it.Pic);
    if (it.Amount) j["Amount"] = it.Amount->toJson();
    putTexts(j, "Desc", it.Desc);
    putText(j, "Skin", it.Skin);
    putText(j, "Saved", it.Saved);
    putText(j, "Skill", it.Skill);
    if (it.Level) j["Level"] = it.Level->toJson();
    // An empty list is written as [], and an absent one writes no key, which keeps the two apart
    // on the next read.
    if (it.Stats) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& s : *it.Stats) a.push_back({{"Stat", s.Stat}, {"Val", jsonNumber(s.Val)}});
        j["Stats"] = a;
    }
    putNumber(j, "LevelSaved", it.LevelSaved);
    putText(j, "AType", it.AType);
    putText(j, "Projectile", it.Projectile);
    putText(j, "Amp", it.Amp);
    putText(j, "Element", it.Element);
    putText(j, "OnHit", it.OnHit);
    putText(j, "SFX", it.SFX);
    putNumber(j, "pSpeed", it.pSpeed);
    putNumber(j, "Decay", it.Decay);
    putNumber(j, "Dmg", it.Dmg);
    putNumber(j, "Crit", it.Crit);
    putNumber(j, "W", it.W);
    putNumber(j, "H", it.H);
    putNumber(j, "Speed", it.Speed);
    putNumber(j, "Impact", it.Impact);
    return j;
}

nlohmann::json toJson(const std::vector<ItemPtr>& items) {
    nlohmann::json a = nlohmann::json::array();
    // Null pointers are skipped, so the JSON list can be shorter than the vector and positions may
    // shift.
    for (const auto& p : items)
        if (p) a.push_back(toJson(*p));
    return a;
}

ItemRecord itemFromJson(FieldReader& r) {
    ItemRecord it;
    r.text("Name", it.Name);
    r.text("Type", it.Type);
    r.number("Tier", it.Tier);
    r.number("Sell", it.Sell);
    r.number("Buy", it.Buy);
    r.texts("Display", it.Display);
    r.texts("Flavor", it.Flavor);
    r.text("SubType", it.SubType);
    r.text("Pic", it.Pic);
    r.numberOrText("Amount", it.Amount);
    r.texts("Desc", it.Desc);
    r.text("Skin", it.Skin);
    r.text("Saved", it.Saved);
    r.text("Skill", it.Skill);
    r.numberOrText("Level", it.Level);
    if (r.has("Stats")) {
        std::vector<StatRecord> stats;
        // Remembered so that a Stats value of the wrong kind leaves the field absent, while an
        // empty list gives a present but empty one.
        bool wasList = r.raw("Stats")->is_array();
        r.list<StatRecord>("Stats", stats, [](FieldReader& s, StatRecord& out) {
            s.text("Stat", out.Stat);
            s.number("Val", out.Val);
            // Each entry is mended through its own reader s, so the note belongs to that entry and
            // not to the whole item.
            keepInDomains(s, out, kStatDomains);
            return true;
        });
        if (wasList) it.Stats = std::move(stats);
    }
    r.number("LevelSaved", it.LevelSaved);
    r.text("AType", it.AType);
    r.text("Projectile", it.Projectile);
    r.text("Amp", it.Amp);
    r.text("Element", it.Element);
    r.text("OnHit", it.OnHit);
    r.text("SFX", it.SFX);
    r.number("pSpeed", it.pSpeed);
    r.number("Decay", it.Decay);
    r.number("Dmg", it.Dmg);
    r.number("Crit", it.Crit);
    r.number("W", it.W);
    r.number("H", it.H);
    r.number("Speed", it.Speed);
    r.number("Impact", it.Impact);
    // Has to follow the reads above, as it works on the values already in the record. A Buy of 0
    // becomes 1 and an Amount text of "150" becomes "99"; absent fields are passed over.
    keepInDomains(r, it, kItemDomains);
    it.extra = r.unknownFields(kKnownItemFields);
    return it;
}

ItemRecord itemFromJson(const nlohmann::json& j, RepairNotes& notes, const std::string& path) {
    if (!j.is_object()) {
        notes.push_back(path + ": not an item record, took an empty one");
        return {};
    }
    // The dot joins the record's path to its field names, so Buy under "[3]" is noted as
    // "[3].Buy"; with no path the field name stands alone.
    FieldReader r(j, path.empty() ? "" : path + ".", notes);
    return itemFromJson(r);
}

std::optional<std::vector<ItemPtr>> itemsFromJson(const nlohmann::json& j, RepairNotes& notes,
                                                  const std::string& path) {
    // No value means the JSON was not a list, which a caller can tell from an empty vector for an
    // empty list.
    if (!j.is_array()) {
        notes.push_back((path.empty() ? std::string("item list") : path) + ": not a list");
        return std::nullopt;
    }
    std::vector<ItemPtr> out;
    if (j.size() > kMaxListEntries)
        notes.push_back((path.empty() ? std::string("item list") : path) + ": " + FieldReader::tooLong(j.size()));
    // Reading stops at kMaxListEntries, and the entries after it are left out of the result.
    for (std::size_t i = 0; i < j.size() && i < kMaxListEntries; ++i) {
        std::string p = path + "[" + std::to_string(i) + "]";
        // A dropped entry leaves no gap in the result, but notes keep the index from the JSON: in
        // [7, {}] the record is noted as "[1]" and ends up at position 0.
        if (!j[i].is_object()) {
            notes.push_back(p + ": not a record, dropped");
            continue;
        }
        out.push_back(std::make_shared<ItemRecord>(itemFromJson(j[i], notes, p)));
    }
    return out;
}

// The fields are held by value, so the copy shares nothing with its source and counts as a
// different held item.
ItemPtr Copy(const ItemRecord& item) { return std::make_shared<ItemRecord>(item); }
ItemPtr Copy(const ItemPtr& item) { return item ? Copy(*item) : nullptr; }
std::vector<ItemPtr> Copy(const std::vector<ItemPtr>& items) {
    std::vector<ItemPtr> out;
    out.reserve(items.size());
    // Null entries stay null here, so size and positions match the source, unlike in toJson.
    for (const auto& p : items) out.push_back(Copy(p));
    return out;
}

}  // namespace game
