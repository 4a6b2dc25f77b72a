#pragma once
// The way back to the camp from a side scene:
//
//   GoHome();                    // the world becomes the camp; its music starts again there
//   engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
namespace game {

// The current world set to the camp (its map loaded, every kind flag and floor
// counter cleared) and the music tag cleared, so the camp's script starts the
// camp's music on arrival. Stands in for the bounty board's own way home until the
// board is in the build.
void GoHome();

}  // namespace game
