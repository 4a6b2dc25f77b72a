/*
 * Holds one shared callback list, created on first use so that static initialisation order cannot
 * matter, and registers a reset hook that empties it.
 */
#include "game/core/ui/ScreenCover.h"

#include "engine/core/CallbackList.h"
#include "game/core/GameState.h"

namespace game {
namespace {

engine::CallbackList<void()>& listeners() {
    static engine::CallbackList<void()> list;
    return list;
}

const GameStateReset kReset([] { listeners().clear(); });

}  // namespace

engine::Subscription OnScreenCovered(std::function<void()> letGo) { return listeners().add(std::move(letGo)); }

void ScreenCovered() { listeners().dispatch(); }

}  // namespace game
