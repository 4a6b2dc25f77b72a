/*
 * Walks the three tile layers once, keeping the first usable middle tile as a fallback that a
 * marked tile replaces, even one met later.
 */
#include "game/editor/PlayTestStart.h"

namespace game {

std::optional<engine::Point> PlayTestStart(const MapFile& map) {
    std::optional<engine::Point> start;
    for (const std::vector<TileRecord>* list : {&map.Layer1, &map.Layer2, &map.Layer3}) {
        const std::size_t n = list->size();
        // Five records give middle 3, so index 2; four give middle 2, so index 1.
        const std::size_t middle = (n + 1) / 2;  // n/2 rounded up, counted from 1
        for (std::size_t i = 0; i < n; ++i) {
            const TileRecord& t = (*list)[i];
            if (!t.onTileSheet()) continue;  // not built, so never a start
            const engine::Point at{static_cast<float>(t.X), static_cast<float>(t.Y)};
            if (t.isPlayerStart()) {
                start = at;
            } else if (!start && i + 1 == middle) {
                start = at;
            }
        }
    }
    return start;
}

}  // namespace game
