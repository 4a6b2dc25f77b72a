#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/display/Transform.h"

namespace game {

struct SpriteSet;

struct MonsterBuffRecord {
    std::string Name = "Poison";
    double Damage = 0, Chance = 0, Duration = 0;
};

struct DropRecord {
    std::string Name;  // an item database name
    std::string Type;  // "Item", "Weapon", "Shield" or "Armor"
};

struct SpellRecord {
    std::string Name;
    double Damage = 0;  // only the spells an empowerment adds carry one
};

// A monster's body outline as the physics engine takes it, checked when the
// database loads: the convex parts of Shape (at most 8 vertices each), or no part
// and a circle when the outline could not be used as it was or split.
struct MonsterBodyShape {
    std::vector<std::vector<engine::Point>> parts;
    double circleRadius = 0;
    bool isCircle() const { return parts.empty(); }
};

// One monster kind. A monster in play works on its own copy (a plain value copy).
struct MonsterRecord {
    std::string Name;
    double Hp = 0, Str = 0, Def = 0, Agi = 0, Int = 0, Luk = 0;
    double Weight = 0, Gold = 0, Speed = 0, Level = 0;
    std::string StrongAgainst = "None", WeakAgainst = "None";
    double ArmorPen = 0;
    std::vector<MonsterBuffRecord> Buffs;
    std::vector<DropRecord> Item, Rare;
    double MaxDrop = 0, ItemChance = 0, RareChance = 0, iRangeMin = 0, iRangeMax = 0;
    // The bosses have none of these; their scripts drive them.
    std::optional<double> SpawnChance;
    std::optional<std::string> AI;  // "Zombie" or "Melee Caster"
    std::optional<bool> Flying;
    std::optional<double> CT, Radius;
    std::optional<std::vector<SpellRecord>> Spells;
    std::vector<double> Shape;  // four points (x, y) about the centre
    MonsterBodyShape Body;      // Shape, checked
    // The look and the death sound by name: the sprite set's base name
    // ("monster_slime") and the key of the system sound ("Monster_Defeat").
    // The animation catalogue and the sound tables resolve them.
    std::string SpriteSet, deathSFX;
    // What those names resolved to at start-up: nullptr (and a log line) when the
    // set does not exist; no sound when deathSFX names none or audio is silent.
    const game::SpriteSet* Sprites = nullptr;
    engine::SoundPtr DeathSound;
};

}  // namespace game
