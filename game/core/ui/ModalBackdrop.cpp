/*
 * Builds the dimming rectangle and attaches its listeners first, then announces the cover, so
 * whatever lets go in response does so with the backdrop already in place.
 */
#include "game/core/ui/ModalBackdrop.h"

#include "game/core/Constants.h"
#include "game/core/ui/ScreenCover.h"

namespace game {

std::shared_ptr<engine::Rect> ModalBackdrop(const engine::GroupPtr& parent, engine::Scope& scope, float alpha) {
    auto dim = engine::Rect::create(parent, static_cast<float>(W), static_cast<float>(H), 700, 600);
    dim->setFillColor(engine::Color::rgb(0, 0, 0));
    dim->setAlpha(alpha);
    dim->setHitTestable(true);
    scope += dim->addTouchListener(TouchProtection);
    scope += dim->addTapListener(TapProtection);
    ScreenCovered();
    return dim;
}

}  // namespace game
