#pragma once
// The bounty board's hourly refresh, on the device clock. `AdventureTime` holds
// the clock's seconds at the last refresh (0 in a new save). The refresh is lazy:
// it happens when the Bounties page opens an hour or more after the last one.
//
//   if (BountyRefreshDue(PlayerData.AdventureTime, now)) ...     // now: epoch seconds
//   label->setText(RefreshLabel(PlayerData.AdventureTime, now));  // "Update:  17 min"
#include <string>

namespace game {

inline constexpr double kBountyRefreshSeconds = 3600;

// An hour or more since the last refresh. A last refresh in the future (the
// device clock was set back) is due too, or the board would stand still for as
// long as the clock had been ahead.
bool BountyRefreshDue(double adventureTime, double now);

// The minutes until the next refresh: the seconds left over 60, rounded to the
// nearest whole number with halves up; never below 1, nor above 60.
long long RefreshMinutesLeft(double adventureTime, double now);

// "Update:  <minutes> min" (two blanks after the colon).
std::string RefreshLabel(double adventureTime, double now);

}  // namespace game
