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
// Each service's header declares its own entry; this one gathers them for the
// dispatcher, which a test can hand recorders instead.
#include <functional>

#include "engine/display/Group.h"
#include "game/floor/CampObject.h"
#include "game/camp/Enchant.h"
#include "game/camp/Quest.h"
#include "game/camp/Shoppe.h"
#include "game/core/ui/FlagBoard.h"
#include "game/menu/MenuModule.h"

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
    // What the game scene's camp prompts call back once they have acted.
    std::function<void()> UpdatePoints = Quest::UpdatePoints;
    std::function<void(const ItemPtr&)> EnchantGo = Enchant::EnchantGo;
    std::function<void()> StatMenu = Enchant::StatMenu;
};

}  // namespace game
