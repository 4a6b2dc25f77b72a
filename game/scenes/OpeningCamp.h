#pragma once
// The camp map as the opening cutscene builds it: a reduced builder with no
// monsters, no loot and no doors that lead anywhere. Tiles go to the layer their
// `Table` names (lists walked first to last); markers become invisible,
// hit-testable images with static bodies in the tile layer, each with its piece:
//
//   marker                                   piece
//   "GFX/front.png", loot "grass" (only so)  a tuft of grass, paused on its first frame
//   "GFX/front.png", any other loot          nothing
//   "GFX/front.png", no loot, no Map         a wall
//   "GFX/front.png", no loot, a Map          a door: a wall that carries its target
//   "GFX/front2.png", "GFX/front3.png"       a wall
//   "GFX/back.png"                           a sensor with Ploc "Back"
//   anything else                            nothing
//
//   OpeningCamp camp(layers, pieces, physics);
//   camp.build(map);
//   std::optional<engine::Point> landing = camp.start().point;
#include "engine/physics/PhysicsWorld.h"
#include "game/floor/FloorPieces.h"
#include "game/map/MapFile.h"
#include "game/scenes/SideSceneTiles.h"

namespace game {

class OpeningCamp {
public:
    OpeningCamp(const TileLayers& layers, FloorPieces& pieces, engine::PhysicsWorld& physics);

    void build(const MapFile& map);
    const StartPoint& start() const { return start_; }

private:
    MapPiecePtr marker(PieceKind kind, const PhysicsRecord& rec, const engine::DisplayObjectPtr& obj, bool sensor);
    MapPiecePtr hiddenMarker(PieceKind kind, const PhysicsRecord& rec, bool sensor = false);
    void wallOrDoor(const PhysicsRecord& rec);
    void grass(const PhysicsRecord& rec);

    TileLayers layers_;
    FloorPieces& pieces_;
    engine::PhysicsWorld& physics_;
    StartPoint start_;
};

}  // namespace game
