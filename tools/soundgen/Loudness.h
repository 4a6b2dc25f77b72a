#pragma once
// Loudness as the ear weighs it: K-weighted mean square in LUFS, the measure broadcast
// loudness uses. The generator normalises every sound with it and the sound test checks
// the written files with it, so both read one ruler. Header-only, so the test needs
// nothing of the generator but this.
//
//   const soundgen::Loudness l = soundgen::measureLoudness(samples, 44100, /*loop=*/false);
//   l.loudest100;  // LUFS of the loudest 100 ms: what a short effect is heard at
//   l.integrated;  // gated LUFS of the whole: what a music loop is heard at
//
// Loops are measured round their seam (windows wrap, filters start warm), so where a
// loop happens to begin changes nothing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace soundgen {

struct Loudness {
    double integrated = -std::numeric_limits<double>::infinity();  // LUFS, gated over 400 ms blocks
    double loudest100 = -std::numeric_limits<double>::infinity();  // LUFS of the loudest 100 ms
    double loudest400 = -std::numeric_limits<double>::infinity();  // LUFS of the loudest 400 ms
    double peakDb = -std::numeric_limits<double>::infinity();      // sample peak, dBFS
    double dc = 0;  // largest |mean| over any second (or the whole sound when shorter), in FS
};

namespace loudness_detail {

// One biquad, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, a high-pass for the ear's
// low-frequency deafness), derived for any rate from their analogue prototypes.
inline void kStages(int rate, Biquad& shelf, Biquad& highPass) {
    constexpr double kPi = 3.14159265358979323846;
    double f0 = 1681.974450955533, q = 0.7071752369554196;
    const double gainDb = 3.999843853973347;
    double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    shelf = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(kPi * f0 / rate);
    a0 = 1 + k / q + k * k;
    highPass = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

inline double lufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

}  // namespace loudness_detail

// The K-weighted signal squared. A loop runs through the filters twice and keeps the
// second pass, so the filters enter the seam already carrying the loop's own end.
inline std::vector<double> kWeightedSquares(std::span<const float> x, int rate, bool loop) {
    using namespace loudness_detail;
    Biquad shelf{}, highPass{};
    kStages(rate, shelf, highPass);
    std::vector<double> out(x.size());
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double y = highPass.run(shelf.run(x[i]));
            out[i] = y * y;
        }
    return out;
}

// How a window treats what lies past the sound's ends.
enum class Edges {
    Silence,  // a one-shot: silence all round, so a window may hang over either end
    Wrap,     // a loop: its start follows its end
    Inside,   // only windows wholly inside the sound (one window when it is shorter)
};

// The mean of every `window`-long stretch starting each `hop` samples.
inline std::vector<double> windowMeans(std::span<const double> v, std::size_t window, std::size_t hop, Edges edges) {
    const std::size_t n = v.size();
    std::vector<double> means;
    if (n == 0 || window == 0) return means;
    hop = std::max<std::size_t>(hop, 1);
    const std::size_t lead = edges == Edges::Silence ? window - 1 : 0;
    std::vector<double> prefix(lead + n + window + 1, 0);
    for (std::size_t i = 0; i + 1 < prefix.size(); ++i) {
        double x = 0;
        if (i >= lead && i - lead < n) x = v[i - lead];
        else if (i >= lead && edges == Edges::Wrap) x = v[(i - lead - n) % n];
        prefix[i + 1] = prefix[i] + x;
    }
    std::size_t starts = edges == Edges::Silence ? n + lead : edges == Edges::Wrap ? n : (n > window ? n - window + 1 : 1);
    for (std::size_t s = 0; s < starts; s += hop) means.push_back((prefix[s + window] - prefix[s]) / static_cast<double>(window));
    return means;
}

// Gated loudness: 400 ms blocks every 100 ms, blocks under -70 LUFS dropped, then
// blocks more than 10 LU under the mean of the rest.
inline double gatedLoudness(std::span<const double> sq, int rate, bool loop) {
    using namespace loudness_detail;
    const std::size_t block = static_cast<std::size_t>(rate * 0.4);
    const auto blocks = windowMeans(sq, block, block / 4, loop ? Edges::Wrap : Edges::Inside);
    auto meanAbove = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double b : blocks)
            if (lufs(b) > gate) {
                sum += b;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    const double ungated = meanAbove(-70);
    if (ungated <= 0) return -std::numeric_limits<double>::infinity();
    return lufs(meanAbove(lufs(ungated) - 10));
}

// LUFS of the loudest `seconds` (windows every millisecond).
inline double loudestWindow(std::span<const double> sq, int rate, double seconds, bool loop) {
    const auto w = windowMeans(sq, static_cast<std::size_t>(rate * seconds), static_cast<std::size_t>(rate / 1000),
                               loop ? Edges::Wrap : Edges::Silence);
    double m = 0;
    for (double v : w) m = std::max(m, v);
    return loudness_detail::lufs(m);
}

// The largest offset from zero held for a second (the whole sound when it is shorter):
// what a speaker hears as a thump where the offset comes and goes.
inline double largestDc(std::span<const float> x, int rate, bool loop) {
    const std::vector<double> v(x.begin(), x.end());
    const std::size_t w = std::min<std::size_t>(v.size(), static_cast<std::size_t>(rate));
    double worst = 0;
    for (double m : windowMeans(v, w, w / 2, loop ? Edges::Wrap : Edges::Inside)) worst = std::max(worst, std::abs(m));
    return worst;
}

inline Loudness measureLoudness(std::span<const float> x, int rate, bool loop) {
    Loudness l;
    if (x.empty()) return l;
    const auto sq = kWeightedSquares(x, rate, loop);
    l.integrated = gatedLoudness(sq, rate, loop);
    l.loudest100 = loudestWindow(sq, rate, 0.1, loop);
    l.loudest400 = loudestWindow(sq, rate, 0.4, loop);
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::abs(v));
    l.peakDb = peak > 0 ? 20 * std::log10(peak) : -std::numeric_limits<double>::infinity();
    l.dc = largestDc(x, rate, loop);
    return l;
}

}  // namespace soundgen
