#pragma once
// Where the weapon and the shield sit on the hero for his facing and walk frame,
// and which of the three is drawn over which.
//
//   PlaceWornPieces(hero, ticking);   // every frame, after the camera
#include "game/floor/GameplayState.h"

namespace game {

// The weapon (unless the hero attacks: the attack places it) and the shield, by
// the hero's sequence and frame; a sequence other than the four walks leaves them.
void PlaceWornPieces(HeroRig& hero, bool hpAboveZero = true);

}  // namespace game
