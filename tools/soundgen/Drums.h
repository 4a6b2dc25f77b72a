#pragma once
// Drum kits: every theme builds its own from these parameters, so no two songs share
// a kick or a snare.
//
//   soundgen::Kit kit;            // a plain rock kit
//   kit.kickFrom = 120; kit.snareTone = 240; kit.room = 0.3;
//   soundgen::Buf k = soundgen::drumHit(kit, soundgen::Drum::Kick);
#include <cstdint>

#include "tools/soundgen/Synth.h"

namespace soundgen {

enum class Drum {
    Kick, Snare, Hat, OpenHat, Clap, Rim, Shaker, TomHigh, TomLow, Crash, Timpani, Doum, Tek, Woodblock, Snap, Boom,
};

struct Kit {
    double kickFrom = 150, kickTo = 48, kickDecay = 0.1, kickClick = 0.3, kickDrive = 1;
    double snareTone = 190, snareNoiseHz = 2500, snareDecay = 0.06, snareBody = 0.6;
    double hatHz = 7500, hatDecay = 0.015, openDecay = 0.14;
    double clapHz = 1400;
    double tomHigh = 150, tomLow = 95, tomDecay = 0.14;
    double timpani = 73, timpaniDecay = 0.6;
    double crashDecay = 0.9;
    double woodHz = 900;
    double doumHz = 85, tekHz = 520;
    double boomHz = 42;
    std::uint64_t seed = 900;
};

Buf drumHit(const Kit& kit, Drum d);

}  // namespace soundgen
