/*
 * Passes the call on to Quest::GoHome, sparing callers the quest header.
 */
#include "game/scenes/CampCalls.h"

#include "game/camp/Quest.h"

namespace game {

void GoHome() { Quest::GoHome(); }

}  // namespace game
