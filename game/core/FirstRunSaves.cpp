/*
 * Builds the content of a new install and puts it on disk. RunFirstRunBlock has
 * WriteMissingSaveFiles deal with the JSON files first and uses its answer to decide whether
 * settings already in propertyBag may be overwritten, then saves propertyBag.
 * WriteMissingSaveFiles also works by itself: it asks checkSaveFile about each file and builds
 * default content just for those that need it. The stock and player builders make new records per
 * call, while the settings table is one shared constant.
 */
#include "game/core/FirstRunSaves.h"

#include <functional>

#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {

// Amount is given as the text "1", not as a number, and a later mend into its range keeps it a
// text. The equipment fields, such as Level and Stats, are not set, so they stay absent from the
// saved record.
ItemPtr consumable(const std::string& name, std::optional<double> tier, double sell, double buy,
                   const std::string& pic, const std::string& flavor, const std::string& desc) {
    auto it = std::make_shared<ItemRecord>();
    it->Name = name;
    it->Type = "Item";
    it->SubType = "Consumable";
    it->Amount = NumberOrText("1");
    it->Tier = tier;
    it->Sell = sell;
    it->Buy = buy;
    it->Pic = pic;
    it->Display = std::vector<std::string>{name};
    it->Flavor = std::vector<std::string>{flavor};
    it->Desc = std::vector<std::string>{desc};
    return it;
}

// stats must hold at least six values in the order of the names array below, because the loop
// reads indexes 0 to 5 without checking the size. The name also serves as the Skin and as the
// single Display entry, and fields particular to a weapon or shield are left to the caller.
ItemPtr starter(const std::string& name, const std::string& type, const std::string& flavor,
                std::vector<double> stats) {
    auto it = std::make_shared<ItemRecord>();
    it->Name = name;
    it->Type = type;
    it->Tier = 1;
    it->Skin = name;
    it->Sell = 1;
    it->Buy = 1;
    it->Saved = "true";
    it->Level = NumberOrText("1");
    it->Display = std::vector<std::string>{name};
    it->Flavor = std::vector<std::string>{flavor};
    it->Skill = "None";
    const char* names[] = {"Hp", "Str", "Def", "Agi", "Int", "Luk"};
    std::vector<StatRecord> s;
    // Zero bonuses are stored too, so a starter piece has six entries: {2, 0, 1, 0, 0, 0} gives Hp
    // 2, Str 0, Def 1 and zeros for Agi, Int and Luk.
    for (int i = 0; i < 6; ++i) s.push_back({names[i], stats[i]});
    it->Stats = s;
    return it;
}

}  // namespace

PlayerDataRecord FirstRunPlayerData() { return PlayerDataRecord{}; }

std::vector<ItemPtr> StandardStock() {
    std::vector<ItemPtr> s;
    // The Potion passes no tier, which is different from the tier 0 of the Bocobo Feather: tier()
    // answers 0 for both, but the Potion's record has no Tier value to write.
    s.push_back(consumable("Potion", std::nullopt, 75, 150, "GFX/Items/item_potion.png",
                           "''Cherry flavored!''", "Restores 10 Hp."));
    s.push_back(consumable("Hi Potion", 2, 275, 350, "GFX/Items/item_potion2.png",
                           "''Tastes like strawberries!''", "Restores 50 Hp."));
    s.push_back(consumable("X Potion", 3, 500, 750, "GFX/Items/item_potion3.png",
                           "''Ugh... that smell.''", "Restores 150 Hp."));
    s.push_back(consumable("Bocobo Feather", 0, 500, 1000, "GFX/Items/item_bocobof.png",
                           "''The feather has no weight to it at all.''", "Returns our hero to his camp."));
    s.push_back(consumable("Antidote", 1, 50, 100, "GFX/Items/item_antidote.png",
                           "''Something is moving in there...''", "Cures poison effects."));
    s.push_back(consumable("Honey", 2, 200, 400, "GFX/Items/item_honey.png", "''Delicious on toast.''",
                           "Soothes the throat and cures silence."));
    s.push_back(consumable("Eyedrops", 3, 200, 400, "GFX/Items/item_eyedrops.png",
                           "''Refreshing to the eyes.''", "Cures blindness."));
    s.push_back(consumable("Brute", 0, 300, 500, "GFX/Items/item_speedpotion.png",
                           "''A drink that supplies monstrous energy.''",
                           "Increases movement speed while under the effects."));
    s.push_back(consumable("Sleeping Bag", 0, 2000, 4000, "GFX/Items/item_sleepingbag.png",
                           "''Smells... alot.''", "'Saves' looted items without the need to return to camp."));

    // The sword's stat bonuses are all zero; its own numbers are the weapon fields set below,
    // which starter leaves absent.
    auto sword = starter("Wood Sword", "Weapon", "''Practically a branch.''", {0, 0, 0, 0, 0, 0});
    sword->AType = "Melee";
    sword->Amp = "Strength";
    sword->Dmg = 2;
    sword->Crit = 1;
    sword->Element = "Physical";
    sword->OnHit = "None";
    sword->SFX = "Flimsy";
    sword->W = 40;
    sword->H = 5;
    sword->Speed = 10;
    sword->Impact = 2;
    s.push_back(sword);

    auto shirt = starter("Brown Shirt", "Armor", "''Not very protective.''", {1, 0, 0, 0, 0, 0});
    shirt->Element = "Physical";
    s.push_back(shirt);

    auto shield = starter("Wood Shield", "Shield", "''Made from petrified wood.''", {2, 0, 1, 0, 0, 0});
    shield->SFX = "Block1";
    shield->W = 32;
    shield->H = 7;
    s.push_back(shield);
    return s;
}

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay usable. Numbers and flags are kept as text, as in "50" and "false".
const std::vector<std::pair<std::string, std::string>>& FirstRunSettings() {
    static const std::vector<std::pair<std::string, std::string>> kSettings = {
        {"Game Volume", "50"},      {"Tutorial", "false"},
        {"Intro Seen", "false"},    {"Intro Self", "false"},
        {"Dpad Vibrate", "false"},  {"Dpad Locked", "true"},
        {"CurrentLanguage", "English"}, {"Dark Warning", "false"},
        {"Quest Bug Fix", "false"}, {"Quest Level Fix", "false"},
        {"New Raredav Inventory", "false"}, {"Seen Fishing Tutorial", "false"},
        {"Patch 1.2", "true"},      {"Patch 1.3", "true"},
        {"Patch 1.4", "true"},      {"Patch 1.5", "true"},
        {"PrevMonth", "0"},         {"PrevDay", "0"},
        {"PrevYear", "0"},          {"TimesPlayed", "0"},
    };
    return kSettings;
}

// Searches the table from the top for an exact, case-sensitive match and answers a pointer into
// it, which the caller must not free. A key outside the table gives null; that includes
// "FirstTimeSetup", which RunFirstRunBlock sets separately.
const std::string* FirstRunSetting(const std::string& key) {
    for (const auto& [k, v] : FirstRunSettings())
        if (k == key) return &v;
    return nullptr;
}

bool WriteMissingSaveFiles() {
    struct File {
        const char* name;
        nlohmann::json::value_t kind;
        // A function instead of a ready value, so the default content is built only for a file
        // that is about to be written.
        std::function<nlohmann::json()> firstRun;
    };
    // The kind given for each file matches what its builder returns: the inventory is a JSON
    // array, the other two are objects. Change both together.
    const File files[] = {
        {"EditorSettings.json", nlohmann::json::value_t::object, [] { return toJson(EditorSettingsRecord{}); }},
        {"RaredavInventory.json", nlohmann::json::value_t::array, [] { return toJson(StandardStock()); }},
        {"PlayerData.json", nlohmann::json::value_t::object, [] { return toJson(FirstRunPlayerData()); }},
    };
    bool heroWhole = false;
    for (const auto& f : files) {
        const SaveFileState state = checkSaveFile(f.name, f.kind);
        if (state == SaveFileState::Whole) {
            // The name is wrapped in a std::string so that the characters are compared; == on two
            // const char* would compare addresses. A hero file written further down does not set
            // the flag, so a fresh default hero still answers false.
            if (std::string(f.name) == "PlayerData.json") heroWhole = true;
            continue;
        }
        // A damaged file that could not be moved aside stays the only copy there is.
        if (state == SaveFileState::Stuck) continue;
        // Whole and Stuck have already left the loop, so any state other than Missing is logged as
        // damaged. When saveTable answers false just the log line is skipped, and the loop goes
        // on.
        if (saveTable(f.firstRun(), f.name))
            engine::Log::line(std::string(f.name) + (state == SaveFileState::Missing ? " was missing" : " was damaged") +
                              "; wrote its first-run content");
    }
    return heroWhole;
}

void RunFirstRunBlock() {
    const bool heroKept = WriteMissingSaveFiles();
    if (heroKept) engine::Log::line("first run: kept the hero already saved in PlayerData.json");
    // Set even when the hero was kept, since the rule below that spares surviving settings covers
    // only the keys of the table.
    propertyBag.setProperty("FirstTimeSetup", "false");
    // With a hero kept, a "Game Volume" of "80" still in the bag stays "80", and a missing one
    // becomes "50". Without a hero, every key of the table is set, so "80" becomes "50" as well.
    for (const auto& [key, value] : FirstRunSettings())
        if (!heroKept || !propertyBag.has(key)) propertyBag.setProperty(key, value);
    // Saving comes after the last setProperty so that the file takes in the whole set.
    propertyBag.SaveToFile();
}

}  // namespace game
