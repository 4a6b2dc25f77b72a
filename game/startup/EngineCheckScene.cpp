/*
 * Registers a self-contained scene that draws a gradient background, a circle, an outlined rounded
 * rectangle, a line of text and an image, all as children of the scene's view.
 */
#include "game/startup/EngineCheckScene.h"

#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"

namespace game {
namespace {

class EngineCheckScene : public engine::Scene {
public:
    void create() override {
        using namespace engine;
        // Positions are centres: 480 by 320 around (240, 160) spans 0 to 480 across and 0 to 320
        // down.
        auto bg = Rect::create(view, 240, 160, 480, 320);
        bg->setFillGradient({Color::bytes(20, 24, 48), Color::bytes(60, 30, 70)});
        auto c = Circle::create(view, 120, 160, 40);
        c->setFillColor(Color::bytes(230, 180, 60));
        auto rr = RoundedRect::create(view, 360, 160, 120, 70, 10);
        rr->setFillColor(Color::bytes(40, 140, 90));
        rr->setStrokeColor(Color::rgb(1, 1, 1));
        rr->setStrokeWidth(2);
        TextOptions t;
        t.text = "Dungeon Camp";
        t.font = "minecraft";
        t.size = 20;
        Text::create(view, t, 240, 60);
        Image::create(view, "GFX/om2.png", 64, 64)->setPosition(240, 250);
        // Drawn past the right edge: shows in the letterbox bar on wide windows.
        Rect::create(view, 500, 160, 30, 30)->setFillColor(Color::bytes(200, 60, 60));
    }
};

}  // namespace

void registerEngineCheckScene(engine::SceneManager& scenes) {
    // The scene is built only when the manager calls this factory, so registering it draws
    // nothing.
    scenes.registerScene("enginecheck", [] { return std::make_unique<EngineCheckScene>(); });
}

}  // namespace game
