#pragma once
// The level scripts compiled into the game, by map name without ".json":
//
//   if (auto script = LevelScripts().make("map_camp")) script->Initialize(layers);
//
// A closed table: a script is found only under a name this build lists, never
// loaded from anything a file names. A map without a script builds without one.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/floor/LevelInfo.h"

namespace game {

class LevelScriptRegistry {
public:
    using Factory = std::function<std::unique_ptr<LevelInfo>()>;

    LevelScriptRegistry();
    // A new script for the map, or nullptr when the map has none.
    std::unique_ptr<LevelInfo> make(const std::string& mapName) const;
    bool has(const std::string& mapName) const { return factories_.count(mapName) != 0; }

    // For tests: a script under a name, until reset().
    void add(const std::string& mapName, Factory f) { factories_[mapName] = std::move(f); }
    // Back to the scripts of this build.
    void reset();

private:
    std::map<std::string, Factory> factories_;
};

// The process-wide table.
LevelScriptRegistry& LevelScripts();

}  // namespace game
