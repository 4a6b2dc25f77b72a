#pragma once

namespace game {

// Half the logical screen: (W, H) is the centre every placement is measured from.
inline constexpr double W = 240;
inline constexpr double H = 160;

// Lengths in seconds.
inline constexpr double DAY = 86400;
inline constexpr double HOUR = 3600;
inline constexpr double MIN = 60;

}  // namespace game
