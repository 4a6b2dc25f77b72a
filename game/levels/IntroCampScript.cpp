/*
 * Builds a fixed set of camp props around the start point: an unseen wall, a fire and a depth
 * sensor in the world group, and an arch picture in the tile layer. Each group is checked on its
 * own, so one may be absent while the other is still dressed. Bodies are added only when physics
 * is given; the pictures appear either way.
 */
#include "game/levels/IntroCampScript.h"

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/sound/Music.h"
#include "game/levels/PropBodies.h"

namespace game {

void IntroCampScript::Initialize(const LevelArgs& args) {
    args_ = args;
    // Added to what plays: the cutscene's own theme goes on under the rain.
    if (WorldState.WorldMusic != "camp") {
        PlayMusic(2, "BGM/fire.wav");
        PlayMusic(3, "BGM/rain.mp3");
    }
    const float x = static_cast<float>(args.PstartX), y = static_cast<float>(args.PstartY);
    const engine::GroupPtr world = args.World;
    // A refused body is only logged: the prop stays in place without one.
    auto body = [&](const engine::DisplayObjectPtr& obj, engine::BodyDef def) {
        if (args_.physics && !args_.physics->addBody(obj, def)) engine::Log::line("intro camp: no body for " + obj->name());
    };

    if (world) {
        auto wall = engine::Rect::create(world, x, y - 150, 100, 50);
        wall->setName("arch wall");
        wall->setVisible(false);
        wall->setHitTestable(true);
        body(wall, staticBody());

        // When the animation set is not found the fire is left out, and the rest is still built.
        if (const SpriteSet* set = LoadAnim.find("fx_campfire")) {
            auto fire = makeSprite(world, *set);
            fire->setName("campfire");
            fire->setPosition(x, y + 20);
            fire->setSequence("Ready");
            fire->play();
            // The body is a strip 24 points wide, from 10 to 27 below the fire's origin, so its
            // upper part blocks nothing.
            body(fire, staticBody({edges(-12, 12, 10, 27)}));
        }

        auto depth = engine::Image::create(world, "GFX/back.png");
        depth->setName("depth sensor");
        depth->setPosition(x, y + 17);
        depth->setVisible(false);
        depth->setHitTestable(true);
        depthSensor_ = BackSensorPiece(depth);
        engine::BodyDef sensor = staticBody();
        // The owner has to be set before the body is added, since the definition carries it.
        sensor.owner = depthSensor_;
        if (args_.physics) {
            // A box of the image's own size, as a sensor.
            sensor.fixtures = {engine::FixtureDef::box(depth->width(), depth->height()).sensor()};
            body(depth, sensor);
        }
    }
    if (args.WorldTiles) {
        auto arch = engine::Image::create(args.WorldTiles, "GFX/entrance2.png");
        arch->setName("entrance arch");
        arch->setScale(1.75f, 1.25f);
        arch->setPosition(x - 1, y - 147);
    }
}

}  // namespace game
