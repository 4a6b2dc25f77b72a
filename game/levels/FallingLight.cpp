/*
 * Moves and ages the specks already falling, then counts the frame and perhaps adds one. A new
 * speck therefore first moves on the next call. Falling goes on when counting is off.
 */
#include "game/levels/FallingLight.h"

#include <algorithm>

#include "game/core/Constants.h"

namespace game {

void FallingLight::frame(engine::Random& r, const engine::GroupPtr& ui, bool counting) {
    std::erase_if(specks_, [&](Speck& s) {
        if (!s.view || s.view->removed() || s.life >= s.maxlife) {
            if (s.view) s.view->removeSelf();
            return true;
        }
        // A speed roll of 20 gives 5, which sinks 0.75 points a frame.
        s.view->setPosition(s.view->x() + static_cast<float>(r.random(-1, 1)), s.view->y() + s.speed * kSinkPerSpeed);
        // 800 steps take off only about 0.8, so age ends a speck before fading does.
        s.view->setAlpha(std::max(0.f, s.view->alpha() - kFadePerFrame));
        s.life += 1;
        return false;
    });
    if (!counting || !ui || ++counter_ < kEveryFrames) return;
    counter_ = 0;
    Speck s;
    s.view = engine::Rect::create(ui, static_cast<float>(W + static_cast<double>(r.random(-300, 300))),
                                  static_cast<float>(H - 200), 3, 3);
    s.view->setFillColor({1, 1, 1, 1});
    s.speed = static_cast<float>(r.random(5, 20)) * 0.25f;
    specks_.push_back(std::move(s));
}

void FallingLight::clear() {
    for (Speck& s : specks_)
        if (s.view) s.view->removeSelf();
    specks_.clear();
}

}  // namespace game
