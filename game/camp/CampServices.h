#pragma once
// The camp's services as the interaction dispatcher reaches them, each by its own
// interface:
//
//   Shoppe::Open(merchant, uiGroup);                 // greeting, then "Raredav's Wares"
//   Quest::Open(emissary, uiGroup);                  // the Ruvevezur Uzediz board
//   MenU::StashOpen(stash, WorldTiles, uiGroup);     // the lid opens on the tiles
//   Enchant::Open(enchanter, uiGroup);
//   Quest::RaceMenu(racer, racer->Group);            // the race challenges
//   MenU::NewsOpen(uiGroup);
//
// A service that is not built yet answers through ServicesNotBuilt.cpp: it logs
// so and hands play back to the board ("Action"), so talking to its owner never
// leaves the camp stuck. A service that lands takes its declaration into its own
// header and its stand-in out of that file.
#include <functional>

#include "engine/display/Group.h"
#include "game/camp/CampObject.h"
#include "game/core/ui/FlagBoard.h"
#include "game/menu/MenuModule.h"

namespace game::Shoppe {
void Open(const CampObjectPtr& merchant, const FlagBoardPtr& uiGroup);
}

namespace game::Quest {
void Open(const CampObjectPtr& emissary, const FlagBoardPtr& uiGroup);
void RaceMenu(const CampObjectPtr& racer, const FlagBoardPtr& group);
}  // namespace game::Quest

namespace game::Enchant {
void Open(const CampObjectPtr& enchanter, const FlagBoardPtr& uiGroup);
}

namespace game {

// What the dispatcher calls: the services above, unless a test puts its own in.
struct CampServiceCalls {
    using ObjectOnBoard = std::function<void(const CampObjectPtr&, const FlagBoardPtr&)>;
    ObjectOnBoard ShopOpen = Shoppe::Open;
    ObjectOnBoard QuestOpen = Quest::Open;
    std::function<void(const CampObjectPtr&, const engine::GroupPtr&, const FlagBoardPtr&)> StashOpen =
        MenU::StashOpen;
    ObjectOnBoard EnchantOpen = Enchant::Open;
    ObjectOnBoard RaceMenu = Quest::RaceMenu;
    std::function<void(const FlagBoardPtr&)> NewsOpen = MenU::NewsOpen;
};

}  // namespace game
