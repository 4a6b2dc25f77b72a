#include "game/camp/BountyClock.h"

#include <algorithm>
#include <cmath>

namespace game {

bool BountyRefreshDue(double adventureTime, double now) {
    return now - adventureTime >= kBountyRefreshSeconds || adventureTime > now;
}

long long RefreshMinutesLeft(double adventureTime, double now) {
    // A last refresh in the future is due at once; 60 keeps its label (and the
    // cast) in bounds until the page has refreshed.
    const double secondsLeft = std::min(adventureTime + kBountyRefreshSeconds - now, kBountyRefreshSeconds);
    return std::max(1LL, static_cast<long long>(std::floor(secondsLeft / 60 + 0.5)));
}

std::string RefreshLabel(double adventureTime, double now) {
    return "Update:  " + std::to_string(RefreshMinutesLeft(adventureTime, now)) + " min";
}

}  // namespace game
