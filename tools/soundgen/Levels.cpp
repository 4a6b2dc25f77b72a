#include "tools/soundgen/Levels.h"

#include <cmath>

#include "tools/soundgen/Loudness.h"

namespace soundgen {
namespace {

double levelOf(const Loudness& l, Measure m) { return m == Measure::Gated ? l.integrated : l.loudest100; }

double peakOf(const Buf& b) {
    double m = 0;
    for (float v : b) m = std::max(m, static_cast<double>(std::abs(v)));
    return m;
}

}  // namespace

double measuredLevel(const Buf& b, const LevelRow& row) {
    return levelOf(measureLoudness(b, kRate, isLoop(row.category)), row.measure);
}

void nudgeLevel(Buf& b, const LevelRow& row, double db, double headroomDb) {
    const double ceiling = std::pow(10.0, (row.peakCeilingDb - headroomDb) / 20);
    gain(b, std::pow(10.0, db / 20));
    if (peakOf(b) > ceiling) limitPeaks(b, ceiling, isLoop(row.category));
}

void compressLoudMoments(Buf& b, double aboveLu, double ratio, bool loop) {
    const std::size_t n = b.size();
    if (n == 0) return;
    const auto sq = kWeightedSquares(b, kRate, loop);
    const double threshold = gatedLoudness(sq, kRate, loop) + aboveLu;
    if (!std::isfinite(threshold)) return;
    const double attack = 1 - std::exp(-1.0 / (0.003 * kRate)), release = 1 - std::exp(-1.0 / (0.12 * kRate));
    // Power followed with a quick rise and a slow fall, then the gain it calls for.
    std::vector<double> reduce(n);
    double power = 0;
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            power += (sq[i] - power) * (sq[i] > power ? attack : release);
            const double over = 10 * std::log10(std::max(power, 1e-12)) - 0.691 - threshold;
            reduce[i] = over > 0 ? std::pow(10.0, -over * (1 - 1 / ratio) / 20) : 1.0;
        }
    // Applied 5 ms early, so the gain is already down when a hit lands.
    const std::size_t ahead = static_cast<std::size_t>(frames(0.005));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + ahead;
        const double g = j < n ? reduce[j] : loop ? reduce[j % n] : reduce[n - 1];
        b[i] = static_cast<float>(b[i] * g);
    }
}

LevelResult bringToLevel(Buf& b, const LevelRow& row, double headroomDb) {
    LevelResult r;
    const bool loop = isLoop(row.category);
    // Effects lose everything under 20 Hz (no phone plays it, and a slow sweep's half
    // periods would read as offset); loops keep down to 12 Hz.
    dcBlock(b, loop ? 12 : 20, loop);
    // The blocker's tail must not end a one-shot on a step.
    if (!loop) fade(b, 0, 0.004);
    if (row.measure == Measure::None) return r;
    const double ceiling = std::pow(10.0, (row.peakCeilingDb - headroomDb) / 20);
    r.before = measuredLevel(b, row);
    if (!std::isfinite(r.before)) return r;
    double level = r.before;
    for (int round = 0; round < 6 && std::abs(level - row.target) > 0.03; ++round) {
        gain(b, std::pow(10.0, (row.target - level) / 20));
        if (peakOf(b) > ceiling) limitPeaks(b, ceiling, loop);
        level = measuredLevel(b, row);
    }
    r.after = level;
    r.peakDb = 20 * std::log10(std::max(1e-9, peakOf(b)));
    return r;
}

}  // namespace soundgen
