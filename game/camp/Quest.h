#pragma once
// The Ruvevezur Uzediz league, reached as `Quest`: its emissary's board of hourly
// bounties and its shop paid in Adventure Points, Rerir I's race challenges, and
// the one way home from the side scenes.
//
//   Quest::Open(emissary, uiGroup);     // greeting, payouts, then the board
//   Quest::UpdatePoints();              // after a league purchase: "AP : <points>"
//   Quest::RaceMenu(rerir, rerir->Group);
//   Quest::GoHome();                    // a side scene's way back to the camp
//   engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
//
// The screens draw on the board they are given and raise the game scene's
// requests on it (BuyShopItem, StartRace, reset); they need the engine handed to
// InitiateCampServices (ServiceScreen.h).
#include "game/floor/CampObject.h"
#include "game/core/ui/FlagBoard.h"

namespace game::Quest {

void Open(const CampObjectPtr& emissary, const FlagBoardPtr& uiGroup);
// The shop page; opened from the board's Shop tile.
void LoadShop();
// The shop page's points label shows the points held now; nothing when the page is gone.
void UpdatePoints();
void RaceMenu(const CampObjectPtr& racer, const FlagBoardPtr& group);
// The current world set to the camp: no tower, bounty or Dark, their floors at 0,
// the camp's map, no music tag. The item world's fields are left as they are:
// the side scenes start from the camp, where they are already clear.
void GoHome();

}  // namespace game::Quest
