#include "game/levels/LevelScripts.h"

#include "game/core/GameState.h"

namespace game {
namespace {

// The scripts of this build, one line each, as they are written.
void addBuiltIns(std::map<std::string, LevelScriptRegistry::Factory>& table) { (void)table; }

}  // namespace

LevelScriptRegistry::LevelScriptRegistry() { reset(); }

void LevelScriptRegistry::reset() {
    factories_.clear();
    addBuiltIns(factories_);
}

std::unique_ptr<LevelInfo> LevelScriptRegistry::make(const std::string& mapName) const {
    auto it = factories_.find(mapName);
    return it == factories_.end() || !it->second ? nullptr : it->second();
}

LevelScriptRegistry& LevelScripts() {
    static LevelScriptRegistry registry;
    return registry;
}

namespace {
// What a test added goes with the rest of the game's state.
const GameStateReset kReset([] { LevelScripts().reset(); });
}  // namespace

}  // namespace game
