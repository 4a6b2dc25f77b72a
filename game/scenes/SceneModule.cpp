#include "game/scenes/SceneModule.h"

#include <bitset>

#include "game/core/GameState.h"

namespace game {
namespace {

std::bitset<static_cast<std::size_t>(SideScene::kCount)>& entered() {
    static std::bitset<static_cast<std::size_t>(SideScene::kCount)> bits;
    return bits;
}

// A new run (a test) loads every module afresh.
const GameStateReset kReset([] { entered().reset(); });

}  // namespace

void ReadSettingsOnFirstEntry(SideScene scene) {
    const auto i = static_cast<std::size_t>(scene);
    if (entered().test(i)) return;
    entered().set(i);
    propertyBag.GetFromFile();
}

}  // namespace game
