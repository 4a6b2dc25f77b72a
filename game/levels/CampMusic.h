#pragma once
// The camp's ambience and theme at its entry:
//
//   StartCampMusic(propertyBag, WorldState);   // fire on 1, forest on 2, maybe the theme on 3
//
// Nothing restarts while the tag says the camp's own theme already plays. The
// fire and the forest always come back; the theme joins only once the opening
// has been seen and the tutorial played, and only then is the tag set, so the
// tutorial's camp stays quiet but for the fire and the forest.
#include "game/core/PropertyBag.h"
#include "game/core/WorldState.h"

namespace game {

constexpr const char* kCampMusicTag = "camp";

void StartCampMusic(PropertyBag& settings, WorldStateRecord& world);

}  // namespace game
