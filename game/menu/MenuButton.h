#pragma once
// The HUD's Menu button: on a touch the looks of the carried pieces join the
// wardrobe (and are saved), then the pause menu opens over the HUD, knowing
// whether an item world is being played and which piece holds it.
//
//   scope() += ListenToMenuButton(hud_.PauseButton, layers_.uiGroup);
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/DisplayObject.h"
#include "game/core/ui/FlagBoard.h"

namespace game {

engine::Subscription ListenToMenuButton(const engine::DisplayObjectPtr& button, const std::weak_ptr<FlagBoard>& uiGroup);

}  // namespace game
