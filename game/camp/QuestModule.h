#pragma once
// The league module's state, one for the whole run: the board and emissary of the
// last opening, the three layers of the open screen, which screen shows, and the
// per-frame waits on the dialogue box. Quest.h is what the rest of the game
// calls; this is for the module's own files and its tests.
#include <memory>
#include <optional>

#include "engine/core/Subscription.h"
#include "game/floor/CampObject.h"
#include "game/camp/ServiceScreen.h"
#include "game/core/PlayerRecord.h"
#include "game/floor/GameBoard.h"

namespace game {

// 1 while the board shows, 2 while a page (the Bounties or the shop) shows.
enum class LeagueDepth { Board = 1, Page = 2 };

struct LeagueModule {
    std::weak_ptr<FlagBoard> board;
    std::weak_ptr<CampObject> emissary;
    ServiceScreen screen;
    LeagueDepth ScreenDepth = LeagueDepth::Board;
    std::shared_ptr<engine::Text> PointsLabel;
    engine::Subscription payBounties, endListener, raceGreeting;
    // A card tapped while the board's lines still type: its prompt waits for them.
    engine::Subscription infoAfterTalk;

    // The game scene's board, for the requests only it answers; nullptr (logged
    // once per request) for a plain group.
    GameBoardPtr gameBoard(const char* request) const;
    void Clear();
};

LeagueModule& League();

namespace Quest {
// The board's own steps, named as the league calls them.
void QuestUpdate();
void LoadQuests();
void QuestInfo(const BountyPtr& bounty);
void Close();
void MenuClose();
void OpenRaceMenu();
void CloseRuzad();
}  // namespace Quest

// The race map of a challenge card: "Challenge 3" -> "map_run_3.json"; nothing
// for any other name.
std::optional<std::string> RaceMapFor(const std::string& challenge);

}  // namespace game
