#pragma once
// The moment a modal screen (the menu, a camp service, a prompt) comes over play.
// A finger held on the d-pad or a HUD button when it opens may never send its
// "ended" to them: its release lands on the screen, or the platform loses it. So
// whatever holds a finger lets go as the screen opens, and a new finger after it
// is heard again.
//
//   scope_ += OnScreenCovered([this] { letGo(); });   // the pad, the HUD's buttons
//   ScreenCovered();                                   // ModalBackdrop, as it is laid
#include <functional>

#include "engine/core/Subscription.h"

namespace game {

[[nodiscard]] engine::Subscription OnScreenCovered(std::function<void()> letGo);
void ScreenCovered();

}  // namespace game
