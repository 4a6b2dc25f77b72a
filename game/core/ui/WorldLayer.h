#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "game/core/ui/HeroFocus.h"

namespace game {

// The camera-moved world group. lx, ly hold the hero's position at the last
// camera update.
class WorldLayer : public engine::Group {
public:
    static std::shared_ptr<WorldLayer> create(const engine::GroupPtr& parent = nullptr) {
        auto g = std::make_shared<WorldLayer>();
        if (parent) parent->insert(g);
        return g;
    }
    float lx = 0, ly = 0;

    // Moves the world by how far the hero went since the last update, so the hero
    // stays where the camera last put him.
    void snapTo(const HeroFocus& hero) {
        if (!hero.sprite) return;
        translate(lx - hero.sprite->x(), ly - hero.sprite->y());
        lx = hero.sprite->x();
        ly = hero.sprite->y();
    }
};

using WorldLayerPtr = std::shared_ptr<WorldLayer>;

}  // namespace game
