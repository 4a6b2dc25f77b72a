#pragma once
// The editor's largest kind of map for the benchmarks: a grid of `side` columns
// whose first layer has a tile on every cell, painted as the editor paints them
// (512 gives 262,144 tiles, about 40 MB of JSON).
//
//   const game::MapFile m = bench::fullFirstLayer(512);   // named "map_bench_512"
#include <string>

#include "game/map/MapFile.h"
#include "game/map/MapLattice.h"
#include "game/map/MapPainting.h"

namespace bench {

inline game::MapFile fullFirstLayer(int side) {
    game::MapFile m = game::newMap("map_bench_" + std::to_string(side));
    m.Settings.Width = side;
    m.Settings.Height = side + 1;
    const game::MapLattice grid{side, side + 1};
    int n = 0;
    for (int r = 1; r <= grid.rows(); ++r)
        for (int c = 1; c <= grid.columns(); ++c, ++n)
            m.Layer1.push_back(game::paintedTile(1 + n % game::kTileFrames, grid.cellX(c), grid.cellY(r),
                                                 game::MapLayer::Layer1, 1, "tile_" + std::to_string(n + 1)));
    return m;
}

}  // namespace bench
