#pragma once
// What the sound tests read off a decoded sound besides its loudness: its spectrum
// (where its energy lies), its envelope (when it is loud, for how long), its onsets
// (how many events it holds) and how cleanly a loop joins itself.
//
//   const auto bands = soundtest::bandShare(samples, 44100, {0, 2000, 6000, 22050});
//   bands[2];  // share of the energy from 6 kHz up
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <span>
#include <vector>

#include "tools/soundgen/Loudness.h"

namespace soundtest {

constexpr double kPi = 3.14159265358979323846;

inline void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * kPi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power spectra of Hann-windowed frames (`size` long, every `hop`); a loop's frames wrap.
inline std::vector<std::vector<double>> spectra(std::span<const float> x, std::size_t size, std::size_t hop, bool loop) {
    std::vector<std::vector<double>> out;
    const std::size_t n = x.size();
    if (n == 0) return out;
    const std::size_t last = loop ? n : (n > size ? n - size : 0) + 1;
    std::vector<std::complex<double>> buf(size);
    for (std::size_t start = 0; start < last; start += hop) {
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t j = start + i;
            const double v = j < n ? x[j] : loop ? x[j % n] : 0.0;
            buf[i] = v * (0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(size)));
        }
        fft(buf);
        std::vector<double> p(size / 2);
        for (std::size_t b = 0; b < size / 2; ++b) p[b] = std::norm(buf[b]);
        out.push_back(std::move(p));
    }
    return out;
}

inline std::vector<double> totalSpectrum(std::span<const float> x) {
    std::vector<double> sum(1024, 0);
    for (const auto& p : spectra(x, 2048, 512, false))
        for (std::size_t b = 0; b < p.size(); ++b) sum[b] += p[b];
    return sum;
}

// The share of the energy in each band between consecutive edges (Hz).
inline std::vector<double> bandShare(std::span<const float> x, int rate, std::vector<double> edges) {
    const auto p = totalSpectrum(x);
    std::vector<double> share(edges.size() - 1, 0);
    double total = 0;
    for (std::size_t b = 1; b < p.size(); ++b) {
        const double f = b * rate / 2048.0;
        total += p[b];
        for (std::size_t e = 0; e + 1 < edges.size(); ++e)
            if (f >= edges[e] && f < edges[e + 1]) share[e] += p[b];
    }
    for (auto& v : share) v = total > 0 ? v / total : 0;
    return share;
}

// Energy-weighted mean frequency.
inline double centroidHz(std::span<const float> x, int rate) {
    const auto p = totalSpectrum(x);
    double num = 0, den = 0;
    for (std::size_t b = 1; b < p.size(); ++b) {
        num += p[b] * b * rate / 2048.0;
        den += p[b];
    }
    return den > 0 ? num / den : 0;
}

// Energy in third-octave bands from 100 Hz to 12.5 kHz, in dB against the sound's total:
// the shape of its timbre, whatever its level.
inline std::vector<double> thirdOctaveProfile(std::span<const float> x, int rate) {
    const auto p = totalSpectrum(x);
    std::vector<double> bands;
    double total = 1e-30;
    for (std::size_t b = 1; b < p.size(); ++b) total += p[b];
    for (double lo = 100; lo < 12500; lo *= std::pow(2.0, 1.0 / 3)) {
        const double hi = lo * std::pow(2.0, 1.0 / 3);
        double e = 1e-30;
        for (std::size_t b = 1; b < p.size(); ++b) {
            const double f = b * rate / 2048.0;
            if (f >= lo && f < hi) e += p[b];
        }
        bands.push_back(std::max(-60.0, 10 * std::log10(e / total)));
    }
    return bands;
}

// How much a sound is a pitch rather than a noise: over its frames from `from` to `to`
// seconds, the strongest bin against the mean bin (100 Hz to 10 kHz), in dB, averaged.
// A whistle or a bell reads 25 dB and more, rushing air 10 to 15.
inline double tonalityDb(std::span<const float> x, int rate, double from, double to) {
    const std::size_t a = std::min(x.size(), static_cast<std::size_t>(from * rate));
    const std::size_t b = std::min(x.size(), static_cast<std::size_t>(to * rate));
    if (b <= a) return 0;
    const auto frames = spectra(x.subspan(a, b - a), 2048, 1024, false);
    const std::size_t lo = static_cast<std::size_t>(100.0 * 2048 / rate), hi = static_cast<std::size_t>(10000.0 * 2048 / rate);
    double sum = 0;
    int count = 0;
    for (const auto& p : frames) {
        double top = 0, mean = 0;
        for (std::size_t k = lo; k < hi; ++k) {
            top = std::max(top, p[k]);
            mean += p[k];
        }
        mean /= static_cast<double>(hi - lo);
        if (mean <= 0) continue;
        sum += 10 * std::log10(top / mean);
        ++count;
    }
    return count ? sum / count : 0;
}

// The K-weighted loudness of every 10 ms stretch.
inline std::vector<double> envelope10ms(std::span<const float> x, int rate) {
    const auto sq = soundgen::kWeightedSquares(x, rate, false);
    const std::size_t w = static_cast<std::size_t>(rate / 100);
    std::vector<double> env;
    for (std::size_t s = 0; s + w <= sq.size(); s += w) {
        double sum = 0;
        for (std::size_t i = s; i < s + w; ++i) sum += sq[i];
        env.push_back(sum > 0 ? 10 * std::log10(sum / w) : -120.0);
    }
    return env;
}

// Milliseconds from the start to the middle of the loudest 10 ms.
inline double peakTimeMs(std::span<const float> x, int rate) {
    const auto sq = soundgen::kWeightedSquares(x, rate, false);
    const std::size_t w = static_cast<std::size_t>(rate / 100), hop = static_cast<std::size_t>(rate / 1000);
    const auto means = soundgen::windowMeans(sq, w, hop, soundgen::Edges::Inside);
    const auto best = std::max_element(means.begin(), means.end()) - means.begin();
    return (static_cast<double>(best * hop) + w / 2.0) * 1000.0 / rate;
}

// How long the sound stays within 30 dB of its loudest 10 ms.
inline double audibleSeconds(std::span<const float> x, int rate) {
    const auto env = envelope10ms(x, rate);
    if (env.empty()) return 0;
    const double top = *std::max_element(env.begin(), env.end());
    std::size_t first = env.size(), last = 0;
    for (std::size_t i = 0; i < env.size(); ++i)
        if (env[i] > top - 30) {
            first = std::min(first, i);
            last = i;
        }
    return first <= last ? (last - first + 1) * 0.01 : 0;
}

// Onsets by spectral flux: frames where the magnitude spectrum (1 to 8 kHz, where
// crackles, drops and birds live) rises more than twice as much as it typically does
// around them, and most within 20 ms. Times in seconds; a loop is read round its seam.
inline std::vector<double> onsets(std::span<const float> x, int rate, bool loop) {
    const std::size_t size = 512, hop = 128;
    const auto frames = spectra(x, size, hop, loop);
    const std::size_t n = frames.size();
    if (n < 3) return {};
    std::vector<double> flux(n, 0);
    const std::size_t lo = static_cast<std::size_t>(1000.0 * size / rate), hi = static_cast<std::size_t>(8000.0 * size / rate);
    for (std::size_t k = loop ? 0 : 1; k < n; ++k) {
        const auto& now = frames[k];
        const auto& before = frames[(k + n - 1) % n];
        for (std::size_t b = lo; b < hi; ++b) flux[k] += std::max(0.0, std::sqrt(now[b]) - std::sqrt(before[b]));
    }
    auto f = [&](long i) {
        if (loop) return flux[static_cast<std::size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return i < 0 || i >= static_cast<long>(n) ? 0.0 : flux[static_cast<std::size_t>(i)];
    };
    std::vector<double> at;
    const long near = 3, wide = 40;
    for (long k = 0; k < static_cast<long>(n); ++k) {
        bool peak = true;
        for (long d = -near; d <= near && peak; ++d)
            if (d != 0 && f(k + d) > f(k)) peak = false;
        if (!peak) continue;
        std::vector<double> around;
        for (long d = -wide; d <= wide; ++d) around.push_back(f(k + d));
        std::nth_element(around.begin(), around.begin() + wide, around.end());
        if (f(k) > 2 * around[static_cast<std::size_t>(wide)]) at.push_back(static_cast<double>(k) * hop / rate);
    }
    return at;
}

// How much harsher a loop is where it joins itself than anywhere else: high-frequency
// energy (the second difference) in 5 ms across the seam against the most found in any
// other 5 ms of the loop, in dB. Above 0, the seam is the loop's harshest moment: a
// click, a step, or a codec's splice.
inline double seamHarshnessDb(std::span<const float> x, int rate) {
    const std::size_t n = x.size();
    if (n < 1000) return 0;
    auto d2 = [&](std::size_t i) {
        const double a = x[(i + n - 1) % n], b = x[i], c = x[(i + 1) % n];
        return (a - 2 * b + c) * (a - 2 * b + c);
    };
    const std::size_t w = static_cast<std::size_t>(rate / 200);
    auto energyFrom = [&](std::size_t start) {
        double sum = 0;
        for (std::size_t k = 0; k < w; ++k) sum += d2((start + k) % n);
        return sum;
    };
    const double seam = energyFrom(n - w / 2);
    double elsewhere = 0;
    for (std::size_t s = w; s + 2 * w < n; s += w / 2) elsewhere = std::max(elsewhere, energyFrom(s));
    return elsewhere > 0 ? 10 * std::log10(std::max(seam, 1e-30) / elsewhere) : 0;
}

// The loudness step across the seam (100 ms either side) against the largest step
// between neighbouring 100 ms anywhere else in the loop, in LU. Above 0, the loop jumps
// in level where it joins.
inline double seamLoudnessStepLu(std::span<const float> x, int rate) {
    const auto sq = soundgen::kWeightedSquares(x, rate, true);
    const std::size_t w = static_cast<std::size_t>(rate / 10), n = sq.size();
    if (n < 4 * w) return 0;
    auto lufsFrom = [&](std::size_t start) {
        double sum = 0;
        for (std::size_t k = 0; k < w; ++k) sum += sq[(start + k) % n];
        return 10 * std::log10(std::max(sum / w, 1e-20));
    };
    const double seam = std::abs(lufsFrom(0) - lufsFrom(n - w));
    double elsewhere = 0;
    for (std::size_t s = w; s + 2 * w <= n; s += w) elsewhere = std::max(elsewhere, std::abs(lufsFrom(s) - lufsFrom(s - w)));
    return seam - elsewhere;
}

}  // namespace soundtest
