#pragma once
#include <optional>
#include <string>

namespace game {

struct SkillRecord {
    std::string Name;
    double CD = 0;      // frames
    double Dmg = 0;     // multiplier of the weapon's damage; 0 for skills without damage
    double Width = 0, Height = 0;
    double Tier = 0;    // 1-5 ordinary, 99 special, 100 "Summon Skeleton", 200 the set bonus
    std::optional<std::string> Desc;  // a single text, unlike an item's
};

}  // namespace game
