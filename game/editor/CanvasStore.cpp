/*
 * Keeps canvas items in hash buckets keyed by position, with a running count beside them. add
 * notes the bucket on the item, and remove looks there rather than at the position, so an item
 * that has moved can still be taken out. After a move into another bucket, refile must run before
 * in or itemAt can find the item there.
 */
#include "game/editor/CanvasStore.h"

#include <algorithm>

namespace game {

void CanvasStore::add(const CanvasItemPtr& item) {
    item->bucket = keyOf(item->position());
    buckets_[item->bucket].push_back(item);
    ++size_;
}

void CanvasStore::remove(const CanvasItem& item) {
    auto b = buckets_.find(item.bucket);
    if (b == buckets_.end()) return;
    auto& list = b->second;
    auto it = std::find_if(list.begin(), list.end(), [&](const CanvasItemPtr& p) { return p.get() == &item; });
    if (it == list.end()) return;
    // The order within a bucket means nothing: drawing order is the item's own.
    std::swap(*it, list.back());
    list.pop_back();
    --size_;
    if (list.empty()) buckets_.erase(b);
}

bool CanvasStore::refile(const CanvasItemPtr& item) {
    if (keyOf(item->position()) == item->bucket) return false;
    const CanvasItemPtr keep = item;  // the caller's pointer may be the one in the list
    remove(*keep);
    add(keep);
    return true;
}

void CanvasStore::clear() {
    buckets_.clear();
    size_ = 0;
}

CanvasStore::Buckets CanvasStore::takeAll() {
    // A moved-from map has no promised contents, so clear() makes it empty and resets the count.
    Buckets all = std::move(buckets_);
    clear();
    return all;
}

const std::vector<CanvasItemPtr>& CanvasStore::in(int bx, int by) const {
    // One shared empty list lets a missing bucket return a reference too.
    static const std::vector<CanvasItemPtr> none;
    auto it = buckets_.find(key(bx, by));
    return it == buckets_.end() ? none : it->second;
}

CanvasItemPtr CanvasStore::itemAt(engine::Point at, CanvasItem::Kind kind) const {
    for (const auto& item : in(bucketOf(at.x), bucketOf(at.y))) {
        const engine::Point p = item->position();
        if (item->kind == kind && p.x == at.x && p.y == at.y) return item;
    }
    return nullptr;
}

}  // namespace game
