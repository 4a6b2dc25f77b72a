/*
 * Ties each scene name to a factory, so registering builds no scene and each factory call makes a
 * new one.
 */
#include "game/scenes/fishing/FishingScenes.h"

#include "game/scenes/fishing/FishTutorialScene.h"
#include "game/scenes/fishing/ReelFishScene.h"

namespace game {

void RegisterFishingScenes(engine::SceneManager& scenes) {
    scenes.registerScene("reelfish", [] { return std::make_unique<ReelFishScene>(); });
    scenes.registerScene("fish", [] { return std::make_unique<FishTutorialScene>(); });
}

}  // namespace game
