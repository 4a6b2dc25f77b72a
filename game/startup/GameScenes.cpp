#include "game/startup/GameScenes.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/scene/GameScene.h"
#include "game/scenes/LogoScene.h"
#include "game/scenes/RaceScene.h"

namespace game {
namespace {

// Stands in for the opening cutscene: hands over to the game at once, saying so.
class OpeningPassThrough : public engine::Scene {
public:
    void create() override {
        engine::Log::line("intro2: no opening yet; going on to the game");
        engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
    }
};

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene("game", [] { return std::make_unique<GameScene>(); });
    scenes.registerScene("intro", [] { return std::make_unique<LogoScene>(); });
    scenes.registerScene("intro2", [] { return std::make_unique<OpeningPassThrough>(); });
    scenes.registerScene("run", [] { return std::make_unique<RaceScene>(); });
}

}  // namespace game
