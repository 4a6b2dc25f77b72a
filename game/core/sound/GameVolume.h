#pragma once

namespace game {

// The first-run value of the setting "Game Volume", in percent.
inline constexpr double kFirstRunGameVolume = 50;

// The setting "Game Volume" in percent. A key that is missing, or that does not
// read as a finite number, is taken as its first-run value and stored so, in
// memory: a lost key must not mute the game, nor hand a 0 to the next save.
double GameVolumePercent();

// ApplyGameVolume with the setting above.
void ApplyGameVolumeSetting();

}  // namespace game
