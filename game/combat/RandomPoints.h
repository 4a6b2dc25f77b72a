#pragma once
// Landing points drawn around a place: whole numbers, each axis drawn on its own
// (x first), every whole number within reach equally likely.
//
//   game::Point p = game::drawPointWithin({hero.x, hero.y}, 30, rng);  // two draws
#include "engine/core/Random.h"
#include "game/core/Hcalc.h"

namespace game {

// x in ceil(cx - reach)..floor(cx + reach), then y likewise.
Point drawPointWithin(Point centre, double reach, engine::Random& rng);

}  // namespace game
