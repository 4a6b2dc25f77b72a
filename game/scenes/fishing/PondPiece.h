#pragma once
// What the bait can meet in the pond, as its contact handler sees it through
// the other body's owner:
//
//   scope += bait->addCollisionListener([this](const engine::CollisionEvent& e) {
//       if (auto piece = e.otherOwner<PondPiece>()) touched(*piece);
//   });
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/physics/BodyOwner.h"
#include "game/scenes/fishing/PoolRoll.h"

namespace game {

enum class PieceType {
    Water,  // the water line: the bait splashes and sinks
    Fish,   // a pool fish: hooked
    Item,   // a pool item on the floor: hooked
    Win,    // the hero's catch circle: landed
};

struct PondPiece : engine::BodyOwner {
    explicit PondPiece(PieceType t) : Type(t) {}
    PieceType Type;
};

// One object of a round's pool: a fish sprite or an item image with its body.
struct PoolObject : PondPiece {
    explicit PoolObject(const PoolEntry& e)
        : PondPiece(e.Type == PoolKind::Fish ? PieceType::Fish : PieceType::Item),
          ItemName(e.ItemName),
          Difficulty(e.Difficulty) {}

    std::string ItemName;
    int Difficulty;
    std::shared_ptr<engine::DisplayObject> view;
    FishSwim swim;  // fish only
    bool hasBody = false;
};
using PoolObjectPtr = std::shared_ptr<PoolObject>;

}  // namespace game
