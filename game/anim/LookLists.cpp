/*
 * Turns the display name of a weapon, shield or armor look into the base name of its sprite set,
 * and an armor name into its icon path. The rows are derived once, on first use, from the three
 * name arrays, the exception table and a naming rule. Hash indexes over the rows then serve the
 * lookups by name, while the rows themselves keep the array order for callers that list them.
 */
#include "game/anim/LookLists.h"

#include <cctype>
#include <map>
#include <unordered_map>

namespace game {
namespace {

// Each name is both the exact lookup key and the source of the base name, so respelling one
// changes both unless kExceptions supplies the base. Punctuation and case count in the key:
// "Vorthel's Axe" is found only with its apostrophe.
const char* const kWeaponLooks[] = {
    "Flimsy Sword", "Wood Sword", "Fire Scepter", "Heavy Sword", "Heavy Axe", "Axe", "Long Sword",
    "Gladius", "Saber", "Blaze", "Glacial Blade", "Sword of Light", "Vorthel's Axe", "White Blade",
    "Rage, The Bloodletter", "Sword of the Spirit", "Knife", "Dagger", "Kris", "Hidden Blade",
    "Fang", "Stiletto", "Spellblade", "Magi's End", "Nightblade", "Misericorde", "Shiv", "Staff",
    "Mage Staff", "Holy Scepter", "Ystrane's Staff", "Glacial Scepter", "Black Staff", "Femur",
    "Slow Staff", "Haste Staff", "Firestorm", "Poison Sword", "Claymore", "Protection Stave",
    "Blackened Blade", "Pellidor's Staff", "Bone Shiv", "Golden Axe", "Blessed Blade",
    "Lightning Edge", "Thunder Staff", "Piercing Light", "Bolas", "Volcanic Shard", "Frost Saber",
    "Dual Blade", "Buster Sword", "Grav Hammer", "The Chickening", "Metal Slime Sword",
    "Dark Lord's Blade", "Cold Steel", "Fire Steel", "Flashing Steel", "Hero Sword", "Hero Stave",
    "Hero Dagger",
};

// Two of these take their base from kExceptions: the rule would turn "Flame Shield" into
// "shield_flameshield", but its set is "shield_fireshield".
const char* const kShieldLooks[] = {
    "Wood Shield", "Pot Lid", "Buckler", "Aspis", "Iron Shield", "Escutcheon", "Flame Shield",
    "Frost Shield", "Gold Shield", "Onyx Shield", "Scutum", "Kite Shield", "Heater Shield",
    "Titan's Bulwark", "Slime Shield", "Bone Shield", "Black Shield", "Holy Shield",
    "Blood Shield", "Thunder Shield", "Shield of Vara", "Cosmic Shield", "Adamand Shield",
    "Nu's Disk", "Bocobo Shield", "Shield of Darkness", "Shield of Light", "Metal Slime Shield",
    "Dark Lord Shield", "Hero Shield",
};

// "Dud" and "Bday" have sets but no icon, so a row's position here differs from its position among
// the icons: "Green Leather" is row 2 here and icon row 0.
const char* const kArmorLooks[] = {
    "Dud", "Bday", "Green Leather", "Warrior Armor", "Brown Shirt", "Leather Armor", "Old Robe",
    "Adventure Clothes", "Apprentice's Garb", "Assistant's Garment", "Black Loincloth",
    "Black Robe", "Bovine Armor", "Bracers of Wrath", "Burlap Sack", "Chain Mail", "Magic Shirt",
    "Linen Robe", "Silk Robe", "Holy Robe", "Fur Robe", "Leather Cloak", "Leather Harness",
    "Padded Vest", "Orcish Leather", "Rogue Armor", "Soiled Loincloth", "Loincloth",
    "Leather Pants", "Tribal", "Warpaint", "Muscle Belt", "War Harness", "Wood Armor",
    "Padded Leather", "Rubber Armor", "Linen Cuirass", "Titan Plate", "Bronze Armor",
    "Foiron Armor", "Iron Armor", "Plate Mail", "Orcish Beads", "Rabbits Foot", "Four Leaf Clover",
    "Dovuz's Defense", "Bone Armor", "Black Chain", "Oracle Robe", "Calvex's Hat", "Armor of Ni",
    "Black Harness", "Nightstalker", "Safari Outfit", "Thunder Plate", "Scale Vest",
    "Loincloth of Vara", "Arcanum Robe", "Adamand Platemail", "Vampire Cape", "Mirror Armor",
    "Flare Mark", "Robe of Darkness", "Nu's Hide", "Black Leather", "Bocobo Armor",
    "Metal Slime Armor", "Dark Lord Armor", "Adventure Armor", "Robe of Omens",
    "Quessaly's Angel Jacket", "Sergeant's Regalia", "Hero Plate",
};

// Looks whose set is not named by the usual rule.
const std::map<std::string, std::string> kExceptions = {
    {"Flimsy Sword", "weapon_flimsy"}, {"Wood Sword", "weapon_wood"},
    {"Holy Scepter", "weapon_holystaff"}, {"Wood Shield", "shield_wood"},
    {"Flame Shield", "shield_fireshield"}, {"Dud", "skin_dud"},
    {"Warrior Armor", "armor_warrior"}, {"Brown Shirt", "armor_brown"},
    {"Leather Armor", "armor_leather"}, {"Bovine Armor", "armor_bovine"},
    {"Dovuz's Defense", "armor_boss1"},
};

// Family prefix, then the name in lower case with everything but letters and digits dropped.
std::string ruleBase(const char* prefix, const std::string& name) {
    std::string out = prefix;
    // The unsigned char matters, since std::isalnum and std::tolower are undefined for negative
    // values. "Rage, The Bloodletter" with "weapon_" gives "weapon_ragethebloodletter".
    for (unsigned char c : name)
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

template <size_t N>
std::vector<LookRow> rowsOf(const char* const (&names)[N], const char* prefix) {
    std::vector<LookRow> rows;
    for (const char* n : names) {
        // The exception is looked up by name alone, without the family, and its base is used
        // whole, prefix included. That is how "Dud" gets "skin_dud" although it is in the armor
        // list.
        auto ex = kExceptions.find(n);
        rows.push_back({n, ex != kExceptions.end() ? ex->second : ruleBase(prefix, n)});
    }
    return rows;
}

struct Lists {
    // These initialisers run before the constructor body, which needs the finished rows to index
    // them.
    std::vector<LookRow> weapon = rowsOf(kWeaponLooks, "weapon_");
    std::vector<LookRow> shield = rowsOf(kShieldLooks, "shield_");
    std::vector<LookRow> armor = rowsOf(kArmorLooks, "armor_");
    std::vector<LookRow> icons;
    std::unordered_map<std::string, size_t> byName[3];
    std::unordered_map<std::string, size_t> iconByName;

    Lists() {
        // The order here has to match the LookFamily values, because lookBase uses the enum value
        // as the subscript into byName. If a name occurred twice in one family, emplace would keep
        // the first row.
        const std::vector<LookRow>* all[3] = {&weapon, &shield, &armor};
        for (int f = 0; f < 3; ++f)
            for (size_t i = 0; i < all[f]->size(); ++i) byName[f].emplace((*all[f])[i].name, i);
        for (const LookRow& r : armor) {
            if (r.name == "Dud" || r.name == "Bday") continue;
            // The treasure hunter's icon outlived its renaming.
            std::string base = r.name == "Adventure Clothes" ? "armor_treasurehunter" : r.base;
            // The index is taken before the push, so it equals the position the new row is about
            // to get.
            iconByName.emplace(r.name, icons.size());
            icons.push_back({r.name, "GFX/Items/" + base + ".png"});
        }
    }
};

const Lists& lists() {
    // Built on the first call and constant afterwards, so references to its rows stay valid while
    // the program runs. The first call has to come after kExceptions is constructed, as the rows
    // read it.
    static const Lists l;
    return l;
}

}  // namespace

const std::vector<LookRow>& lookRows(LookFamily f) {
    const Lists& l = lists();
    // Any value other than Weapon or Shield falls through to the armor rows.
    return f == LookFamily::Weapon ? l.weapon : f == LookFamily::Shield ? l.shield : l.armor;
}

std::optional<std::string> lookBase(LookFamily f, const std::string& name) {
    const auto& index = lists().byName[static_cast<int>(f)];
    auto it = index.find(name);
    if (it == index.end()) return std::nullopt;
    // The stored index counts within this family's own rows, so index and rows must be picked with
    // the same f.
    return lookRows(f)[it->second].base;
}

std::optional<std::string> armorIconPath(const std::string& name) {
    auto it = lists().iconByName.find(name);
    if (it == lists().iconByName.end()) return std::nullopt;
    // In icon rows the base field holds the full image path: "Warrior Armor" gives
    // "GFX/Items/armor_warrior.png".
    return lists().icons[it->second].base;
}

const std::vector<LookRow>& armorIconRows() { return lists().icons; }

}  // namespace game
