#include "game/startup/GameScenes.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/editor/EditorScenes.h"
#include "game/scene/GameScene.h"
#include "game/scenes/fishing/FishingScenes.h"

namespace game {
namespace {

// Stands in for the logo splash and the opening cutscene: hands over to the
// game at once, saying so.
class IntroPassThrough : public engine::Scene {
public:
    void create() override {
        engine::Log::line("intro: no logo or opening yet; going on to the game");
        engine().scenes().gotoScene("game");
    }
};

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene("game", [] { return std::make_unique<GameScene>(); });
    scenes.registerScene("intro", [] { return std::make_unique<IntroPassThrough>(); });
    RegisterEditorScenes(scenes);
    RegisterFishingScenes(scenes);
}

}  // namespace game
