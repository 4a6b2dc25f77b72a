/*
 * Turns the base name of an armor, weapon or shield into the set of kinds, hues and flags it is
 * drawn with. The name loses its prefix, the rest is looked up in a table of hand-picked looks,
 * and a name the table lacks gets a look pieced together from words found inside it. Either way
 * the result is a copy, stamped last with a seed made from the full name. The tables are constant
 * and built on first use, so the same name gives the same table entry or the same guess whatever
 * was asked before, and the lookups can be called in any order.
 */
#include "tools/artgen/Looks.h"

#include <map>
#include <utility>
#include <vector>

#include "tools/artgen/Noise.h"

namespace artgen {
namespace {
using H = Hue;
using S = ArmorStyle;
using M = ArmorMark;

// Keys are names with the prefix already cut, and the lookup is exact: "leather" does not match
// "leatherpants", which has a row of its own. A key that is misspelled or has a capital in it
// raises no error; the item just drops to the keyword guess in armorLook.
const std::map<std::string, ArmorLook>& armorTable() {
    // Values go by position: style, three hues, the flags joined with |, then an optional mark.
    // Reordering the fields of ArmorLook would therefore shift the meaning of each row, and two
    // swapped hues still compile. A 0 for the flags has to be written out when a mark follows, as
    // in "burlapsack"; a row that ends early leaves the rest at the struct's defaults. A key
    // entered twice leaves a single row in the map, without a warning.
    static const std::map<std::string, ArmorLook> t = {
        {"adamandplatemail", {S::Plate, H::Teal, H::Silver, H::Crystal, kPauldrons | kHelmet | kRivets}},
        {"adventurearmor", {S::Leather, H::Leather, H::Bronze, H::Green, kPauldrons | kEmblem}},
        {"adventureclothes", {S::Shirt, H::Green, H::Leather, H::Sand, kWideBrim}},
        {"apprenticesgarb", {S::Robe, H::Blue, H::Linen, H::Yellow, 0}},
        {"arcanumrobe", {S::Robe, H::Violet, H::Gold, H::Crystal, kHood | kEmblem}},
        {"armorofni", {S::Scale, H::Red, H::Gold, H::Black, kHelmet | kHorns}},
        {"assistantsgarment", {S::Shirt, H::Linen, H::Blue, H::Blue, kStripes}},
        {"bday", {S::Bare, H::Skin, H::Navy, H::Navy, 0}},
        {"blackchain", {S::Chain, H::Black, H::Iron, H::Red, kHelmet}},
        {"blackharness", {S::Harness, H::Black, H::Iron, H::Red, 0, M::CrossStraps}},
        {"blackleather", {S::Leather, H::Black, H::Iron, H::Violet, kRivets}},
        {"blackloincloth", {S::Loincloth, H::Black, H::Iron, H::Black, 0, M::IronRing}},
        {"blackrobe", {S::Robe, H::Black, H::Purple, H::Purple, kHood}},
        {"bocoboarmor", {S::Leather, H::Yellow, H::Orange, H::Red, kWings | kHelmet}},
        {"bonearmor", {S::Bone, H::Bone, H::DarkLeather, H::Red, kHelmet | kSpikes}},
        {"boss1", {S::Plate, H::Slime, H::Gold, H::Red, kPauldrons | kHelmet | kHorns | kBig}},
        {"bovine", {S::Hide, H::Fur, H::Leather, H::Bone, kHorns | kHelmet}},
        {"bracersofwrath", {S::Trinket, H::Red, H::Gold, H::Fire, kBracers, M::WrathBracers}},
        {"bronzearmor", {S::Plate, H::Bronze, H::Leather, H::Copper, kPauldrons}},
        {"brown", {S::Shirt, H::DarkWood, H::Leather, H::Linen, kTunic, M::RopeBelt}},
        {"burlapsack", {S::Sack, H::Burlap, H::DarkLeather, H::Burlap, 0, M::Sack}},
        {"calvexshat", {S::Hat, H::Purple, H::Gold, H::Yellow, 0}},
        {"chainmail", {S::Chain, H::Iron, H::Leather, H::Iron, 0}},
        {"darklordarmor", {S::Plate, H::Shadow, H::Red, H::Red, kPauldrons | kHelmet | kSpikes | kHorns | kCapeBack}},
        {"flaremark", {S::Paint, H::Fire, H::Shadow, H::Yellow, kGlow, M::FlameMark}},
        {"foironarmor", {S::Plate, H::Copper, H::Iron, H::Orange, kRivets}},
        {"fourleafclover", {S::Trinket, H::Leaf, H::Green, H::Leaf, 0, M::CloverCharm}},
        {"furrobe", {S::Robe, H::Fur, H::Leather, H::White, kHood}},
        {"greenleather", {S::Leather, H::Green, H::Leather, H::Bronze, 0}},
        {"heroplate", {S::Plate, H::Blue, H::Gold, H::Gold, kPauldrons | kEmblem | kCapeBack}},
        {"holyrobe", {S::Robe, H::White, H::Gold, H::Holy, kEmblem}},
        {"ironarmor", {S::Plate, H::Iron, H::Leather, H::Iron, kPauldrons}},
        {"leather", {S::Leather, H::Leather, H::DarkLeather, H::Bronze, kStitch | kCollar | kBracers | kPauldrons}},
        {"leathercloak", {S::Cloak, H::Leather, H::DarkLeather, H::Bronze, kHood}},
        {"leatherharness", {S::Harness, H::DarkLeather, H::Bronze, H::Bronze, 0, M::Bandolier}},
        {"leatherpants", {S::Pants, H::Leather, H::DarkLeather, H::Bronze, 0}},
        {"linencuirass", {S::Vest, H::Linen, H::Leather, H::Bronze, kRivets}},
        {"linenrobe", {S::Robe, H::Linen, H::Burlap, H::Leather, 0}},
        {"loincloth", {S::Loincloth, H::Linen, H::Leather, H::Linen, 0, M::RopeBelt}},
        {"loinclothofvara", {S::Loincloth, H::Teal, H::Gold, H::Gold, kBracers, M::Torc}},
        {"magicshirt", {S::Shirt, H::Violet, H::Yellow, H::Crystal, kStripes | kGlow}},
        {"metalslimearmor", {S::Plate, H::Silver, H::Sky, H::Slime, kHelmet}},
        {"mirrorarmor", {S::Plate, H::White, H::Silver, H::Sky, kPauldrons | kGlow}},
        {"musclebelt", {S::Belt, H::Leather, H::Gold, H::Red, 0, M::ChampionBelt}},
        {"nightstalker", {S::Leather, H::Navy, H::Shadow, H::Violet, kHood}},
        {"nushide", {S::Hide, H::Fur, H::Bone, H::Bone, kSpikes}},
        {"oldrobe", {S::Robe, H::Burlap, H::Linen, H::Dirt, 0}},
        {"oraclerobe", {S::Robe, H::Sky, H::Gold, H::White, kHood | kEmblem}},
        {"orcishbeads", {S::Trinket, H::Bone, H::Forest, H::Red, 0, M::BeadNecklace}},
        {"orcishleather", {S::Leather, H::Forest, H::Bone, H::Bone, kSpikes}},
        {"paddedleather", {S::Leather, H::Leather, H::Linen, H::Linen, kStripes}},
        {"paddedvest", {S::Vest, H::Burlap, H::DarkLeather, H::Linen, kStripes}},
        {"platemail", {S::Plate, H::Steel, H::Leather, H::Steel, kPauldrons | kHelmet}},
        {"quessalysangeljacket", {S::Jacket, H::White, H::Sky, H::Gold, kWings}},
        {"rabbitsfoot", {S::Trinket, H::White, H::DarkLeather, H::Pink, 0, M::FootCharm}},
        {"robeofdarkness", {S::Robe, H::Shadow, H::Violet, H::Violet, kHood | kGlow}},
        {"robeofomens", {S::Robe, H::Blood, H::Black, H::Gold, kEmblem}},
        {"roguearmor", {S::Leather, H::DarkLeather, H::Red, H::Iron, kHood}},
        {"rubberarmor", {S::Plate, H::Rubber, H::Yellow, H::Yellow, 0}},
        {"safarioutfit", {S::Shirt, H::Sand, H::Leather, H::Green, kWideBrim}},
        {"scalevest", {S::Scale, H::Teal, H::Bronze, H::Bronze, 0}},
        {"sergeantsregalia", {S::Jacket, H::Red, H::Gold, H::Navy, kPauldrons | kEmblem}},
        {"silkrobe", {S::Robe, H::Silk, H::White, H::Pink, 0}},
        {"soiledloincloth", {S::Loincloth, H::Dirt, H::DarkLeather, H::Dirt, 0, M::Soiled}},
        {"thunderplate", {S::Plate, H::Navy, H::Yellow, H::Yellow, kPauldrons | kHelmet | kEmblem}},
        {"titanplate", {S::Plate, H::DarkStone, H::Gold, H::Gold, kPauldrons | kHelmet | kBig}},
        {"tribal", {S::Paint, H::Red, H::Sand, H::Bone, 0, M::TribalPaint}},
        {"vampirecape", {S::Cape, H::Blood, H::Black, H::Red, kCapeBack}},
        {"warharness", {S::Harness, H::Iron, H::Red, H::Red, kSpikes, M::SpikedCollar}},
        {"warpaint", {S::Paint, H::Blue, H::Sky, H::Blue, 0, M::StripePaint}},
        {"warrior", {S::Leather, H::Red, H::Iron, H::Iron, kPauldrons}},
        {"woodarmor", {S::Plate, H::Wood, H::DarkWood, H::Leaf, kPlanks | kEmblem}},
        {"dud", {S::Vest, H::Sand, H::Navy, H::Sand, kWideBrim}},
    };
    // Handing out a reference avoids copying the whole map on each lookup. It stays valid because
    // the static lives until the program ends.
    return t;
}

using W = WeaponKind;
// Kept apart from the shield table because the same key can occur in both: "wood" is a sword here
// and a round shield there. Merging the tables would need the prefix back in the key.
const std::map<std::string, WeaponLook>& weaponTable() {
    // Each row gives a kind, three hues and up to two flags, which are false unless a row sets
    // them only if the struct defaults them so. To set the second flag a row must spell out the
    // first, as "fang" does with false, true; a lone true would land on the first one.
    static const std::map<std::string, WeaponLook> t = {
        {"axe", {W::Axe, H::Iron, H::Wood, H::Iron}},
        {"blackenedblade", {W::Sword, H::Black, H::DarkLeather, H::Violet, true}},
        {"blackstaff", {W::Staff, H::Black, H::Black, H::Violet, true}},
        {"blaze", {W::Sword, H::Fire, H::DarkWood, H::Yellow, true}},
        {"blessedblade", {W::Sword, H::Holy, H::Gold, H::Sky, true}},
        {"bolas", {W::Bolas, H::Stone, H::Leather, H::Stone}},
        {"boneshiv", {W::Dagger, H::Bone, H::DarkLeather, H::Bone}},
        {"bustersword", {W::Greatsword, H::Steel, H::Leather, H::Red}},
        {"claymore", {W::Greatsword, H::Silver, H::Gold, H::Red}},
        {"coldsteel", {W::Sword, H::Ice, H::Steel, H::Sky, true}},
        {"dagger", {W::Dagger, H::Iron, H::Leather, H::Iron}},
        {"darklordsblade", {W::Greatsword, H::Shadow, H::Red, H::Red, true, true}},
        {"dualblade", {W::DualBlade, H::Steel, H::Black, H::Teal}},
        {"fang", {W::Dagger, H::White, H::DarkLeather, H::Bone, false, true}},
        {"femur", {W::Club, H::Bone, H::Bone, H::Bone}},
        {"firescepter", {W::Scepter, H::Gold, H::Gold, H::Fire, true}},
        {"firesteel", {W::Sword, H::Steel, H::Red, H::Fire, true}},
        {"firestorm", {W::Staff, H::DarkWood, H::Red, H::Fire, true}},
        {"flashingsteel", {W::Sword, H::Silver, H::Navy, H::Yellow, true}},
        {"flimsy", {W::Sword, H::Iron, H::Wood, H::Iron}},
        {"frostsaber", {W::Saber, H::Ice, H::Navy, H::Sky, true}},
        {"glacialblade", {W::Sword, H::Sky, H::Silver, H::Ice}},
        {"glacialscepter", {W::Scepter, H::Silver, H::Silver, H::Ice, true}},
        {"gladius", {W::Sword, H::Steel, H::Bronze, H::Bronze}},
        {"goldenaxe", {W::Axe, H::Gold, H::DarkWood, H::Red}},
        {"gravhammer", {W::Hammer, H::DarkStone, H::Black, H::Violet, true}},
        {"hastestaff", {W::Staff, H::Wood, H::Wood, H::Leaf}},
        {"heavyaxe", {W::GreatAxe, H::Iron, H::DarkWood, H::Iron}},
        {"heavysword", {W::Greatsword, H::Iron, H::DarkLeather, H::Iron}},
        {"herodagger", {W::Dagger, H::Sky, H::Blue, H::Gold}},
        {"herostave", {W::Staff, H::Blue, H::Gold, H::Gold}},
        {"herosword", {W::Sword, H::Silver, H::Blue, H::Gold}},
        {"hiddenblade", {W::Wristblade, H::Steel, H::DarkLeather, H::Steel}},
        {"holystaff", {W::Scepter, H::White, H::Gold, H::Holy, true}},
        {"iron", {W::Sword, H::Iron, H::Leather, H::Iron}},
        {"knife", {W::Knife, H::Iron, H::Wood, H::Iron}},
        {"kris", {W::Kris, H::Steel, H::Gold, H::Red}},
        {"lightningedge", {W::Sword, H::Yellow, H::Navy, H::Sky, true}},
        {"longsword", {W::Sword, H::Steel, H::Leather, H::Steel}},
        {"magestaff", {W::Staff, H::Wood, H::DarkWood, H::Blue}},
        {"magisend", {W::Sword, H::Violet, H::Silver, H::Crystal}},
        {"metalslimesword", {W::Sword, H::Silver, H::Sky, H::Slime}},
        {"misericorde", {W::Rapier, H::Steel, H::Black, H::Red}},
        {"nightblade", {W::Sword, H::Navy, H::Shadow, H::Violet, true}},
        {"pellidorsstaff", {W::Staff, H::DarkWood, H::Teal, H::Teal}},
        {"piercinglight", {W::Rapier, H::Holy, H::Gold, H::White, true}},
        {"poisonsword", {W::Sword, H::Poison, H::Forest, H::Poison}},
        {"protectionstave", {W::Staff, H::Wood, H::Silver, H::Sky}},
        {"ragethebloodletter", {W::Greatsword, H::Blood, H::Black, H::Red, true, true}},
        {"saber", {W::Saber, H::Steel, H::Gold, H::Gold}},
        {"shiv", {W::Dagger, H::Iron, H::Burlap, H::Iron}},
        {"slowstaff", {W::Staff, H::DarkWood, H::DarkWood, H::Purple}},
        {"spellblade", {W::Sword, H::Violet, H::Silver, H::Sky, true}},
        {"staff", {W::Staff, H::Wood, H::Wood, H::Wood}},
        {"stiletto", {W::Rapier, H::Silver, H::Black, H::Silver}},
        {"swordoflight", {W::Sword, H::Holy, H::White, H::Yellow, true}},
        {"swordofthespirit", {W::Sword, H::Teal, H::Silver, H::Ice, true}},
        {"thechickening", {W::Chicken, H::Yellow, H::Orange, H::Red}},
        {"thunderstaff", {W::Staff, H::Navy, H::Silver, H::Yellow, true}},
        {"volcanicshard", {W::Shard, H::Lava, H::DarkStone, H::Fire, true}},
        {"vorthelsaxe", {W::Axe, H::Steel, H::Red, H::Red}},
        {"whiteblade", {W::Sword, H::White, H::Silver, H::White}},
        {"wood", {W::Sword, H::Wood, H::DarkWood, H::Wood}},
        {"ystranesstaff", {W::Staff, H::Silver, H::Silver, H::Crystal, true}},
    };
    return t;
}

using K = ShieldKind;
// Same scheme as the armor and weapon tables, with a kind, three hues and one optional flag.
// Whatever a row holds wins over the words in its name: "goldshield" takes its hues from the row,
// and keywordHue is not asked.
const std::map<std::string, ShieldLook>& shieldTable() {
    static const std::map<std::string, ShieldLook> t = {
        {"adamandshield", {K::Heater, H::Teal, H::Silver, H::Crystal}},
        {"aspis", {K::Round, H::Bronze, H::Bronze, H::Red}},
        {"blackshield", {K::Kite, H::Black, H::Iron, H::Red, true}},
        {"bloodshield", {K::Spiky, H::Blood, H::Black, H::Red}},
        {"bocoboshield", {K::Wing, H::Yellow, H::Orange, H::Red}},
        {"boneshield", {K::Round, H::Bone, H::DarkLeather, H::Black}},
        {"buckler", {K::Round, H::Iron, H::Iron, H::Leather}},
        {"cosmicshield", {K::Star, H::Navy, H::Violet, H::Yellow, true}},
        {"darklordshield", {K::Spiky, H::Shadow, H::Red, H::Red, true}},
        {"escutcheon", {K::Heater, H::Red, H::Gold, H::Gold}},
        {"fireshield", {K::Heater, H::Fire, H::Iron, H::Yellow, true}},
        {"frostshield", {K::Kite, H::Ice, H::Silver, H::White, true}},
        {"goldshield", {K::Heater, H::Gold, H::Bronze, H::Red, true}},
        {"heatershield", {K::Heater, H::Steel, H::Leather, H::Blue}},
        {"heroshield", {K::Kite, H::Blue, H::Gold, H::Gold}},
        {"holyshield", {K::Kite, H::White, H::Gold, H::Holy, true}},
        {"ironshield", {K::Heater, H::Iron, H::Iron, H::DarkStone}},
        {"kiteshield", {K::Kite, H::Steel, H::Wood, H::Red}},
        {"metalslimeshield", {K::Blob, H::Silver, H::Silver, H::Sky}},
        {"nusdisk", {K::Disk, H::Teal, H::Bone, H::Gold}},
        {"onyxshield", {K::Heater, H::Black, H::Silver, H::Violet}},
        {"potlid", {K::Lid, H::Iron, H::Iron, H::DarkStone}},
        {"scutum", {K::Tower, H::Red, H::Gold, H::Gold}},
        {"shieldofdarkness", {K::Kite, H::Shadow, H::Purple, H::Violet, true}},
        {"shieldoflight", {K::Round, H::Holy, H::Gold, H::White, true}},
        {"shieldofvara", {K::Round, H::Teal, H::Gold, H::Sky}},
        {"slimeshield", {K::Blob, H::Slime, H::Slime, H::Forest}},
        {"thundershield", {K::Heater, H::Navy, H::Yellow, H::Yellow, true}},
        {"titansbulwark", {K::Tower, H::DarkStone, H::Gold, H::Gold, true}},
        {"wood", {K::Round, H::Wood, H::DarkWood, H::Iron}},
    };
    return t;
}

// Cuts at the first underscore, not the last, so "a_b_c" becomes "b_c" and later underscores stay
// part of the key. A name without one comes back whole, which lets bare keys be looked up too. If
// the underscore is the last character the result is empty, since substr accepts a start equal to
// the length.
std::string stripPrefix(const std::string& base) {
    auto p = base.find('_');
    return p == std::string::npos ? base : base.substr(p + 1);
}

}  // namespace

// Guesses a hue from a word anywhere in the name, and gives the caller's fallback when no word
// fits. The match is case-sensitive and ignores word boundaries, so "slice" counts as "ice".
Hue keywordHue(const std::string& n, Hue fallback) {
    // A vector rather than a map because the order of the rows decides between several matches. A
    // new word should be placed with that in mind: put near the top, it takes over names that a
    // later word colours now.
    static const std::vector<std::pair<const char*, Hue>> kw = {
        {"fire", H::Fire}, {"flare", H::Fire}, {"blaze", H::Fire}, {"flame", H::Fire}, {"lava", H::Lava},
        {"volcan", H::Lava}, {"frost", H::Ice}, {"glacial", H::Ice}, {"cold", H::Ice}, {"ice", H::Ice},
        {"holy", H::Holy}, {"light", H::Holy}, {"bless", H::Holy}, {"dark", H::Shadow}, {"black", H::Black},
        {"night", H::Navy}, {"shadow", H::Shadow}, {"bone", H::Bone}, {"skull", H::Bone}, {"gold", H::Gold},
        {"iron", H::Iron}, {"steel", H::Steel}, {"bronze", H::Bronze}, {"silver", H::Silver}, {"wood", H::Wood},
        {"leather", H::Leather}, {"poison", H::Poison}, {"slime", H::Slime}, {"blood", H::Blood}, {"thunder", H::Yellow},
        {"lightning", H::Yellow}, {"red", H::Red}, {"blue", H::Blue}, {"green", H::Green}, {"purple", H::Purple},
        {"yellow", H::Yellow}, {"orange", H::Orange}, {"rainbow", H::Pink}, {"white", H::White},
    };
    // The first row that matches wins, not the word that comes first in the name. With
    // "redleather" the scan reaches "leather" before "red" and returns Leather; "steelfire" gives
    // Fire, because "fire" heads the list.
    for (auto& [k, h] : kw)
        if (n.find(k) != std::string::npos) return h;
    return fallback;
}

// Works for names outside the table as well, so a new armor gets a usable look before it has a
// row. For example "skin_frostplate" is cut to "frostplate", finds no row, and ends as an Ice
// coloured Plate.
ArmorLook armorLook(const std::string& base) {
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // leading "skin_" without scanning the rest of the name. The 5 is the length of that prefix
    // and must change with it.
    std::string key = base.rfind("skin_", 0) == 0 ? base.substr(5) : stripPrefix(base);
    ArmorLook l;
    auto& t = armorTable();
    // The row is copied into l, so setting the seed below leaves the shared table untouched.
    if (auto it = t.find(key); it != t.end()) l = it->second;
    else {
        // Just the main hue and the style are guessed; the other hues, the flags and the mark keep
        // the defaults of ArmorLook.
        l.main = keywordHue(key, H::Linen);
        // The tests run from top to bottom and the first hit settles the style, so a name with
        // both "robe" and "leather" becomes a Robe. Shirt is what remains when none of the four
        // words occurs.
        l.style = key.find("robe") != std::string::npos ? S::Robe
                : key.find("plate") != std::string::npos ? S::Plate
                : key.find("chain") != std::string::npos ? S::Chain
                : key.find("leather") != std::string::npos ? S::Leather : S::Shirt;
    }
    // Set after the lookup, because copying a table row replaces the whole struct and would wipe
    // an earlier seed. It is made from the full name, not the key, so names that differ only in
    // their prefix still feed different text to seedOf.
    l.seed = seedOf(base);
    return l;
}

// Follows the same route as armorLook. A name such as "x_icehammer" has no row, so it becomes a
// Hammer with an Ice blade.
WeaponLook weaponLook(const std::string& base) {
    std::string key = stripPrefix(base);
    WeaponLook l;
    auto& t = weaponTable();
    if (auto it = t.find(key); it != t.end()) l = it->second;
    else {
        // Steel stands in when no word names a hue, so "battleaxe" gets a Steel blade.
        l.blade = keywordHue(key, H::Steel);
        // Both spellings lead to Staff, since || binds tighter than the conditional. The guess
        // yields only Staff, Axe, Dagger, Hammer or Sword: "greataxe" comes out as a plain Axe,
        // and any other kind needs a row in the table.
        l.kind = key.find("staff") != std::string::npos || key.find("stave") != std::string::npos ? W::Staff
               : key.find("axe") != std::string::npos ? W::Axe
               : key.find("dagger") != std::string::npos ? W::Dagger
               : key.find("hammer") != std::string::npos ? W::Hammer : W::Sword;
    }
    l.seed = seedOf(base);
    return l;
}

// Unlike the other two lookups it does not guess a shape: an unlisted "x_redtower" gets a Red face
// but keeps the default kind of ShieldLook, whatever "tower" suggests. A shield that needs a
// certain shape has to be listed.
ShieldLook shieldLook(const std::string& base) {
    std::string key = stripPrefix(base);
    ShieldLook l;
    auto& t = shieldTable();
    if (auto it = t.find(key); it != t.end()) l = it->second;
    else l.face = keywordHue(key, H::Wood);
    // As with the other looks, the seed comes last so that the copied row cannot overwrite it.
    l.seed = seedOf(base);
    return l;
}

}  // namespace artgen
