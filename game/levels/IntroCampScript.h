#pragma once
// The camp as the opening cutscene dresses it for its rainy night: the fire, the
// arch and its wall, the depth sensor, and the rain over whatever already plays.
// The arch leads nowhere here.
//
//   auto intro = LevelScripts().make("intro");
//   intro->Initialize(args);   // args.World, the start point, back and tile layers
#include <memory>
#include <vector>

#include "game/floor/LevelInfo.h"
#include "game/floor/MapPiece.h"

namespace game {

class IntroCampScript : public LevelInfo {
public:
    void Initialize(const LevelArgs& args) override;
    void Update(const HeroFocusPtr& hero) override { hero_ = hero; }

    const MapPiecePtr& depthSensor() const { return depthSensor_; }

private:
    LevelArgs args_;
    HeroFocusPtr hero_;
    MapPiecePtr depthSensor_;
};

}  // namespace game
