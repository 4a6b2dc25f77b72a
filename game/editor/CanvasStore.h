#pragma once
// The items of one canvas layer, kept as data by where they lie: square buckets
// of four lattice cells, so the canvas finds what the screen shows without
// looking at the rest of a quarter-million-tile map.
//
//   CanvasStore tiles;
//   tiles.add(item);                                   // filed at item->position()
//   for (const auto& i : tiles.in(CanvasStore::bucketOf(x), CanvasStore::bucketOf(y))) ...
//   tiles.refile(item);                                // after it moved
//   tiles.remove(*item);
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/editor/CanvasItem.h"

namespace game {

class CanvasStore {
public:
    static constexpr float kBucket = 4 * 31;

    static int bucketOf(float v) { return static_cast<int>(std::floor(v / kBucket)); }
    static std::int64_t key(int bx, int by) {
        return (static_cast<std::int64_t>(bx) << 32) ^ static_cast<std::uint32_t>(by);
    }
    static std::int64_t keyOf(engine::Point p) { return key(bucketOf(p.x), bucketOf(p.y)); }

    void add(const CanvasItemPtr& item);
    void remove(const CanvasItem& item);
    // Files the item again where it lies now; answers whether its bucket changed.
    bool refile(const CanvasItemPtr& item);
    void clear();
    using Buckets = std::unordered_map<std::int64_t, std::vector<CanvasItemPtr>>;
    static constexpr std::size_t kCellsPerBucket = 16;
    // Empties the store at once, handing its items over (to be let go of later).
    Buckets takeAll();
    std::size_t size() const { return size_; }

    // The items filed in one bucket (none: an empty list).
    const std::vector<CanvasItemPtr>& in(int bx, int by) const;
    // An item of `kind` whose place is exactly `at`, if one is filed there.
    CanvasItemPtr itemAt(engine::Point at, CanvasItem::Kind kind) const;
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [k, list] : buckets_)
            for (const auto& item : list) f(item);
    }

private:
    Buckets buckets_;
    std::size_t size_ = 0;
};

}  // namespace game
