/*
 * Ties one touch listener to the Menu button, doing its work once as the touch begins.
 */
#include "game/menu/MenuButton.h"

#include "game/combat/Wardrobe.h"
#include "game/core/GameState.h"
#include "game/menu/MenuModule.h"

namespace game {

engine::Subscription ListenToMenuButton(const engine::DisplayObjectPtr& button, const std::weak_ptr<FlagBoard>& uiGroup) {
    if (!button) return {};
    return button->addTouchListener([uiGroup](engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        // Held weakly, so the listener never keeps a board alive; with the board gone, the touch
        // is swallowed.
        FlagBoardPtr ui = uiGroup.lock();
        if (!ui) return true;
        WardrobeUpdate(PlayerData, Compendium);
        MenU::Open(ui, WorldState.WorldisItem, WorldState.WorldItem);
        return true;
    });
}

}  // namespace game
