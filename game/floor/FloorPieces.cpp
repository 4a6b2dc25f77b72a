#include "game/floor/FloorPieces.h"

namespace game {

MapPiecePtr FloorPieces::add(PieceKind kind, const engine::DisplayObjectPtr& obj) {
    auto p = std::make_shared<MapPiece>();
    p->kind = kind;
    p->object = obj;
    pieces_.push_back(p);
    if (obj) byObject_[obj.get()] = p.get();
    return p;
}

MapPiece* FloorPieces::of(const engine::DisplayObject& obj) const {
    auto it = byObject_.find(&obj);
    if (it == byObject_.end()) return nullptr;
    // An address can be taken again by a new object once the old one is freed.
    auto live = it->second->object.lock();
    return live.get() == &obj ? it->second : nullptr;
}

void FloorPieces::reserve(std::size_t n) {
    pieces_.reserve(n);
    byObject_.reserve(n);
}

void FloorPieces::clear() {
    byObject_.clear();
    pieces_.clear();
}

}  // namespace game
