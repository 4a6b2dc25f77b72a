#pragma once
// The tiles of a map as the race and the opening cutscene draw them: each record of
// the tile sheet an image of its frame, at its place, scale and turn, in the layer
// its `Table` names; and the start the lists give.
//
//   TileLayers layers{tiles, middle, front};
//   StartPoint start;
//   PlaceTiles(map.Layer1, layers, TileWalk::LastToFirst, start, HidePlayerStart::Yes);
//   if (start.point) hero->setPosition(start.point->x, start.point->y - 17);
//
// A record with `PlayerStart` is the start whatever came before; without one, the
// middle record of the first list whose middle record is a tile of the sheet
// (position n / 2 counted from 1, halves up). Records of any other sheet, or of a
// frame the sheet lacks, draw nothing and count for nothing.
#include <optional>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Transform.h"
#include "game/map/MapFile.h"

namespace game {

struct TileLayers {
    engine::GroupPtr layer1, layer2, layer3;
};

enum class TileWalk { LastToFirst, FirstToLast };
enum class HidePlayerStart { No, Yes };

struct StartPoint {
    std::optional<engine::Point> point;
};

void PlaceTiles(const std::vector<TileRecord>& list, const TileLayers& layers, TileWalk walk, StartPoint& start,
                HidePlayerStart hide);

// The hero stands this far above the start tile's centre.
inline constexpr float kHeroAboveStart = 17;

}  // namespace game
