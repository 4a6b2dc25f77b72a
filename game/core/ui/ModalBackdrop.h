#pragma once
// The black backdrop every modal screen of the game lies on: 700 x 600 points
// over the whole screen, swallowing every touch and tap so nothing behind the
// screen can be played while it waits. Laying it tells whatever holds a finger
// under it to let go (ScreenCover.h).
//
//   ModalBackdrop(BaseLayer, baseScope_);          // the menu's 75 %
//   ModalBackdrop(ui, modal.scope, 0.95f);          // a darker question
#include <memory>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Shapes.h"

namespace game {

// Swallows the event and does nothing else: the listener of every backdrop.
inline bool TouchProtection(engine::TouchEvent&) { return true; }
inline bool TapProtection(engine::TapEvent&) { return true; }

// The backdrop on `parent`, at `alpha`; its listeners live in `scope`.
std::shared_ptr<engine::Rect> ModalBackdrop(const engine::GroupPtr& parent, engine::Scope& scope,
                                            float alpha = 0.75f);

}  // namespace game
