#pragma once
#include <memory>

#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"

namespace game {

// The hero as the d-pad and the camera see it: the worn look's sprite (with a
// dynamic body) and the two poses that hold the walk.
struct HeroFocus {
    std::shared_ptr<engine::Sprite> sprite;
    bool Attacking = false;
    bool Blocking = false;

    std::shared_ptr<engine::Body> body() const {
        return sprite ? engine::Body::of(*sprite) : nullptr;
    }
};

using HeroFocusPtr = std::shared_ptr<HeroFocus>;

}  // namespace game
