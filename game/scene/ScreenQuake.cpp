// The screen quake: while the board's QuakeOn stays true the world shakes, one
// shake after the other. A shake moves the world by up to QuakeStrength points on
// each axis in 10 ms, moves it back in 10 ms to where the camera last stood, and
// puts the camera on the hero again.
#include "engine/app/Engine.h"
#include "game/scene/GameScene.h"

namespace game {

void GameScene::Quake() {
    quaking_ = true;
    auto& rnd = engine().random();
    const int s = static_cast<int>(floor_.state().QuakeStrength);
    auto world = floor_.layers().World;
    engine::TransitionParams out;
    out.time = 10;
    out.x = world->x() + static_cast<float>(rnd.random(-s, s));
    out.y = world->y() + static_cast<float>(rnd.random(-s, s));
    out.onComplete = [this, world] {
        engine::TransitionParams back;
        back.time = 10;
        back.x = floor_.layers().uiGroup->WorldX;
        back.y = floor_.layers().uiGroup->WorldY;
        back.onComplete = [this] {
            quaking_ = false;
            snapCamera();
        };
        scope() += engine().transitions().to(world, back);
    };
    scope() += engine().transitions().to(world, out);
}

}  // namespace game
