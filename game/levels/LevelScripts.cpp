/*
 * Maps names to factories, so a script object is built only when its map asks for one. The table
 * is filled on construction and again at each reset, both through the same path.
 */
#include "game/levels/LevelScripts.h"

#include "game/core/GameState.h"
#include "game/levels/BossDovuz.h"
#include "game/levels/BossKrystal.h"
#include "game/levels/BossZuro.h"
#include "game/levels/CampScript.h"
#include "game/levels/IntroCampScript.h"
#include "game/levels/ItemHubScript.h"
#include "game/levels/RaceMapScript.h"

namespace game {
namespace {

// The scripts of this build, one line each, as they are written.
void addBuiltIns(std::map<std::string, LevelScriptRegistry::Factory>& table) {
    table["map_camp"] = [] { return std::make_unique<CampScript>(); };
    table["map_itemhub"] = [] { return std::make_unique<ItemHubScript>(); };
    table["map_floor1_5"] = [] { return std::make_unique<BossDovuz>(); };
    table["map_tower2_boss"] = [] { return std::make_unique<BossKrystal>(); };
    table["map_tower3_boss"] = [] { return std::make_unique<BossZuro>(); };
    table["intro"] = [] { return std::make_unique<IntroCampScript>(); };
    // The number is captured by value because the factory runs long after the loop; 3 is filed as
    // "map_run_3".
    for (int n = 1; n <= 5; ++n)
        table["map_run_" + std::to_string(n)] = [n] { return std::make_unique<RaceMapScript>(RaceMapName(n)); };
}

}  // namespace

LevelScriptRegistry::LevelScriptRegistry() { reset(); }

void LevelScriptRegistry::reset() {
    // Clearing first drops added names, and refilling restores any built-in entry that was
    // replaced.
    factories_.clear();
    addBuiltIns(factories_);
}

std::unique_ptr<LevelInfo> LevelScriptRegistry::make(const std::string& mapName) const {
    auto it = factories_.find(mapName);
    // An empty factory counts as no script, since calling it would throw.
    return it == factories_.end() || !it->second ? nullptr : it->second();
}

LevelScriptRegistry& LevelScripts() {
    // Built on first use, so static initialisers such as the one below can rely on it.
    static LevelScriptRegistry registry;
    return registry;
}

namespace {
// What a test added goes with the rest of the game's state.
const GameStateReset kReset([] { LevelScripts().reset(); });
}  // namespace

}  // namespace game
