// Stand-ins for the camp services that are not built yet. Each one says so in the
// log and gives play back to the board, as the service's screen does when it
// closes, so that asking for it never leaves the camp paused.
#include <string>

#include "engine/core/Log.h"
#include "game/camp/CampServices.h"

namespace game {
namespace {

void notBuilt(const std::string& service, const FlagBoardPtr& board) {
    engine::Log::line(service + ": not built yet, nothing opened");
    if (board) board->mode = "Action";
}

}  // namespace

void Shoppe::Open(const CampObjectPtr&, const FlagBoardPtr& uiGroup) { notBuilt("Shoppe.Open", uiGroup); }
void Quest::Open(const CampObjectPtr&, const FlagBoardPtr& uiGroup) { notBuilt("Quest.Open", uiGroup); }
void Quest::RaceMenu(const CampObjectPtr&, const FlagBoardPtr& group) { notBuilt("Quest.RaceMenu", group); }
void Enchant::Open(const CampObjectPtr&, const FlagBoardPtr& uiGroup) { notBuilt("Enchant.Open", uiGroup); }

}  // namespace game
