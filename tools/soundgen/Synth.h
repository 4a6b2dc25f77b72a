#pragma once
// Small synthesis kit for the build's sounds: mono float buffers at one rate,
// oscillators with swept pitch, noise, envelopes, filters and mixing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
using Buf = std::vector<float>;
using Fn = std::function<double(double)>;  // a value over time in seconds

// Deterministic generator so every build writes the same files.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) { next(); }
    std::uint64_t next();
    double uni() { return (next() >> 11) * (1.0 / 9007199254740992.0); }  // 0..1
    double bi() { return uni() * 2 - 1; }                                   // -1..1
    int below(int n) { return static_cast<int>(uni() * n); }

private:
    std::uint64_t s_;
};

inline int frames(double sec) { return static_cast<int>(sec * kRate + 0.5); }

// sin(2 pi x) from a table: the synthesis calls it for every sample of every voice, and
// the library's sine was most of the build's sound time. Good to 1e-6.
namespace detail {
inline constexpr int kSineSize = 4096;
const double* sineTable();  // kSineSize + 1 entries: one period and its end again
}  // namespace detail
inline double sinCycles(double x) {
    static const double* const table = detail::sineTable();
    const double p = (x - std::floor(x)) * detail::kSineSize;
    const int i = std::min(static_cast<int>(p), detail::kSineSize - 1);
    const double* t = table + i;
    return t[0] + (t[1] - t[0]) * (p - i);
}
inline double seconds(const Buf& b) { return static_cast<double>(b.size()) / kRate; }
double midiHz(double note);

// Curves over time.
Fn constant(double v);
Fn expSweep(double from, double to, double dur);  // geometric, then holds
Fn linSweep(double from, double to, double dur);  // straight, then holds
Fn env(double attack, double decay);              // linear rise, exponential fall (time constant)
Fn adsr(double a, double d, double s, double r, double length);
Fn times(Fn a, Fn b);
Fn vibrato(Fn base, double rateHz, double depth);  // depth as a fraction of the base

enum class Wave { Sine, Triangle, Saw, Square, Noise };

Buf osc(double dur, Wave w, Fn freq, Fn amp, std::uint64_t seed = 1, double duty = 0.5);
// Two-operator FM: a sine carrier at `freq` whose phase a sine at freq x ratio bends by
// `index` radians; `feedback` lets the modulator bend itself (brighter, rougher).
Buf fm(double dur, Fn freq, double ratio, Fn index, Fn amp, double feedback = 0);
Buf noise(double dur, Fn amp, std::uint64_t seed);
// Noise that holds each random value for 1/rate s: a rough, pitched crackle.
Buf sampleHold(double dur, Fn rate, Fn amp, std::uint64_t seed);
// Sum of decaying partials at f x ratio: bells, metal, glass.
Buf partials(double dur, double f, std::initializer_list<double> ratios, double decay, std::uint64_t seed);
// Plucked string (Karplus-Strong).
Buf pluck(double freq, double dur, double brightness, std::uint64_t seed);
// A voiced sound through vowel formants: calls, shouts, wails.
Buf voice(double dur, Fn pitch, Fn amp, Fn f1, Fn f2, std::uint64_t seed = 1);

enum class Filter { Low, High, Band };
void filter(Buf& b, Filter f, Fn cutoff, double q = 0.707);
// Soft saturation; ends in a DC blocker, since a lopsided input clips into an offset.
void distort(Buf& b, double drive);
// A one-pole high-pass well under hearing: takes away any offset so onsets do not thump.
// A loop is filtered round its seam.
void dcBlock(Buf& b, double cornerHz = 12, bool loop = false);
// Holds every sample under `ceiling` with a short look-ahead gain ride, so peaks are
// tamed without the crackle of clipping. A loop is limited round its seam.
void limitPeaks(Buf& b, double ceiling, bool loop = false);
void echo(Buf& b, double delay, double feedback, int taps);
// The wet half of a small room to a hall: parallel damped combs into two all-passes.
// `size` scales the room (0.5..1.5), `decay` is the time to fall 60 dB, `tail` how much
// of that is kept past the input.
Buf reverb(const Buf& dry, double size, double decay, double damp, double tail);
void fade(Buf& b, double inSec, double outSec);
void gain(Buf& b, double g);
void normalize(Buf& b, double peak = 0.89);
void mix(Buf& dst, const Buf& src, double atSec = 0, double g = 1);
// Mixes into a loop, what runs past its end coming in again at its start: events of an
// ambience land anywhere on the loop, the seam included, and none is cut short.
void mixAround(Buf& loop, const Buf& src, double atSec, double g = 1);
void modulate(Buf& b, Fn amp);  // multiplies by a curve
Buf concat(std::initializer_list<Buf> parts);

// Loops: fold a tail back onto the start (music whose notes ring past the end), or
// cross-fade the last `xfade` seconds into the start (ambience).
void wrapTail(Buf& b, int loopFrames);
void crossfadeLoop(Buf& b, double xfadeSec);

}  // namespace soundgen
