/*
 * Ties two scene names to factories, and each call of a factory builds a new scene object.
 */
#include "game/editor/EditorScenes.h"

#include "game/editor/EditorScene.h"
#include "game/editor/PlayTestScene.h"

namespace game {

void RegisterEditorScenes(engine::SceneManager& scenes) {
    scenes.registerScene("editor", [] { return std::make_unique<EditorScene>(); });
    scenes.registerScene("area51", [] { return std::make_unique<PlayTestScene>(); });
}

}  // namespace game
