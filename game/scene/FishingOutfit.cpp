// Vero dresses the hero for fishing: the same hero, in the fishing outfit, with
// neither weapon nor shield, standing where he stood. The HUD stays hidden until
// the fishing scene takes over.
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "game/scene/GameScene.h"
#include "game/floor/SceneText.h"

namespace game {

void GameScene::DressForFishing() {
    HideUI(HideMode::Hide);
    PlayEffect(systemSound.Equip);
    // 1. and 2.
    float x = static_cast<float>(floor_.state().PstartX.value_or(0));
    float y = static_cast<float>(floor_.state().PstartY.value_or(0)) - 17;
    if (floor_.hero().Object && floor_.hero().Object->sprite) {
        x = floor_.hero().Object->sprite->x();
        y = floor_.hero().Object->sprite->y();
        floor_.hero().Object->sprite->removeSelf();
    }
    for (auto* piece : {&floor_.hero().ObjectWeapon, &floor_.hero().ObjectShield}) {
        if (*piece) (*piece)->removeSelf();
        piece->reset();
    }
    // 3. to 5. No worn piece is shown, so the loop places none.
    const SpriteSet* outfit = LoadAnim.find("skin_dud");
    if (!outfit) {
        engine::Log::line("no sprite set for the fishing outfit; the hero cannot be drawn");
        return;
    }
    makeHero(*outfit, x, y);
    // 6.
    snapCamera();
}

}  // namespace game
