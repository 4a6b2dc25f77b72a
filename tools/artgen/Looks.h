#pragma once
#include <cstdint>
#include <string>

#include "tools/artgen/Palette.h"

namespace artgen {

enum class ArmorStyle { Bare, Plate, Chain, Scale, Leather, Robe, Shirt, Sack, Loincloth, Pants, Harness, Belt, Cloak,
                        Cape, Vest, Paint, Trinket, Hat, Hide, Bone, Jacket };

// Extra parts that make one look of a style its own.
enum ArmorPart : std::uint32_t {
    kHood = 1, kHorns = 2, kWings = 4, kSpikes = 8, kHelmet = 16, kPauldrons = 32, kCapeBack = 64,
    kBracers = 128, kWideBrim = 256, kEmblem = 512, kStripes = 1024, kRivets = 2048, kBig = 4096, kGlow = 8192,
    kTunic = 16384, kPlanks = 32768, kStitch = 65536, kCollar = 131072,
};

// The one thing a bare-chested look is known by, drawn big enough to read at 1x.
enum class ArmorMark { None, CrossStraps, Bandolier, SpikedCollar, ChampionBelt, BeadNecklace, CloverCharm, FootCharm,
                       StripePaint, TribalPaint, FlameMark, Sack, Soiled, Torc, WrathBracers, RopeBelt, IronRing };

struct ArmorLook {
    ArmorStyle style = ArmorStyle::Shirt;
    Hue main = Hue::Linen, trim = Hue::Leather, accent = Hue::Gold;
    std::uint32_t parts = 0;
    ArmorMark mark = ArmorMark::None;
    std::uint32_t seed = 0;
};

enum class WeaponKind { Sword, Greatsword, Dagger, Knife, Saber, Rapier, Axe, GreatAxe, Hammer, Staff, Scepter, Club,
                        Bolas, Chicken, Wristblade, DualBlade, Kris, Shard };

struct WeaponLook {
    WeaponKind kind = WeaponKind::Sword;
    Hue blade = Hue::Steel, hilt = Hue::Leather, gem = Hue::Red;
    bool glow = false;      // an animated shimmer in the ready frames
    bool serrated = false;
    std::uint32_t seed = 0;
};

enum class ShieldKind { Round, Kite, Heater, Tower, Lid, Disk, Blob, Spiky, Star, Wing };

struct ShieldLook {
    ShieldKind kind = ShieldKind::Round;
    Hue face = Hue::Wood, rim = Hue::Iron, emblem = Hue::Gold;
    bool glow = false;
    std::uint32_t seed = 0;
};

// Looks by sheet base name ("armor_chainmail", "weapon_firestorm", "shield_aspis").
// Names not in the tables are read for keywords (iron, gold, fire, frost, holy, dark, bone ...).
ArmorLook armorLook(const std::string& base);
WeaponLook weaponLook(const std::string& base);
ShieldLook shieldLook(const std::string& base);
// The colour a name's keywords suggest, or `fallback`.
Hue keywordHue(const std::string& name, Hue fallback);

}  // namespace artgen
