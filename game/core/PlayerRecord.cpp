/*
 * Turns a saved JSON object into a PlayerDataRecord and back, makes deep copies of it, and
 * supplies its first-run values. Loading runs one FieldReader over the top-level object and a
 * nested reader for each slot or list entry, with all mends going into the caller's notes. Numbers
 * are read first and then held to their domains, and keys no field claims end up in `extra`.
 * Saving the records defined here starts from that `extra` and lays the known fields over it, so a
 * field wins over a leftover of the same name.
 */
#include "game/core/PlayerRecord.h"

#include <algorithm>

namespace game {

// Each call makes a new record, and emptyShield goes through here too, so two empty slots never
// share one item and a change to one leaves the other alone.
ItemPtr PlayerDataRecord::emptyWeapon() {
    auto p = std::make_shared<ItemRecord>();
    p->Name = "None";
    return p;
}
ItemPtr PlayerDataRecord::emptyShield() { return emptyWeapon(); }
// Empty armor is named "Bday", not "None", so a test for "None" does not recognize an empty armor
// slot.
ItemPtr PlayerDataRecord::emptyArmor() {
    auto p = std::make_shared<ItemRecord>();
    p->Name = "Bday";
    p->Skin = "Bday";
    return p;
}

// The two booleans fill Clear and then CanEnter by position, so only the first tower starts open.
// Swapping those members in the struct would still compile and would mark that tower cleared but
// shut. The order of the entries matters as well, because keepTheThreeTowers fills gaps by index.
std::vector<DungeonRecord> PlayerDataRecord::firstRunDungeons() {
    return {{"G e n e s i s", "map_floor1_1.json", false, true, nlohmann::json::object()},
            {"R e t i c e n t", "map_a2_1.json", false, false, nlohmann::json::object()},
            {"N i g h t f a l l", "map_a3_1.json", false, false, nlohmann::json::object()}};
}

std::vector<FeatRecord> PlayerDataRecord::firstRunFeats() {
    FeatRecord f;
    f.Name = "Power Streak";
    f.Completed = "false";
    f.NameDisplay = {"Power Streak"};
    f.Display = {"Clear Floor 1 without any equipment"};
    f.Reward = "GFX/Items/armor_leather.png";
    return {f};
}

// Both arrays are read at the loop index, so a sixth challenge needs a new entry in each of them
// along with the higher loop bound; a bound raised alone would read past their ends.
std::vector<RaceRecord> PlayerDataRecord::firstRunRaces() {
    const char* rewards[] = {"1000 Gold", "2k Gold, +1 Gem", "5k Gold, +5 Gems", "7k Gold, +5 Gems",
                             "10k Gold, +10 Bag Slots"};
    const char* difficulty[] = {"1", "2", "3", "4", "WTFBBQ"};
    std::vector<RaceRecord> out;
    for (int i = 0; i < 5; ++i) {
        RaceRecord r;
        r.Name = "Challenge " + std::to_string(i + 1);
        r.Completed = "false";
        r.Completion = 0;
        r.Reward = rewards[i];
        r.Difficulty = difficulty[i];
        // Only index 0 is open: "Challenge 1" starts unlocked, "Challenge 2" to "Challenge 5"
        // locked.
        r.Locked = i != 0;
        out.push_back(r);
    }
    return out;
}

namespace {

// The story and the camp arch read the towers by their place (the first tower
// cleared opens the second), so a save with fewer records gets the missing
// places as a new game has them.
void keepTheThreeTowers(FieldReader& r, std::vector<DungeonRecord>& towers) {
    const auto fresh = PlayerDataRecord::firstRunDungeons();
    // Starts at the first missing place. A save with one tower keeps it at index 0 and gains the
    // first-run towers 1 and 2; with three or more the loop does not run. Towers are counted, not
    // matched by name.
    for (std::size_t i = towers.size(); i < fresh.size(); ++i) {
        r.note("Dungeons[" + std::to_string(i) + "]", "missing, took the first-run tower " + fresh[i].Name);
        towers.push_back(fresh[i]);
    }
}

// Gives a copy the caller can add keys to. Setting a text key on a JSON array or number throws, so
// an `extra` that is not an object is replaced by an empty one.
nlohmann::json withExtra(const nlohmann::json& extra) {
    return extra.is_object() ? extra : nlohmann::json::object();
}

// A null slot is still written as a full item, so the next load finds a record there and has
// nothing to mend. `empty` itself is dereferenced and must not be null.
nlohmann::json itemOrEmpty(const ItemPtr& p, const ItemPtr& empty) {
    return toJson(p ? *p : *empty);
}

template <class T, class F>
nlohmann::json listJson(const std::vector<T>& v, F f) {
    // Made an array up front: a default JSON value is null, so an empty list would otherwise be
    // saved as null instead of [].
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(f(e));
    return a;
}

nlohmann::json buffJson(const BuffRecord& b) {
    auto j = withExtra(b.extra);
    j["Name"] = b.Name;
    // A whole count such as 90.0 is written as the integer 90, a fraction such as 0.5 as a float.
    j["Duration"] = jsonNumber(b.Duration);
    return j;
}
nlohmann::json debuffJson(const DebuffRecord& d) {
    auto j = withExtra(d.extra);
    j["Cured"] = d.Cured;
    j["Name"] = d.Name;
    j["Duration"] = jsonNumber(d.Duration);
    j["Ticker"] = jsonNumber(d.Ticker);
    j["TickerLimit"] = jsonNumber(d.TickerLimit);
    j["Dmg"] = jsonNumber(d.Dmg);
    return j;
}
nlohmann::json cooldownJson(const CooldownRecord& c) {
    auto j = withExtra(c.extra);
    j["Skill"] = c.Skill;
    j["timer"] = jsonNumber(c.timer);
    j["CD"] = jsonNumber(c.CD);
    return j;
}
nlohmann::json bagJson(const BagRecord& b) {
    auto j = withExtra(b.extra);
    j["Name"] = b.Name;
    // Not jsonNumber, which would turn an amount held as the text "1" into the number 1.
    j["Amount"] = b.Amount.toJson();
    return j;
}
nlohmann::json skinJson(const SkinRecord& s) {
    auto j = withExtra(s.extra);
    j["Skin"] = s.Skin;
    return j;
}
nlohmann::json dungeonJson(const DungeonRecord& d) {
    auto j = withExtra(d.extra);
    j["Name"] = d.Name;
    j["Type"] = d.Type;
    j["Clear"] = d.Clear;
    j["CanEnter"] = d.CanEnter;
    return j;
}
nlohmann::json featJson(const FeatRecord& f) {
    auto j = withExtra(f.extra);
    j["Name"] = f.Name;
    j["Completed"] = f.Completed;
    j["NameDisplay"] = textList(f.NameDisplay);
    j["Display"] = textList(f.Display);
    j["Reward"] = f.Reward;
    return j;
}
nlohmann::json raceJson(const RaceRecord& r) {
    auto j = withExtra(r.extra);
    j["Name"] = r.Name;
    j["Completed"] = r.Completed;
    j["Completion"] = jsonNumber(r.Completion);
    j["Reward"] = r.Reward;
    j["Difficulty"] = r.Difficulty;
    j["Locked"] = r.Locked;
    return j;
}

// A null entry becomes a default bounty (Points 1, Floors 5, RewardAmount 2000, Level 1) rather
// than being skipped, so the bounties after it keep their places in the list.
nlohmann::json bountyJson(const BountyPtr& bp) { return toJson(bp ? *bp : BountyRecord{}); }

}  // namespace

nlohmann::json toJson(const BountyRecord& b) {
    auto j = withExtra(b.extra);
    j["Name"] = b.Name;
    j["Points"] = jsonNumber(b.Points);
    j["Floors"] = jsonNumber(b.Floors);
    j["RewardAmount"] = jsonNumber(b.RewardAmount);
    j["Level"] = jsonNumber(b.Level);
    j["Monster"] = b.Monster;
    j["Accepted"] = b.Accepted.toJson();
    j["Completed"] = b.Completed.toJson();
    return j;
}

namespace {

// Reads a held item (an equipment slot or an entry of a list).
ItemPtr readSlot(FieldReader& r, const std::string& key, const ItemPtr& fallback) {
    // A null pointer means the key is absent, which is noted in other words than a value of the
    // wrong kind. In both cases the slot takes the very `fallback` pointer passed in, so callers
    // should pass a fresh record for each slot.
    const nlohmann::json* v = r.raw(key);
    if (!v) {
        r.note(key, "missing, took the empty slot");
        return fallback;
    }
    if (!v->is_object()) {
        r.note(key, "not an item record, took the empty slot");
        return fallback;
    }
    // Extends the path, so a note about a field inside the weapon begins with "Weapon." while
    // still landing in the same list.
    FieldReader sub(*v, r.path() + key + ".", r.notes());
    return std::make_shared<ItemRecord>(itemFromJson(sub));
}

// The text form of a bounty's flag is a form of its own, not a near form to mend.
void bountyFlag(FieldReader& r, const std::string& key, BountyRecord::Flag& out) {
    // Only the exact texts "true" and "false" count as the text form. A real boolean, a missing
    // key or a text such as "yes" goes on to the ordinary boolean reader below.
    const nlohmann::json* v = r.raw(key);
    if (v && v->is_string() && (*v == "true" || *v == "false")) {
        out = BountyRecord::Flag::asText(*v == "true");
        return;
    }
    bool b = out;
    r.boolean(key, b);
    // Assigning a bool changes the value but not the stored form, so a new bounty read this way is
    // written back as a JSON boolean.
    out = b;
}

void readItems(FieldReader& r, const std::string& key, std::vector<ItemPtr>& out) {
    r.list<ItemPtr>(key, out, [](FieldReader& s, ItemPtr& p) {
        p = std::make_shared<ItemRecord>(itemFromJson(s));
        return true;
    });
}

}  // namespace

nlohmann::json toJson(const PlayerDataRecord& p) {
    auto j = withExtra(p.extra);
    j["Name"] = p.Name;
    j["MoveSpeed"] = jsonNumber(p.MoveSpeed);
    j["Condition"] = p.Condition;
    j["Gold"] = jsonNumber(p.Gold);
    j["Gems"] = jsonNumber(p.Gems);
    j["Hp"] = jsonNumber(p.Hp);
    j["MaxHp"] = jsonNumber(p.MaxHp);
    j["Str"] = jsonNumber(p.Str);
    j["Def"] = jsonNumber(p.Def);
    j["Agi"] = jsonNumber(p.Agi);
    j["Int"] = jsonNumber(p.Int);
    j["Luk"] = jsonNumber(p.Luk);
    j["Limit"] = jsonNumber(p.Limit);
    j["AdventureLevel"] = jsonNumber(p.AdventureLevel);
    j["AdventureExp"] = jsonNumber(p.AdventureExp);
    j["AdventureCompleted"] = jsonNumber(p.AdventureCompleted);
    j["AdventurePoints"] = jsonNumber(p.AdventurePoints);
    j["AdventureTime"] = jsonNumber(p.AdventureTime);
    j["CompassUnlocked"] = p.CompassUnlocked;
    j["Compass"] = p.Compass;
    j["EnchanterIntro"] = p.EnchanterIntro;
    j["Buffs"] = listJson(p.Buffs, buffJson);
    j["Debuffs"] = listJson(p.Debuffs, debuffJson);
    j["SkillCD"] = listJson(p.SkillCD, cooldownJson);
    j["Weapon"] = itemOrEmpty(p.Weapon, PlayerDataRecord::emptyWeapon());
    j["Shield"] = itemOrEmpty(p.Shield, PlayerDataRecord::emptyShield());
    j["Armor"] = itemOrEmpty(p.Armor, PlayerDataRecord::emptyArmor());
    {
        auto a = withExtra(p.ActionButton.extra);
        // A button without Name is a state of its own, so the key is left out instead of being
        // written as "None" or null.
        if (p.ActionButton.Name) a["Name"] = *p.ActionButton.Name;
        j["ActionButton"] = a;
    }
    j["ArmorSkins"] = listJson(p.ArmorSkins, skinJson);
    j["WeaponSkins"] = listJson(p.WeaponSkins, skinJson);
    j["ShieldSkins"] = listJson(p.ShieldSkins, skinJson);
    j["Inventory"] = toJson(p.Inventory);
    j["Bag"] = listJson(p.Bag, bagJson);
    j["Dungeons"] = listJson(p.Dungeons, dungeonJson);
    j["Feats"] = listJson(p.Feats, featJson);
    j["Race"] = listJson(p.Race, raceJson);
    j["Bounties"] = listJson(p.Bounties, bountyJson);
    j["Stash"] = toJson(p.Stash);
    if (!p.FixesRun.empty()) j["FixesRun"] = textList(p.FixesRun);
    return j;
}

// The record starts with its first-run values and the readers overwrite them field by field, so a
// field that cannot be read still has a usable value.
PlayerDataRecord playerDataFromJson(const nlohmann::json& j, RepairNotes& notes) {
    PlayerDataRecord p;
    if (!j.is_object()) {
        notes.push_back("not a player record, took the first-run record");
        return p;
    }
    FieldReader r(j, "", notes);
    r.text("Name", p.Name);
    r.number("MoveSpeed", p.MoveSpeed);
    r.text("Condition", p.Condition);
    r.number("Gold", p.Gold);
    r.number("Gems", p.Gems);
    r.number("Hp", p.Hp);
    r.number("MaxHp", p.MaxHp);
    r.number("Str", p.Str);
    r.number("Def", p.Def);
    r.number("Agi", p.Agi);
    r.number("Int", p.Int);
    r.number("Luk", p.Luk);
    r.number("Limit", p.Limit);
    r.number("AdventureLevel", p.AdventureLevel);
    r.number("AdventureExp", p.AdventureExp);
    r.number("AdventureCompleted", p.AdventureCompleted);
    r.number("AdventurePoints", p.AdventurePoints);
    r.number("AdventureTime", p.AdventureTime);
    // Has to follow the number reads and come before the Hp check: a saved MaxHp of 0 lies below
    // its domain, and Hp must be compared with the mended maximum.
    keepInDomains(r, p, kPlayerDomains);
    // Hit points above their maximum are no state the game makes.
    if (p.Hp > p.MaxHp) {
        // Noted before the assignment so the old value is still there to report: Hp 25 with MaxHp
        // 10 gives "was 25, above MaxHp; took 10".
        r.note("Hp", "was " + formatNumber(p.Hp) + ", above MaxHp; took " + formatNumber(p.MaxHp));
        p.Hp = p.MaxHp;
    }
    r.boolean("CompassUnlocked", p.CompassUnlocked);
    r.boolean("Compass", p.Compass);
    r.boolean("EnchanterIntro", p.EnchanterIntro);
    // The handler fills one entry: known fields, then the domain check, then the leftovers. The
    // keys given to unknownFields must match those read and written for the record, or a known
    // field would be kept a second time in `extra`. The other lists follow the same pattern, with
    // a domain check where they hold numbers.
    r.list<BuffRecord>("Buffs", p.Buffs, [](FieldReader& s, BuffRecord& b) {
        s.text("Name", b.Name);
        s.number("Duration", b.Duration);
        keepInDomains(s, b, kBuffDomains);
        b.extra = s.unknownFields({"Name", "Duration"});
        return true;
    });
    r.list<DebuffRecord>("Debuffs", p.Debuffs, [](FieldReader& s, DebuffRecord& d) {
        s.boolean("Cured", d.Cured);
        s.text("Name", d.Name);
        s.number("Duration", d.Duration);
        s.number("Ticker", d.Ticker);
        s.number("TickerLimit", d.TickerLimit);
        s.number("Dmg", d.Dmg);
        // TickerLimit has a domain starting at 1, so a saved 0 does not stand.
        keepInDomains(s, d, kDebuffDomains);
        d.extra = s.unknownFields({"Cured", "Name", "Duration", "Ticker", "TickerLimit", "Dmg"});
        return true;
    });
    r.list<CooldownRecord>("SkillCD", p.SkillCD, [](FieldReader& s, CooldownRecord& c) {
        s.text("Skill", c.Skill);
        s.number("timer", c.timer);
        s.number("CD", c.CD);
        keepInDomains(s, c, kCooldownDomains);
        c.extra = s.unknownFields({"Skill", "timer", "CD"});
        return true;
    });
    p.Weapon = readSlot(r, "Weapon", PlayerDataRecord::emptyWeapon());
    p.Shield = readSlot(r, "Shield", PlayerDataRecord::emptyShield());
    p.Armor = readSlot(r, "Armor", PlayerDataRecord::emptyArmor());
    if (const auto* ab = r.raw("ActionButton"); ab && ab->is_object()) {
        FieldReader s(*ab, "ActionButton.", notes);
        // The default Name is "None", so it is cleared first. Otherwise a button saved without
        // Name would come back as "None" and gain the key at the next save.
        p.ActionButton.Name.reset();
        s.text("Name", p.ActionButton.Name);
        // Name has to be listed here: toJson writes it only when set, so a copy in `extra` would
        // bring the old name back after the button lost it.
        p.ActionButton.extra = s.unknownFields({"Name"});
    } else {
        // Nothing is assigned, since the record still holds its default Name "None"; only the note
        // tells a missing button from one of the wrong kind.
        r.note("ActionButton", ab ? "not a record, took {Name \"None\"}" : "missing, took {Name \"None\"}");
    }
    // One handler serves all three skin lists, so a field added to SkinRecord is read in this one
    // place.
    auto skins = [](FieldReader& s, SkinRecord& k) {
        s.text("Skin", k.Skin);
        k.extra = s.unknownFields({"Skin"});
        return true;
    };
    r.list<SkinRecord>("ArmorSkins", p.ArmorSkins, skins);
    r.list<SkinRecord>("WeaponSkins", p.WeaponSkins, skins);
    r.list<SkinRecord>("ShieldSkins", p.ShieldSkins, skins);
    readItems(r, "Inventory", p.Inventory);
    r.list<BagRecord>("Bag", p.Bag, [](FieldReader& s, BagRecord& b) {
        s.text("Name", b.Name);
        s.numberOrText("Amount", b.Amount);
        keepInDomains(s, b, kBagDomains);
        b.extra = s.unknownFields({"Name", "Amount"});
        return true;
    });
    r.list<DungeonRecord>("Dungeons", p.Dungeons, [](FieldReader& s, DungeonRecord& d) {
        s.text("Name", d.Name);
        s.text("Type", d.Type);
        s.boolean("Clear", d.Clear);
        s.boolean("CanEnter", d.CanEnter);
        d.extra = s.unknownFields({"Name", "Type", "Clear", "CanEnter"});
        return true;
    });
    // Runs once the list is read, because it looks only at how many towers came in. Whatever a
    // short or damaged list leaves, at least three towers come out.
    keepTheThreeTowers(r, p.Dungeons);
    r.list<FeatRecord>("Feats", p.Feats, [](FieldReader& s, FeatRecord& f) {
        s.text("Name", f.Name);
        s.text("Completed", f.Completed);
        s.texts("NameDisplay", f.NameDisplay);
        s.texts("Display", f.Display);
        s.text("Reward", f.Reward);
        f.extra = s.unknownFields({"Name", "Completed", "NameDisplay", "Display", "Reward"});
        return true;
    });
    r.list<RaceRecord>("Race", p.Race, [](FieldReader& s, RaceRecord& c) {
        s.text("Name", c.Name);
        s.text("Completed", c.Completed);
        s.number("Completion", c.Completion);
        s.text("Reward", c.Reward);
        s.text("Difficulty", c.Difficulty);
        s.boolean("Locked", c.Locked);
        keepInDomains(s, c, kRaceDomains);
        c.extra = s.unknownFields({"Name", "Completed", "Completion", "Reward", "Difficulty", "Locked"});
        return true;
    });
    r.list<BountyPtr>("Bounties", p.Bounties, [](FieldReader& s, BountyPtr& bp) {
        // The list holds pointers, so the record must exist before any field is read; `b` then
        // writes straight into the entry the list keeps.
        bp = std::make_shared<BountyRecord>();
        BountyRecord& b = *bp;
        s.text("Name", b.Name);
        s.number("Points", b.Points);
        s.number("Floors", b.Floors);
        s.number("RewardAmount", b.RewardAmount);
        s.number("Level", b.Level);
        s.text("Monster", b.Monster);
        bountyFlag(s, "Accepted", b.Accepted);
        bountyFlag(s, "Completed", b.Completed);
        keepInDomains(s, b, kBountyDomains);
        // The monster's look was a run-time handle; older files hold whatever it
        // encoded to, which nothing can read back.
        b.extra = s.unknownFields({"Name", "Points", "Floors", "RewardAmount", "Level", "Monster", "Accepted",
                                   "Completed", "Sheet", "Data"});
        return true;
    });
    readItems(r, "Stash", p.Stash);
    // Older saves have no record of their fixes.
    if (r.has("FixesRun")) r.texts("FixesRun", p.FixesRun);
    // Every top-level key that toJson writes belongs in this list. It matters most for FixesRun,
    // which is written only when it has entries: a stale copy in `extra` would reach the file even
    // with the list empty.
    p.extra = r.unknownFields(
        {"Name", "MoveSpeed", "Condition", "Gold", "Gems", "Hp", "MaxHp", "Str", "Def", "Agi", "Int",
         "Luk", "Limit", "AdventureLevel", "AdventureExp", "AdventureCompleted", "AdventurePoints",
         "AdventureTime", "CompassUnlocked", "Compass", "EnchanterIntro", "Buffs", "Debuffs",
         "SkillCD", "Weapon", "Shield", "Armor", "ActionButton", "ArmorSkins", "WeaponSkins",
         "ShieldSkins", "Inventory", "Bag", "Dungeons", "Feats", "Race", "Bounties", "Stash", "FixesRun"});
    return p;
}

// The plain copy still shares every item and bounty with the source, and the lines after it
// replace those pointers one by one. A new pointer member needs its own line here, or a change
// made through the copy would show in the original.
PlayerDataRecord Copy(const PlayerDataRecord& p) {
    PlayerDataRecord c = p;
    c.Weapon = Copy(p.Weapon);
    c.Shield = Copy(p.Shield);
    c.Armor = Copy(p.Armor);
    c.Inventory = Copy(p.Inventory);
    c.Stash = Copy(p.Stash);
    // Taken by reference so the new record replaces the shared pointer inside the copy; null
    // entries stay null.
    for (auto& b : c.Bounties)
        if (b) b = std::make_shared<BountyRecord>(*b);
    return c;
}

// Compares the whole text exactly, so a key that differs in case or spacing counts as a fix that
// has not run.
bool PlayerDataRecord::hasRunFix(const std::string& key) const {
    return std::find(FixesRun.begin(), FixesRun.end(), key) != FixesRun.end();
}

// Looks before adding, so marking the same key twice leaves one entry. The mark lives in memory
// until the record is next saved.
void PlayerDataRecord::markFixRun(const std::string& key) {
    if (!hasRunFix(key)) FixesRun.push_back(key);
}

}  // namespace game
