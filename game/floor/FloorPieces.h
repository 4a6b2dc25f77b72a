#pragma once
// The pieces of one built floor, owned here for the scene's lifetime, and found
// again from their display objects:
//
//   MapPiecePtr p = pieces.add(PieceKind::Wall, image);
//   if (const MapPiece* q = pieces.of(*obj); q && q->blocksSpawning()) ...
#include <unordered_map>
#include <vector>

#include "game/floor/MapPiece.h"

namespace game {

class FloorPieces {
public:
    // A new piece for `obj`.
    MapPiecePtr add(PieceKind kind, const engine::DisplayObjectPtr& obj);
    // The piece of a display object, or nullptr when it has none (a monster, a
    // camp character) or its object has gone.
    MapPiece* of(const engine::DisplayObject& obj) const;
    const std::vector<MapPiecePtr>& all() const { return pieces_; }
    // Room for n pieces in all: a floor's thousands are added without regrowing.
    void reserve(std::size_t n);
    void clear();

private:
    std::vector<MapPiecePtr> pieces_;
    std::unordered_map<const engine::DisplayObject*, MapPiece*> byObject_;
};

}  // namespace game
