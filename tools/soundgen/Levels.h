#pragma once
// The loudness normaliser: brings a finished sound to its row of the level table.
//
//   soundgen::Buf b = recipe();
//   const auto r = soundgen::bringToLevel(b, *soundgen::levelFor(name), 0.5);
//   r.before, r.after;  // LUFS on the row's measure
#include "tools/soundgen/SoundLevels.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {

struct LevelResult {
    double before = 0, after = 0;  // LUFS on the row's measure
    double peakDb = 0;             // after
};

// Takes away any offset, sets the gain that puts the row's measure on its target and
// rides the peaks under the row's ceiling less `headroomDb` (room for an encoder's
// overshoot). Limiting costs a little loudness, so gain and limiter take turns until
// the target holds. A silent sound is left as it is.
LevelResult bringToLevel(Buf& b, const LevelRow& row, double headroomDb);

// Moves a levelled sound by `db` and rides its peaks under the ceiling again: for a
// last correction from what an encoder made of it.
void nudgeLevel(Buf& b, const LevelRow& row, double db, double headroomDb);

// Evens out a loop's loudest moments, as a mastering compressor does: wherever its
// K-weighted loudness (followed over some 50 ms) rises more than `aboveLu` over the
// loop's gated loudness, the excess is divided by `ratio`. A loop is worked round its seam.
void compressLoudMoments(Buf& b, double aboveLu, double ratio, bool loop);

// The row's measure of a sound.
double measuredLevel(const Buf& b, const LevelRow& row);

}  // namespace soundgen
