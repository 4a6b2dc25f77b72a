#pragma once
#include <optional>
#include <string>

namespace game {

// The three towers. Their names are the texts the save and the camp's list use
// ("G e n e s i s"); the rules branch on this enum, read once from the name.
enum class TowerId { Genesis, Reticent, Nightfall };

struct TowerInfo {
    TowerId id;
    const char* name;        // "G e n e s i s"
    int lastFloor;           // the boss floor: 5, 10, 20
    const char* bossMap;     // the map of the boss floor, with ".json"
    const char* mapFamily;   // its ordinary floors: family + n + ".json"
    int familySize;          // n runs 1..familySize
};

const TowerInfo& towerInfo(TowerId t);
std::optional<TowerId> towerFromName(const std::string& name);
inline const char* towerName(TowerId t) { return towerInfo(t).name; }

}  // namespace game
