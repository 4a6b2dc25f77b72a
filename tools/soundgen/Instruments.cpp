/*
 * Builds the samples of one musical note from a voice, a pitch in hertz, a length and velocity, by
 * layering oscillators, plucked strings, FM tones and noise. playNote picks the voice's recipe;
 * the helpers above it supply the envelopes, vibrato and the recipes that several voices share.
 * Nearly every buffer runs longer than the note, leaving room for a release or ring. Filters and
 * distortion work in place on what has been mixed so far, so the order of steps shapes the sound.
 * Each recipe applies velocity as a gain at the very end.
 */
#include "tools/soundgen/Instruments.h"

#include <cmath>

namespace soundgen {
namespace {

// Held for `len`, then released over `r`.
Fn held(double a, double d, double s, double r, double len) { return adsr(a, d, s, r, len + r); }

// Lets a ringing voice go once the note is let go.
Fn letGo(double len, double release) {
    // The factor is 1 up to `len` and meets the exponential at 1, so the level doesn't jump.
    // `release` is a time constant, not a duration: with 0.3, the level 0.3 s after `len` is still
    // 0.37. It must not be zero.
    return [=](double t) { return t < len ? 1.0 : std::exp(-(t - len) / release); };
}

// Vibrato that waits before it starts, as a player's does.
Fn lateVibrato(double hz, double rate, double depth, double wait) {
    // Depth ramps from nothing to full over the quarter second after `wait`. The flute's 0.18 s
    // wait gives full vibrato at 0.43 s, swinging 0.6% or about 10 cents either way.
    return [=](double t) {
        const double grow = std::clamp((t - wait) / 0.25, 0.0, 1.0);
        return hz * (1 + depth * grow * sinCycles(rate * t));
    };
}

// Sums one saw per entry in `cents`, all under the same envelope. Each is mixed at 1 / count, so
// adding saws widens the sound without raising its nominal level.
Buf detunedSaws(double dur, double hz, std::initializer_list<double> cents, Fn amp, std::uint64_t seed) {
    Buf out(frames(dur), 0.0f);
    // Numbers the saws so that each gets its own seed and vibrato rate: 4.6, 5.3, then 6.0 Hz.
    int k = 0;
    for (double c : cents) {
        // 1200 cents make an octave, so 8 cents above 440 Hz is about 442.04 Hz.
        const double f = hz * std::pow(2.0, c / 1200);
        // Each saw drifts on its own slow vibrato, which is what makes a section sound wide.
        mix(out, osc(dur, Wave::Saw, vibrato(constant(f), 4.6 + 0.7 * k, 0.0025), amp, seed + k), 0, 1.0 / cents.size());
        ++k;
    }
    return out;
}

// The buffer has a fixed 0.35 s tail, so an envelope passed in should finish its release within
// that. Stab's is over in 0.1 s.
Buf strings(double hz, double len, double vel, std::uint64_t seed, Fn amp, double cutoff) {
    const double r = 0.35;
    Buf b = detunedSaws(len + r, hz, {0, 8, -7}, amp, seed);
    // Low notes get a cutoff of ten times their pitch, so they don't sound brighter than high
    // ones: with a 2800 limit, 110 Hz is cut at 1100 Hz, and from 280 Hz up the limit applies.
    filter(b, Filter::Low, constant(std::min(cutoff, hz * 10)), 0.6);
    gain(b, vel);
    return b;
}

// A struck bar or bell: an FM tone whose brightness dies faster than its body, and a
// plain partial beside it.
struct Strike {
    // Filled by position in playNote, so field order matters. The FM index sweeps from `indexFrom`
    // to `indexTo` over `indexTime`, while `decay` governs the loudness separately.
    double ratio, indexFrom, indexTo, indexTime, decay;
};
struct Partial {
    // `ratio` multiplies the note's pitch; `level` is relative to the FM tone, before velocity.
    double ratio, decay, level;
};
Buf struck(double hz, double dur, double vel, std::uint64_t seed, Strike s, Partial p) {
    Buf b = fm(dur, constant(hz), s.ratio, expSweep(s.indexFrom, s.indexTo, s.indexTime), env(0.002, s.decay), 0);
    mix(b, osc(dur, Wave::Sine, constant(hz * p.ratio), env(0.002, p.decay), seed), 0, p.level);
    gain(b, vel);
    return b;
}

}  // namespace

// The result may outlast `len`, so notes played in sequence overlap unless the caller cuts them.
Buf playNote(Voice v, double hz, double len, double vel, std::uint64_t seed) {
    switch (v) {
        case Voice::Guitar: {
            const double r = 0.25;
            // Velocity acts twice: it raises this pluck setting from 0.4 towards 0.65, then scales
            // the loudness.
            Buf b = pluck(hz, len + r + 0.4, 0.4 + 0.25 * vel, seed);
            modulate(b, letGo(len, r));
            filter(b, Filter::Low, constant(3200), 0.7);
            gain(b, vel);
            return b;
        }
        case Voice::Harp: {
            Buf b = pluck(hz, len + 1.2, 0.8, seed);
            mix(b, osc(len + 1.2, Wave::Sine, constant(hz), env(0.003, 0.7), seed), 0, 0.4);
            // The fade starts 0.6 s after the note ends, so harp strings ring on instead of being
            // damped.
            modulate(b, letGo(len + 0.6, 0.4));
            gain(b, vel);
            return b;
        }
        case Voice::Sitar: {
            Buf b = pluck(hz, len + 0.8, 1.0, seed);
            // Copied before the drone is mixed in, so only the main string is distorted, and the
            // undistorted string stays beneath the buzz.
            Buf buzz = b;
            distort(buzz, 2.5);
            filter(buzz, Filter::Band, constant(2600), 1.5);
            mix(b, buzz, 0, 0.5);
            // A drone string an octave down rings in sympathy.
            mix(b, pluck(hz / 2, len + 0.8, 0.6, seed + 1), 0, 0.25);
            modulate(b, letGo(len, 0.3));
            gain(b, vel);
            return b;
        }
        // `len` is ignored: a struck bar can't be held, so every note lasts 0.9 s. Velocity
        // lengthens the body's decay, while the two high partials die within moments and leave
        // only the knock.
        case Voice::Marimba: {
            const double dur = 0.9;
            Buf b = osc(dur, Wave::Sine, constant(hz), env(0.002, 0.22 + 0.1 * vel), seed);
            mix(b, osc(dur, Wave::Sine, constant(hz * 3.93), env(0.001, 0.04), seed), 0, 0.3);
            mix(b, osc(dur, Wave::Sine, constant(hz * 9.2), env(0.0005, 0.012), seed), 0, 0.12);
            gain(b, vel);
            return b;
        }
        // A whole-number FM ratio of 4 keeps the celesta's overtones in tune with the note; the
        // bell's 1.4 puts them off the harmonic series, which gives the clang.
        case Voice::Celesta:
            return struck(hz, len + 1.0, vel, seed, {4.0, 1.6, 0.05, 0.4, 0.45}, {2.0, 0.15, 0.2});
        case Voice::Bell:  // the second tone is the bell's hum, an octave under it
            return struck(hz, len + 2.2, vel, seed, {1.4, 3.5, 0.4, 1.4, 1.1}, {0.5, 1.6, 0.3});
        case Voice::Glass: {
            const double r = 1.2;
            // Higher partials have slower attacks, 0.25, 0.4 and 0.6 s, so the tone brightens as
            // it swells.
            Buf b = osc(len + r, Wave::Sine, constant(hz), held(0.25, 0.2, 0.8, r, len), seed);
            mix(b, osc(len + r, Wave::Sine, constant(hz * 2.76), held(0.4, 0.3, 0.5, r, len), seed), 0, 0.18);
            mix(b, osc(len + r, Wave::Sine, constant(hz * 5.4), held(0.6, 0.3, 0.4, r, len), seed), 0, 0.06);
            modulate(b, [](double t) { return 1 + 0.12 * sinCycles(3.1 * t); });
            gain(b, vel);
            return b;
        }
        case Voice::EPiano: {
            const double r = 0.3, dur = len + r;
            // The first envelope is the natural decay of a struck tine; the second stays at full
            // level and only cuts the tone when the key is released.
            Fn amp = times(env(0.002, 0.9), held(0.001, 0, 1, r, len));
            // Harder notes start brighter: the index begins at 1.5 for velocity 0.5 and 2.4 for
            // velocity 1, and both settle at 0.25.
            Buf b = fm(dur, constant(hz), 1.0, expSweep(0.6 + 1.8 * vel, 0.25, 0.35), amp);
            // This short click is scaled by velocity here and again by the final gain, so it grows
            // with velocity squared and nearly vanishes in soft notes.
            mix(b, fm(dur, constant(hz), 14.0, expSweep(0.8, 0.01, 0.05), env(0.001, 0.04)), 0, 0.15 * vel);
            gain(b, vel);
            return b;
        }
        case Voice::Harpsichord: {
            Buf b = pluck(hz, len + 0.5, 1.0, seed);
            mix(b, pluck(hz * 2, len + 0.5, 1.0, seed + 1), 0, 0.35);
            filter(b, Filter::High, constant(250));
            modulate(b, letGo(len, 0.06));
            gain(b, vel);
            return b;
        }
        case Voice::Flute: {
            const double r = 0.12, dur = len + r;
            Fn pitch = lateVibrato(hz, 5.0, 0.006, 0.18);
            Fn amp = held(0.05, 0.1, 0.85, r, len);
            Buf b = osc(dur, Wave::Sine, pitch, amp, seed);
            // Doubles the moving pitch, not `hz`, so the harmonic follows the vibrato and stays an
            // exact octave above.
            mix(b, osc(dur, Wave::Sine, [pitch](double t) { return 2 * pitch(t); }, amp, seed), 0, 0.12);
            // Breath: a puff on the attack and a little air all along.
            Buf air = noise(dur, [amp](double t) { return (0.05 + 0.25 * std::exp(-t / 0.03)) * amp(t); }, seed + 9);
            filter(air, Filter::Band, constant(hz * 2), 2.5);
            mix(b, air, 0, 0.6);
            gain(b, vel);
            return b;
        }
        case Voice::Reed: {
            const double r = 0.08, dur = len + r;
            Buf b = osc(dur, Wave::Square, lateVibrato(hz, 5.6, 0.007, 0.15), held(0.03, 0.05, 0.9, r, len), seed, 0.32);
            // The band is fixed rather than tied to `hz`, so it acts as a formant. The saw is
            // mixed in afterwards to bypass it and restore some body.
            filter(b, Filter::Band, constant(1150), 0.9);
            mix(b, osc(dur, Wave::Saw, constant(hz), held(0.03, 0.05, 0.9, r, len), seed), 0, 0.15);
            filter(b, Filter::Low, constant(3200), 0.7);
            gain(b, vel);
            return b;
        }
        case Voice::Chip: {
            const double r = 0.03;
            // Velocities above 0.7 use a narrower pulse, 0.25 instead of 0.375, so loud notes
            // change in tone as well as level.
            Buf b = osc(len + r, Wave::Square, lateVibrato(hz, 6.0, 0.01, 0.2), held(0.004, 0.08, 0.7, r, len), seed,
                        vel > 0.7 ? 0.25 : 0.125 * 3);
            filter(b, Filter::Low, constant(6000), 0.7);
            gain(b, 0.7 * vel);
            return b;
        }
        case Voice::Brass: {
            const double r = 0.1, dur = len + r;
            Buf b = detunedSaws(dur, hz, {0, 5}, held(0.04, 0.15, 0.8, r, len), seed);
            // The cutoff opens from 1.5 to 6.3 times the pitch in 60 ms, then eases down to 4.5
            // times by 0.36 s and stays there. The two pieces meet at 6.3, so there is no step.
            filter(b, Filter::Low, [hz](double t) { return hz * (t < 0.06 ? 1.5 + 80 * t : 6.3 - 6 * std::min(0.3, t - 0.06)); }, 1.1);
            gain(b, vel);
            return b;
        }
        case Voice::SawLead: {
            const double r = 0.08, dur = len + r;
            Buf b = detunedSaws(dur, hz, {-7, 7}, held(0.01, 0.1, 0.85, r, len), seed);
            mix(b, osc(dur, Wave::Square, constant(hz / 2), held(0.01, 0.1, 0.85, r, len), seed), 0, 0.25);
            filter(b, Filter::Low, constant(4200), 0.9);
            gain(b, vel);
            return b;
        }
        case Voice::Organ: {
            const double r = 0.06, dur = len + r;
            Buf b(frames(dur), 0.0f);
            // Pairs of pitch multiple and level. The levels add up to 2.8, hence the 0.4 factor
            // below, which brings the sum to about 1.12.
            const double bars[][2] = {{1, 1}, {2, 0.7}, {3, 0.45}, {4, 0.35}, {6, 0.18}, {8, 0.12}};
            // Skips partials too near half the sample rate, where they could alias. The eighth
            // harmonic drops out once `hz` reaches a twentieth of kRate.
            for (const auto& bar : bars)
                if (hz * bar[0] < kRate * 0.4) mix(b, osc(dur, Wave::Sine, constant(hz * bar[0]), held(0.01, 0, 1, r, len), seed), 0, bar[1] * 0.4);
            modulate(b, [](double t) { return 1 + 0.15 * sinCycles(6.2 * t); });  // the rotating speaker
            gain(b, vel);
            return b;
        }
        case Voice::Strings: return strings(hz, len, vel, seed, held(0.25, 0.2, 0.9, 0.35, len), 2800);
        case Voice::Stab: return strings(hz, len, vel, seed, held(0.008, 0.12, 0.35, 0.1, len), 4200);
        case Voice::Choir: {
            const double r = 0.45, dur = len + r;
            Buf b = voice(dur, lateVibrato(hz, 5.2, 0.008, 0.2), held(0.3, 0.2, 0.9, r, len), constant(720), constant(1150), seed);
            // A second singer, about 5 cents sharp with different vibrato, vowel frequencies and
            // attack, so the two don't fuse into one voice.
            mix(b, voice(dur, lateVibrato(hz * 1.003, 4.7, 0.008, 0.25), held(0.35, 0.2, 0.9, r, len), constant(650), constant(1080), seed + 1), 0, 0.8);
            gain(b, 0.8 * vel);
            return b;
        }
        case Voice::WarmPad: {
            const double r = 0.6, dur = len + r;
            Buf b = osc(dur, Wave::Triangle, vibrato(constant(hz), 0.4, 0.002), held(0.4, 0.3, 0.85, r, len), seed);
            // The 0.4% detune makes a slow beat, about one per second at 250 Hz.
            mix(b, osc(dur, Wave::Triangle, vibrato(constant(hz * 1.004), 0.3, 0.002), held(0.4, 0.3, 0.85, r, len), seed + 1), 0, 0.8);
            filter(b, Filter::Low, constant(1600), 0.6);
            gain(b, vel);
            return b;
        }
        case Voice::DarkPad: {
            const double r = 1.2, dur = len + r;
            Buf b = detunedSaws(dur, hz, {0, -6}, held(1.0, 0.5, 0.9, r, len), seed);
            // The cutoff drifts between 200 and 640 Hz over nearly 8 s, starting from 420 on each
            // note, so short notes hear only its rise.
            filter(b, Filter::Low, [](double t) { return 420 + 220 * sinCycles(0.13 * t); }, 1.3);
            gain(b, vel);
            return b;
        }
        case Voice::RoundBass: {
            const double r = 0.06, dur = len + r;
            Buf b = osc(dur, Wave::Triangle, constant(hz), held(0.005, 0.2, 0.7, r, len), seed);
            mix(b, osc(dur, Wave::Sine, constant(hz), held(0.005, 0.2, 0.7, r, len), seed), 0, 0.6);
            gain(b, vel);
            return b;
        }
        case Voice::PluckBass: {
            Buf b = pluck(hz, len + 0.3, 0.25, seed);
            mix(b, osc(len + 0.3, Wave::Sine, constant(hz), env(0.003, 0.45), seed), 0, 0.7);
            modulate(b, letGo(len, 0.05));
            gain(b, vel);
            return b;
        }
        case Voice::SawBass: {
            const double r = 0.05, dur = len + r;
            Buf b = osc(dur, Wave::Saw, constant(hz), held(0.003, 0.15, 0.6, r, len), seed);
            // Falls from 9 times the pitch towards 2 times: a 55 Hz note opens at 495 Hz and
            // closes towards 110.
            filter(b, Filter::Low, [hz](double t) { return hz * (2 + 7 * std::exp(-t / 0.07)); }, 1.4);
            gain(b, vel);
            return b;
        }
        case Voice::PulseBass: {
            const double r = 0.02, dur = len + r;
            Buf b = osc(dur, Wave::Square, constant(hz), held(0.002, 0.05, 0.8, r, len), seed, 0.5);
            filter(b, Filter::Low, constant(1800), 0.7);
            gain(b, 0.8 * vel);
            return b;
        }
        case Voice::SubBass: {
            const double r = 0.12, dur = len + r;
            Buf b = osc(dur, Wave::Sine, constant(hz), held(0.01, 0.1, 0.9, r, len), seed);
            mix(b, osc(dur, Wave::Sine, constant(hz * 2), held(0.01, 0.1, 0.9, r, len), seed), 0, 0.15);
            gain(b, vel);
            return b;
        }
        case Voice::DriveBass: {
            const double r = 0.05, dur = len + r;
            Buf b = osc(dur, Wave::Saw, constant(hz), held(0.003, 0.1, 0.8, r, len), seed);
            mix(b, osc(dur, Wave::Saw, constant(hz * 1.005), held(0.003, 0.1, 0.8, r, len), seed + 1), 0, 0.7);
            // Filtering before the distortion limits what it has to work on; the second filter
            // tames the harmonics it adds. Velocity comes after both, so it changes loudness but
            // not drive.
            filter(b, Filter::Low, constant(900), 1.0);
            distort(b, 3.0);
            filter(b, Filter::Low, constant(1800), 0.7);
            gain(b, 0.7 * vel);
            return b;
        }
    }
    // Reached only when `v` matches no case; the caller then gets an empty buffer.
    return {};
}

}  // namespace soundgen
