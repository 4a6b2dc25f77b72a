#pragma once
// What the side scenes ask of the camp's services, in one place:
//
//   RaceRewardDialogue(ui, 3);   // Rerir I hands over the reward of challenge 3
//   GoHome();                    // the world becomes the camp; its music starts again there
//   engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
#include "game/core/ui/FlagBoard.h"

namespace game {

// Rerir I's reward dialogue for challenge `code` (1 to 5), queued on `group`.
// The camp's numbered dialogues are not in this build yet: until they are, this
// only logs that the lines are missing (the reward itself is paid by the race).
void RaceRewardDialogue(const FlagBoardPtr& group, int code);

// The way back from a side scene: the current world set to the camp (its map
// loaded, every kind flag and floor counter cleared) and the music tag cleared,
// so the camp's script starts the camp's music on arrival.
void GoHome();

}  // namespace game
