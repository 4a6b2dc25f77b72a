// The HUD's quick-use button: one unit of the consumable it was built for.
#include "engine/display/Text.h"
#include "game/core/GameState.h"
#include "game/menu/Consumables.h"
#include "game/scene/GameScene.h"

namespace game {

bool GameScene::UseAction(engine::TouchEvent& e, const ItemPtr& item) {
    // Later phases of the same touch are answered too but use nothing, so one press spends at most
    // one unit.
    if (e.phase != engine::TouchPhase::Began) return true;
    const UseResult r = QuickUse(PlayerData, item);
    playMenuSound(r.sound);
    raiseOn(*floor_.layers().uiGroup, r.board);
    showLine(r.line, floor_.layers().uiGroup);
    // With units left, only the count is rewritten. When the last is used, the button, count and
    // picture go and their pointers are cleared. Otherwise the HUD stays as it is.
    if (r.stackLeft) {
        if (auto label = std::dynamic_pointer_cast<engine::Text>(hud_.ActionAmount)) label->setText(r.countText);
    } else if (r.used) {
        for (auto* w : {&hud_.ActionButton, &hud_.ActionAmount, &hud_.ActionPic}) {
            if (*w) (*w)->removeSelf();
            w->reset();
        }
    }
    return true;
}

}  // namespace game
