/*
 * Synthesises single drum hits from a kit's settings. Each hit is built from short layers, mostly
 * a falling sine for the body and filtered noise for the stroke, mixed into one buffer that is
 * returned to the caller. Nothing is kept between calls: the kit and the drum alone settle the
 * pitches, lengths and seeds.
 */
#include "tools/soundgen/Drums.h"

#include <cmath>

namespace soundgen {
namespace {

// The envelope shapes the noise before the filter runs, so the filter also works on the attack and
// the tail.
Buf bandNoise(double dur, Fn amp, Filter f, Fn hz, double q, std::uint64_t seed) {
    Buf b = noise(dur, std::move(amp), seed);
    filter(b, f, std::move(hz), q);
    return b;
}

// A drum head: a sine falling from its struck pitch to its resting one.
Buf head(double from, double to, double drop, double decay, std::uint64_t seed) {
    // The length follows the decay: 0.16 s gives a buffer of 0.96 s, leaving the tail room to
    // fade.
    return osc(decay * 6, Wave::Sine, expSweep(from, to, drop), env(0.001, decay), seed);
}

}  // namespace

Buf drumHit(const Kit& k, Drum d) {
    // Drums lie 17 seeds apart and no layer goes beyond s + 9, so two different drums of one kit
    // never share a seed.
    const std::uint64_t s = k.seed + static_cast<std::uint64_t>(d) * 17;
    switch (d) {
        case Drum::Kick: {
            Buf b = head(k.kickFrom, k.kickTo, 0.05, k.kickDecay, s);
            mix(b, bandNoise(0.02, env(0.0003, 0.003), Filter::Band, constant(3500), 1.0, s + 1), 0, k.kickClick);
            // Distortion comes after the click is mixed in, so body and click are driven together;
            // a drive of 1 or less leaves the kick clean.
            if (k.kickDrive > 1) distort(b, k.kickDrive);
            return b;
        }
        case Drum::Snare: {
            Buf b = bandNoise(k.snareDecay * 6, env(0.0008, k.snareDecay), Filter::Band, constant(k.snareNoiseHz), 0.7, s);
            mix(b, head(k.snareTone * 1.4, k.snareTone, 0.02, k.snareDecay * 0.7, s + 1), 0, k.snareBody);
            return b;
        }
        case Drum::Hat:
            return bandNoise(k.hatDecay * 6, env(0.0004, k.hatDecay), Filter::High, constant(k.hatHz), 0.9, s);
        case Drum::OpenHat:
            return bandNoise(k.openDecay * 5, env(0.0008, k.openDecay), Filter::High, constant(k.hatHz * 0.9), 0.8, s);
        case Drum::Clap: {
            // Several hands a few milliseconds apart, then the room.
            Buf b;
            // The hands fall at 0, 9, 18 and 27 ms with gains 1, 0.85, 0.7 and 0.55; each burst
            // lasts 20 ms, so they overlap into one ragged stroke.
            for (int i = 0; i < 4; ++i)
                mix(b, bandNoise(0.02, env(0.0005, 0.004), Filter::Band, constant(k.clapHz), 1.2, s + i), i * 0.009, 1 - 0.15 * i);
            // The room starts at 27 ms, together with the last hand.
            mix(b, bandNoise(0.25, env(0.001, 0.05), Filter::Band, constant(k.clapHz), 1.0, s + 9), 0.027, 0.7);
            return b;
        }
        case Drum::Rim: {
            Buf b = osc(0.08, Wave::Sine, constant(1700), env(0.0005, 0.012), s);
            mix(b, bandNoise(0.03, env(0.0003, 0.004), Filter::Band, constant(4200), 2, s + 1), 0, 0.6);
            return b;
        }
        case Drum::Shaker:
            // Rises in a straight line for 12 ms, then decays from the same level of 1, so there
            // is no jump where the two meet; by 32 ms it is down to about 0.37.
            return bandNoise(0.09, [](double t) { return t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.02); }, Filter::Band,
                             constant(6500), 1.2, s);
        case Drum::TomHigh: return head(k.tomHigh * 1.5, k.tomHigh, 0.06, k.tomDecay, s);
        case Drum::TomLow: return head(k.tomLow * 1.5, k.tomLow, 0.07, k.tomDecay * 1.2, s);
        case Drum::Crash: {
            Buf b = bandNoise(k.crashDecay * 4, env(0.002, k.crashDecay), Filter::High, constant(4500), 0.7, s);
            // The ratios are mostly not whole numbers, which gives a metallic ring rather than a
            // clear note; the low gain keeps it beneath the noise.
            mix(b, partials(k.crashDecay * 3, 410, {1, 1.47, 2.09, 2.56, 3.35, 4.1, 5.3}, k.crashDecay * 0.6, s + 1), 0, 0.06);
            return b;
        }
        case Drum::Timpani: {
            // Two upper tones join the main one and die sooner, at 0.6 and 0.4 of its decay. For a
            // drum at 100 Hz they sound at 150 and 198 Hz, while the head itself slides from 112
            // down to 100.
            Buf b = head(k.timpani * 1.12, k.timpani, 0.04, k.timpaniDecay, s);
            mix(b, osc(k.timpaniDecay * 5, Wave::Sine, constant(k.timpani * 1.5), env(0.002, k.timpaniDecay * 0.6), s), 0, 0.35);
            mix(b, osc(k.timpaniDecay * 5, Wave::Sine, constant(k.timpani * 1.98), env(0.002, k.timpaniDecay * 0.4), s), 0, 0.2);
            mix(b, bandNoise(0.05, env(0.0005, 0.008), Filter::Low, constant(1200), 0.7, s + 1), 0, 0.5);
            return b;
        }
        case Drum::Doum: {  // the low stroke in the middle of a goblet drum
            Buf b = head(k.doumHz * 1.3, k.doumHz, 0.03, 0.16, s);
            mix(b, bandNoise(0.03, env(0.0005, 0.006), Filter::Low, constant(900), 0.7, s + 1), 0, 0.4);
            return b;
        }
        case Drum::Tek: {  // the bright stroke at its rim
            Buf b = osc(0.1, Wave::Sine, constant(k.tekHz), env(0.0005, 0.02), s);
            // The noise band follows the drum's pitch: a tone of 400 Hz puts it at 2400 Hz.
            mix(b, bandNoise(0.04, env(0.0003, 0.006), Filter::Band, constant(k.tekHz * 6), 1.5, s + 1), 0, 0.7);
            return b;
        }
        case Drum::Woodblock:
            return osc(0.12, Wave::Sine, constant(k.woodHz), env(0.0005, 0.025), s);
        case Drum::Snap: {
            Buf b = bandNoise(0.05, env(0.0003, 0.007), Filter::Band, constant(2800), 2.5, s);
            mix(b, osc(0.04, Wave::Sine, constant(2100), env(0.0003, 0.006), s), 0, 0.5);
            return b;
        }
        case Drum::Boom: {  // a deep hit felt more than heard, for the dark floors
            // Falls a whole octave, more slowly than the other heads, and its 3 s buffer outlasts
            // the 1.5 s of rumble mixed in.
            Buf b = head(k.boomHz * 2, k.boomHz, 0.12, 0.5, s);
            mix(b, bandNoise(1.5, env(0.01, 0.35), Filter::Low, constant(160), 0.8, s + 1), 0, 0.6);
            return b;
        }
    }
    // A value that matches no case gives an empty buffer.
    return {};
}

}  // namespace soundgen
