#pragma once
// Where the play-test puts the hero on a map:
//
//   std::optional<engine::Point> start = PlayTestStart(map);
//   // nothing: the map has no tile to start on (the scene then takes its last wall)
//
// A tile marked PlayerStart wins on any layer (the last one met, Layer1 first);
// without one, the middle tile of the first tile list whose middle record is a
// tile of the tile sheet, in the order Layer1, Layer2, Layer3.
#include <optional>

#include "engine/display/Transform.h"
#include "game/map/MapFile.h"

namespace game {

std::optional<engine::Point> PlayTestStart(const MapFile& map);

}  // namespace game
