/*
 * Binds scene names to factories, so a scene object is made only when its factory is called. The
 * editor and fishing scenes are added by their own functions, into the same manager.
 */
#include "game/startup/GameScenes.h"

#include "game/editor/EditorScenes.h"
#include "game/scene/GameScene.h"
#include "game/scenes/LogoScene.h"
#include "game/scenes/OpeningScene.h"
#include "game/scenes/RaceScene.h"
#include "game/scenes/fishing/FishingScenes.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene("game", [] { return std::make_unique<GameScene>(); });
    scenes.registerScene("intro", [] { return std::make_unique<LogoScene>(); });
    scenes.registerScene("intro2", [] { return std::make_unique<OpeningScene>(); });
    scenes.registerScene("run", [] { return std::make_unique<RaceScene>(); });
    RegisterEditorScenes(scenes);
    RegisterFishingScenes(scenes);
}

}  // namespace game
