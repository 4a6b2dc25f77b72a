#pragma once
#include "game/core/WorldState.h"

namespace game {

// Starts the theme of the dungeon kind being played, with the cave ambience
// under it, unless that theme is already the one playing (`WorldMusic` holds its
// tag), so the floors of one dungeon keep one theme across re-entries. Answers
// whether it started one. From floor 5 of the Dark no theme is named: whatever
// plays goes on.
bool MusicCheck(WorldStateRecord& world);

}  // namespace game
