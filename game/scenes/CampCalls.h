#pragma once
// The way back to the camp from a side scene:
//
//   GoHome();                    // the world becomes the camp; its music starts again there
//   engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
namespace game {

// The league's way home (Quest::GoHome): the world is the camp again, its map
// loaded, and no music tag, so the camp's script starts the camp's music on
// arrival. The fishing scenes reach the same call through FishingCalls.h.
void GoHome();

}  // namespace game
