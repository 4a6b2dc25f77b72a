/*
 * Builds sounds as buffers of float samples: generators and reverb return a new buffer, while the
 * other effects change theirs in place. Pitch, loudness and cutoff are functions of time in
 * seconds, evaluated sample by sample at i / kRate, so sweeps and envelopes combine freely. Random
 * material comes from an Rng made from the caller's seed, so the same call gives the same samples.
 * Filters, limiter and delays start from fresh state at every call, so a sound has to be processed
 * whole, not in pieces.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Built on first use and kept until the program ends, so the pointer stays valid. The extra last
// entry closes the circle, so a lookup that reads the following entry needs no wrap.
const double* detail::sineTable() {
    static const std::vector<double> table = [] {
        std::vector<double> t(kSineSize + 1);
        for (int i = 0; i <= kSineSize; ++i) t[i] = std::sin(2 * kPi * i / kSineSize);
        return t;
    }();
    return table.data();
}

std::uint64_t Rng::next() {
    // A xorshift step. Zero maps to zero, so the state must start at anything else.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
}

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz. Fractions of a note are
// allowed.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Fn constant(double v) {
    return [v](double) { return v; };
}

Fn expSweep(double from, double to, double dur) {
    // Equal times give equal ratios: from 100 to 400, halfway is 200. Both ends must be non-zero
    // and of the same sign for the logarithm, and dur above zero; after dur the value holds at
    // `to`.
    const double span = std::log(to / from);
    return [=](double t) { return from * std::exp(span * std::clamp(t / dur, 0.0, 1.0)); };
}

Fn linSweep(double from, double to, double dur) {
    return [=](double t) { return from + (to - from) * std::clamp(t / dur, 0.0, 1.0); };
}

// The decay is a time constant, not a length: one `decay` after the attack the level is about
// 0.37, and it never quite reaches zero. An attack of 0 starts at full level.
Fn env(double attack, double decay) {
    return [=](double t) {
        if (t < attack) return attack > 0 ? t / attack : 1.0;
        return std::exp(-(t - attack) / decay);
    };
}

Fn adsr(double a, double d, double s, double r, double length) {
    return [=](double t) {
        double v;
        if (t < a) v = t / a;
        else if (t < a + d) v = 1 - (1 - s) * (t - a) / d;
        else v = s;
        // The release ends at `length` and multiplies whatever stage is running, so a note too
        // short for its attack and decay still closes at zero. With s = 0.5, r = 0.2 and length =
        // 1, the level at 0.9 is 0.25.
        const double rs = length - r;
        if (t > rs) v *= std::max(0.0, 1 - (t - rs) / r);
        return v;
    };
}

Fn times(Fn a, Fn b) {
    return [a, b](double t) { return a(t) * b(t); };
}

// The depth is a fraction of the base value: 0.01 around 440 Hz swings by 4.4 Hz each way.
Fn vibrato(Fn base, double rateHz, double depth) {
    return [=](double t) { return base(t) * (1 + depth * sinCycles(rateHz * t)); };
}

namespace {
// Band-limits the step of a saw or pulse edge (polyBLEP), so high notes do not alias
// into a whine of mirrored partials.
double blep(double phase, double dt) {
    if (dt <= 0) return 0;
    // `dt` is the phase moved in one sample, so only the samples next to the jump are corrected.
    // The value rises from 0 to 1 just before the wrap and from -1 to 0 just after it, which
    // brings both sides of a saw's jump to 0.
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1;
    }
    if (phase > 1 - dt) {
        const double t = (phase - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

Buf osc(double dur, Wave w, Fn freq, Fn amp, std::uint64_t seed, double duty) {
    Buf b(frames(dur));
    Rng rng(seed);
    // Phase is summed up sample by sample rather than computed as f * t, so a changing frequency
    // bends the wave without jumps.
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freq(t);
        // The cap at half a cycle keeps blep's zones before and after an edge from overlapping.
        const double dt = std::min(0.5, std::abs(f) / kRate);
        double v = 0;
        switch (w) {
            case Wave::Sine: v = sinCycles(phase); break;
            case Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::Saw: v = 2 * phase - 1 - blep(phase, dt); break;
            case Wave::Square: {
                // Less the pulse's mean, so a narrow pulse carries no offset under its envelope.
                v = (phase < duty ? 1 : -1) - (2 * duty - 1);
                // A pulse has two edges: the rise at phase 0 and the fall at `duty`. The second
                // term shifts the phase so that the fall lands on 0, and the added 1 keeps fmod's
                // argument from going negative.
                v += blep(phase, dt) - blep(std::fmod(phase + 1 - duty, 1.0), dt);
                break;
            }
            case Wave::Noise: v = rng.bi(); break;
        }
        b[i] = static_cast<float>(v * amp(t));
        phase += f / kRate;
        // Floor rather than truncation keeps the phase in 0 to 1 for negative frequencies too.
        phase -= std::floor(phase);
    }
    return b;
}

Buf fm(double dur, Fn freq, double ratio, Fn index, Fn amp, double feedback) {
    Buf b(frames(dur));
    double pc = 0, pm = 0, last = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freq(t);
        // The modulator runs at `ratio` times the pitch and is bent by its own previous output.
        // Index and feedback are in radians, while sinCycles counts whole turns, hence the
        // division by 2 pi.
        const double m = sinCycles(pm + feedback * last / (2 * kPi));
        last = m;
        b[i] = static_cast<float>(sinCycles(pc + index(t) * m / (2 * kPi)) * amp(t));
        pc += f / kRate;
        pm += f * ratio / kRate;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
    }
    return b;
}

Buf noise(double dur, Fn amp, std::uint64_t seed) { return osc(dur, Wave::Noise, constant(0), std::move(amp), seed); }

Buf sampleHold(double dur, Fn rate, Fn amp, std::uint64_t seed) {
    Buf b(frames(dur));
    Rng rng(seed);
    // Starting at a full cycle makes the first sample draw a value at once instead of holding 0.
    double phase = 1, held = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += rate(t) / kRate;
        if (phase >= 1) {
            phase -= std::floor(phase);
            held = rng.bi();
        }
        b[i] = static_cast<float>(held * amp(t));
    }
    return b;
}

Buf partials(double dur, double f, std::initializer_list<double> ratios, double decay, std::uint64_t seed) {
    Buf out(frames(dur));
    Rng rng(seed);
    int n = 0;
    for (double r : ratios) {
        const double pf = f * r;
        // Partials near half the sample rate would alias, so they are left out. They do not
        // advance n either, so the loudness and decay of later ones follow the partials actually
        // heard.
        if (pf >= kRate * 0.45) continue;
        // Later partials are quieter and shorter: the third has half the first's level and decays
        // in 1/1.7 of the time. The sum is not scaled, so three partials can peak near 2.17.
        const double d = decay / (1 + 0.35 * n);
        const double a = 1.0 / (1 + 0.5 * n);
        const double ph = rng.uni();
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(a * sinCycles(pf * t + ph) * std::exp(-t / d));
        }
        ++n;
    }
    return out;
}

Buf pluck(double freq, double dur, double brightness, std::uint64_t seed) {
    Buf out(frames(dur));
    // A Karplus-Strong string: a noise burst circulates in a line one period long and loses its
    // highs on each trip. The length is a whole number of samples, so high notes are tuned more
    // coarsely, and at least two are needed to average neighbours.
    const int period = std::max(2, static_cast<int>(kRate / freq + 0.5));
    std::vector<float> line(period);
    Rng rng(seed);
    for (auto& v : line) v = static_cast<float>(rng.bi());
    // Soften the excitation for darker strings.
    for (int pass = 0; pass < static_cast<int>((1 - brightness) * 4); ++pass)
        for (int i = 1; i < period; ++i) line[i] = 0.5f * (line[i] + line[i - 1]);
    // The string's averaging keeps whatever mean the burst had, as an offset that dies
    // with the note: start it at none.
    double mean = 0;
    for (float v : line) mean += v;
    mean /= period;
    for (auto& v : line) v = static_cast<float>(v - mean);
    int pos = 0;
    // Two samples are summed, so damp must stay below 0.5 or the string would not die away. At
    // brightness 1 it is 0.4997, keeping 0.9994 of a steady level per pass.
    const float damp = static_cast<float>(0.4985 + 0.0012 * brightness);
    for (auto& o : out) {
        const int nx = (pos + 1) % period;
        const float v = line[pos];
        line[pos] = damp * (line[pos] + line[nx]);
        o = v;
        pos = nx;
    }
    return out;
}

Buf voice(double dur, Fn pitch, Fn amp, Fn f1, Fn f2, std::uint64_t seed) {
    Buf src = osc(dur, Wave::Saw, pitch, amp, seed);
    Buf breath = noise(dur, [amp](double t) { return 0.08 * amp(t); }, seed + 7);
    mix(src, breath);
    // Copied after the breath is mixed in, so both band filters work side by side on the same
    // source. A little of the unfiltered source is added at the end.
    Buf a = src, b = src;
    filter(a, Filter::Band, f1, 6);
    filter(b, Filter::Band, f2, 8);
    Buf out(src.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a[i] + 0.6f * b[i] + 0.05f * src[i];
    return out;
}

void filter(Buf& b, Filter f, Fn cutoff, double q) {
    // Topology-preserving state-variable filter: stays stable while the cutoff moves.
    double ic1 = 0, ic2 = 0;
    // A higher q means less damping and a sharper peak at the cutoff; q must not be 0.
    const double k = 1.0 / q;
    double lastFc = -1, a1 = 0, a2 = 0, a3 = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The tangent below grows without bound at half the sample rate, so the cutoff stops at
        // 0.45 of it.
        const double fc = std::clamp(cutoff(t), 10.0, kRate * 0.45);
        if (fc != lastFc) {  // most cutoffs hold still; the tangent is the costly part
            const double g = std::tan(kPi * fc / kRate);
            a1 = 1 / (1 + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
            lastFc = fc;
        }
        const double v0 = b[i];
        // v1 is the band output and v2 the low one; the high output is the input less both. The
        // two ic values carry the filter's memory to the next sample, so they are updated for
        // every type.
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        double out = v2;
        if (f == Filter::High) out = v0 - k * v1 - v2;
        if (f == Filter::Band) out = v1;
        b[i] = static_cast<float>(out);
    }
}

void distort(Buf& b, double drive) {
    // Dividing by tanh(drive) keeps an input of 1 at 1 however hard it is driven; drive must not
    // be 0. Uneven waveforms pick up an offset from the bending, which dcBlock then removes.
    for (auto& v : b) v = static_cast<float>(std::tanh(v * drive) / std::tanh(drive));
    dcBlock(b);
}

void dcBlock(Buf& b, double cornerHz, bool loop) {
    const double r = std::exp(-2 * kPi * cornerHz / kRate);
    double x1 = 0, y1 = 0;
    // A loop's first pass only warms the filter with the loop's own end.
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (auto& v : b) {
            // Passes changes and lets a steady level leak away; the closer r is to 1, the lower
            // the corner. The old input goes to x1 before v is overwritten.
            const double y = v - x1 + r * y1;
            x1 = v;
            y1 = y;
            if (pass == 1) v = static_cast<float>(y);
        }
}

void limitPeaks(Buf& b, double ceiling, bool loop) {
    const int n = static_cast<int>(b.size());
    if (n == 0) return;
    const int ahead = frames(0.0015);
    // The share of the missing gain recovered per sample, giving a time constant of 60 ms.
    const double release = 1 - std::exp(-1.0 / (0.06 * kRate));
    // A loop is ridden over itself with a second's run-in, so the seam sees the gain
    // the loop's end leaves.
    const int lead = loop ? std::min(n, kRate) : 0;
    auto at = [&](int i) -> double {  // i counts from -lead; past the end a loop wraps, a one-shot is silent
        // A remainder in C++ can be negative, so n is added before the second one. Only loops get
        // here, as `lead` is 0 for a one-shot.
        if (i < 0) return b[(i % n + n) % n];
        if (i >= n) return loop ? b[i % n] : 0.0;
        return b[i];
    };
    const int total = lead + n + ahead;
    std::vector<double> need(total);
    for (int k = 0; k < total; ++k) {
        const double a = std::abs(at(k - lead));
        // The gain that would bring this sample exactly to the ceiling: 0.8 under a ceiling of 0.5
        // needs 0.625.
        need[k] = a > ceiling ? ceiling / a : 1.0;
    }
    // The least gain any sample in the next `ahead` needs, held and released slowly...
    std::vector<double> held(total);
    double g = 1;
    for (int k = 0; k < total; ++k) {
        double m = 1;
        for (int j = k; j < std::min(total, k + ahead); ++j) m = std::min(m, need[j]);
        // Drops at once when a peak comes into view and climbs back slowly, never above what the
        // window allows.
        g = std::min(m, g + (1 - g) * release);
        held[k] = g;
    }
    // ...then averaged over the look-ahead, which ramps it in without a step and still
    // meets every peak (each average covers only windows that include the peak).
    double sum = 0;
    std::vector<double> smooth(total);
    for (int k = 0; k < total; ++k) {
        sum += held[k];
        if (k >= ahead) sum -= held[k - ahead];
        // At the start fewer than `ahead` values have been summed, so the divisor grows with them.
        smooth[k] = sum / std::min(k + 1, ahead);
    }
    // Written only once all gains are known, because at() reads the same buffer, and for a loop
    // also its other end.
    for (int i = 0; i < n; ++i) b[i] = static_cast<float>(b[i] * smooth[lead + i]);
}

void echo(Buf& b, double delay, double feedback, int taps) {
    const int d = frames(delay);
    const std::size_t n = b.size();
    b.resize(n + static_cast<std::size_t>(d) * taps, 0);
    // Reads samples that already contain echoes, so each repeat is `feedback` times the one
    // before: at 0.5 they go 0.5, 0.25, 0.125. `taps` does not limit the repeats; it sets how much
    // room is added for them.
    for (std::size_t i = d; i < b.size(); ++i) b[i] += static_cast<float>(feedback * b[i - d]);
}

Buf reverb(const Buf& dry, double size, double decay, double damp, double tail) {
    Buf out(dry.size() + frames(tail), 0.0f);
    const double combMs[] = {29.7, 37.1, 41.1, 43.7, 31.9, 47.3};
    for (double ms : combMs) {
        const int d = std::max(1, frames(ms * size / 1000));
        // Chosen so that each comb falls by 60 dB in `decay` seconds whatever its length: 29.7 ms
        // at a decay of 1.6 s gives about 0.88 a round.
        const double g = std::pow(10.0, -3.0 * (d / static_cast<double>(kRate)) / decay);
        std::vector<double> line(d, 0);
        double low = 0;
        int pos = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double y = line[pos];
            // A low-pass inside the feedback, so highs fade faster than lows; a larger damp
            // darkens the tail.
            low = y * (1 - damp) + low * damp;
            const double x = i < dry.size() ? dry[i] : 0.0;
            line[pos] = x + low * g;
            // What is added is the delayed signal, not the input, so the result holds the reverb
            // alone and callers mix it with the dry sound.
            out[i] += static_cast<float>(y / 6);
            pos = (pos + 1) % d;
        }
    }
    // Two short delays in series spread the combs' separate echoes into a denser tail.
    for (double ms : {5.0, 1.7}) {
        const int d = std::max(1, frames(ms * size / 1000));
        std::vector<double> line(d, 0);
        int pos = 0;
        for (auto& v : out) {
            const double buf = line[pos];
            const double y = -0.5 * v + buf;
            line[pos] = v + 0.5 * buf;
            v = static_cast<float>(y);
            pos = (pos + 1) % d;
        }
    }
    return out;
}

void fade(Buf& b, double inSec, double outSec) {
    // Fades longer than the sound are cut to its length, and where both overlap they multiply. The
    // first and last samples become 0.
    const int fi = std::min<int>(frames(inSec), b.size());
    const int fo = std::min<int>(frames(outSec), b.size());
    for (int i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / fi;
    for (int i = 0; i < fo; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fo;
}

void gain(Buf& b, double g) {
    for (auto& v : b) v = static_cast<float>(v * g);
}

void normalize(Buf& b, double peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::abs(v));
    // Silence has no peak to scale by and is left as it is.
    if (m > 0) gain(b, peak / m);
}

void mix(Buf& dst, const Buf& src, double atSec, double g) {
    // atSec must not be negative: the unsigned index would become huge.
    const std::size_t at = frames(atSec);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * g);
}

void mixAround(Buf& loop, const Buf& src, double atSec, double g) {
    if (loop.empty()) return;
    const std::size_t n = loop.size();
    // Keeps the loop's length: what runs over the end continues at the start, going round more
    // than once if the source is longer than the loop.
    const std::size_t at = static_cast<std::size_t>(frames(atSec)) % n;
    for (std::size_t i = 0; i < src.size(); ++i) loop[(at + i) % n] += static_cast<float>(src[i] * g);
}

void modulate(Buf& b, Fn amp) {
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] * amp(static_cast<double>(i) / kRate));
}

Buf concat(std::initializer_list<Buf> parts) {
    Buf out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void wrapTail(Buf& b, int loopFrames) {
    if (static_cast<int>(b.size()) <= loopFrames) {
        b.resize(loopFrames, 0);
        return;
    }
    // Only the first loopFrames samples are written, so the tail being read stays unchanged, even
    // when it is longer than the loop and folds over several times. loopFrames must be above zero
    // here.
    for (std::size_t i = loopFrames; i < b.size(); ++i) b[(i - loopFrames) % loopFrames] += b[i];
    b.resize(loopFrames);
}

void crossfadeLoop(Buf& b, double xfadeSec) {
    const int x = frames(xfadeSec);
    // The loop comes out shorter by the crossfade: 10 s with a 1 s fade leaves 9 s. The buffer
    // must be longer than two fades, or it is left alone.
    const int loop = static_cast<int>(b.size()) - x;
    if (loop <= x) return;
    for (int i = 0; i < x; ++i) {
        // Equal-power so uncorrelated noise keeps its loudness through the seam.
        const double k = static_cast<double>(i) / x;
        // Sample 0 becomes b[loop], which originally followed the last sample kept, so the jump
        // back to the start carries on without a break.
        b[i] = static_cast<float>(b[i] * std::sin(k * kPi / 2) + b[loop + i] * std::cos(k * kPi / 2));
    }
    b.resize(loop);
}

}  // namespace soundgen
