/*
 * Decides where on the floor something may be placed, by looking up a piece's own mark and by
 * comparing exact coordinates across the scene's layers.
 */
#include "game/floor/SpawnCells.h"

namespace game {
namespace {

// Exact float comparison: an object half a point off the cell does not count as standing there.
bool standsAt(const engine::DisplayObject& o, float x, float y) { return o.x() == x && o.y() == y; }

bool anyAt(const engine::GroupPtr& layer, float x, float y) {
    if (!layer) return false;
    for (const auto& o : layer->children())
        if (standsAt(*o, x, y)) return true;
    return false;
}

}  // namespace

bool IsSpawnCell(const FloorPieces& pieces, const engine::DisplayObject& obj) {
    const MapPiece* p = pieces.of(obj);
    return p && p->spawn == true;
}

bool SpawnBlocked(const SceneLayers& layers, const FloorPieces& pieces, float x, float y) {
    if (anyAt(layers.WorldMiddle, x, y) || anyAt(layers.WorldFront, x, y)) return true;
    if (!layers.WorldTiles) return false;
    for (const auto& o : layers.WorldTiles->children()) {
        if (!standsAt(*o, x, y)) continue;
        // A tile without a blocking record does not end the search, as another may lie at the same
        // point.
        const MapPiece* p = pieces.of(*o);
        if (p && p->blocksSpawning()) return true;
    }
    return false;
}

}  // namespace game
