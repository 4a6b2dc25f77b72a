/*
 * Draws a whole-number point from the square around a centre, one axis after the other.
 */
#include "game/combat/RandomPoints.h"

#include <cmath>

namespace game {

namespace {

double drawAxis(double c, double reach, engine::Random& rng) {
    // Rounding inward keeps both ends within reach: 10.5 with reach 2 gives 9..12.
    const auto lo = static_cast<long long>(std::ceil(c - reach));
    const auto hi = static_cast<long long>(std::floor(c + reach));
    return static_cast<double>(rng.random(lo, hi));
}

}  // namespace

Point drawPointWithin(Point centre, double reach, engine::Random& rng) {
    const double x = drawAxis(centre.x, reach, rng);
    const double y = drawAxis(centre.y, reach, rng);
    return {x, y};
}

}  // namespace game
