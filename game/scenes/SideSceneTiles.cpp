/*
 * Turns a map's tile records into images in the layers they name and, in the same pass, finds
 * where the hero starts. The caller owns `start` and may pass it through several lists, so a point
 * found in one carries into the next.
 */
#include "game/scenes/SideSceneTiles.h"

#include <cmath>

#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"

namespace game {

void PlaceTiles(const std::vector<TileRecord>& list, const TileLayers& layers, TileWalk walk, StartPoint& start,
                HidePlayerStart hide) {
    const std::size_t n = list.size();
    // Counted from 1: 5 records give 3, 4 give 2, 1 gives 1.
    const auto middle = static_cast<std::size_t>(std::floor(n * 0.5 + 0.5));
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t i = walk == TileWalk::FirstToLast ? step : n - 1 - step;
        const TileRecord& rec = list[i];
        if (!rec.onTileSheet()) continue;
        const engine::Point at{static_cast<float>(rec.X), static_cast<float>(rec.Y)};
        engine::GroupPtr layer;
        switch (rec.Table.code()) {
            case MapLayer::Layer1: layer = layers.layer1; break;
            case MapLayer::Layer2: layer = layers.layer2; break;
            case MapLayer::Layer3: layer = layers.layer3; break;
            default: break;
        }
        const int frame = rec.frame();
        if (layer && frame > 0 && Tess1Sheet) {
            auto img = engine::SheetImage::create(layer, Tess1Sheet, frame);
            img->setPosition(at.x, at.y);
            img->setScale(static_cast<float>(rec.Xscale), static_cast<float>(rec.Yscale));
            img->setRotation(static_cast<float>(rec.Rotation));
            img->setName(rec.Name);
            if (rec.isPlayerStart() && hide == HidePlayerStart::Yes) img->setAlpha(0);
        }
        // Outside the drawing test, so a tile whose layer is null can still give the start. Among
        // several player starts the last one walked wins, which is the lowest index under
        // LastToFirst.
        if (rec.isPlayerStart()) start.point = at;
        else if (!start.point && i + 1 == middle) start.point = at;
    }
}

}  // namespace game
