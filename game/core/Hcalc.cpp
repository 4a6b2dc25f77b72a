/*
 * Computes vector lengths and the unit vectors derived from them.
 */
#include "game/core/Hcalc.h"

#include <cmath>

namespace game {

double HcalcOps::length(double x, double y) const { return std::sqrt(x * x + y * y); }

Point HcalcOps::normalize(double x, double y) const {
    double l = length(x, y);
    // Written as !(l > 0) to catch NaN too; (3, 4) gives (0.6, 0.8).
    if (!(l > 0) || !std::isfinite(l)) return {0, 0};
    return {x / l, y / l};
}

}  // namespace game
