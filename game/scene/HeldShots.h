#pragma once
// Shots stand still while play is paused (a dialogue, a menu, the boss warning)
// and fly on afterwards with the velocity they had. A shot is any dynamic body
// made only of sensors in the world's layers: the monsters' and the bosses'
// shots, the hero's shots and hit boxes, drops being drawn in. Walking bodies
// (the hero, the monsters) collide and are not shots; their own code stops them.
//
//   heldShots.frame(PlayFrame::of(ui.mode, ui.Return, ChangeScene).action(), layers);   // every frame
#include <memory>
#include <vector>

#include "engine/physics/Body.h"
#include "game/floor/SceneLayers.h"

namespace game {

class HeldShots {
public:
    // Paused: every shot not yet held is stopped and its velocity kept. Playing:
    // every held shot still there gets its velocity back.
    void frame(bool playing, const SceneLayers& layers);
    std::size_t held() const { return held_.size(); }

private:
    struct Held {
        std::weak_ptr<engine::Body> body;
        engine::Point velocity;
        float spin = 0;
    };
    void holdIn(const engine::GroupPtr& layer);
    std::vector<Held> held_;
};

}  // namespace game
