#pragma once

namespace game {

// The setting "Game Volume" in percent, 0 to 100. A key that is missing, or that
// does not read as a finite number, is taken as its first-run value and stored so
// (a lost key must not mute the game, nor hand a 0 to the next save); a number
// outside 0 to 100 is clamped. Each mend is logged.
double GameVolumePercent();

// The master volume, channels 1 to 4 and every channel's maximum from the setting
// above: the start's volume step, and the game scene's at every entry.
void ApplyVolumeSetting();

}  // namespace game
