// The ruler the generator levels with and the sound tests measure with.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/soundgen/Loudness.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

std::vector<float> tone(double hz, double amplitude, double seconds, double offset = 0) {
    std::vector<float> x(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(offset + amplitude * std::sin(2 * kPi * hz * i / kRate));
    return x;
}

TEST(Loudness, ASineNearOneKilohertzReadsItsPowerLessThreeDecibels) {
    // The reference point of K-weighted loudness: a full-scale 997 Hz sine on one
    // channel is -3.01 LUFS, and every 20 dB less amplitude is 20 LU less.
    for (double amplitude : {1.0, 0.1, 0.01}) {
        const auto l = soundgen::measureLoudness(tone(997, amplitude, 3), kRate, false);
        const double expected = -3.01 + 20 * std::log10(amplitude);
        EXPECT_NEAR(l.integrated, expected, 0.1) << amplitude;
        EXPECT_NEAR(l.loudest100, expected, 0.1) << amplitude;
        EXPECT_NEAR(l.loudest400, expected, 0.1) << amplitude;
        EXPECT_NEAR(l.peakDb, 20 * std::log10(amplitude), 0.01) << amplitude;
    }
}

TEST(Loudness, WeighsFrequenciesAsTheEarDoes) {
    // The same amplitude reads quieter in the deep bass and louder in the presence range.
    const double mid = soundgen::measureLoudness(tone(997, 0.1, 2), kRate, false).integrated;
    const double bass = soundgen::measureLoudness(tone(30, 0.1, 2), kRate, false).integrated;
    const double presence = soundgen::measureLoudness(tone(4000, 0.1, 2), kRate, false).integrated;
    EXPECT_LT(bass, mid - 3);
    EXPECT_NEAR(presence - mid, 3.5, 1.0);
}

TEST(Loudness, GatingLeavesSilenceOut) {
    auto x = tone(997, 0.1, 4);
    x.resize(x.size() * 3, 0.0f);  // eight seconds of silence after it
    const auto l = soundgen::measureLoudness(x, kRate, false);
    EXPECT_NEAR(l.integrated, -23.01, 0.2);
}

TEST(Loudness, ShortSoundsReadQuieterOverLongerWindows) {
    // 50 ms of tone: its loudest 100 ms holds half silence, its loudest 400 ms more.
    const auto l = soundgen::measureLoudness(tone(997, 0.1, 0.05), kRate, false);
    EXPECT_NEAR(l.loudest100, -23.01 - 3.01, 0.2);
    EXPECT_NEAR(l.loudest400, -23.01 - 9.03, 0.2);
}

TEST(Loudness, ALoopReadsTheSameFromAnyStartingPoint) {
    // A burst inside a loop, once at its middle and once straddling its seam.
    std::vector<float> loop(kRate * 6, 0.0f);
    const auto burst = tone(1500, 0.3, 1.5);
    for (std::size_t i = 0; i < burst.size(); ++i) loop[kRate * 2 + i] += burst[i];
    std::vector<float> rotated(loop.size());
    const std::size_t shift = kRate * 2 + burst.size() / 2 + 1234;
    for (std::size_t i = 0; i < loop.size(); ++i) rotated[i] = loop[(i + shift) % loop.size()];
    const auto a = soundgen::measureLoudness(loop, kRate, true);
    const auto b = soundgen::measureLoudness(rotated, kRate, true);
    EXPECT_NEAR(a.loudest100, b.loudest100, 0.05);
    EXPECT_NEAR(a.loudest400, b.loudest400, 0.05);
    EXPECT_NEAR(a.integrated, b.integrated, 0.1);  // its 400 ms blocks fall elsewhere on the burst
}

TEST(Loudness, DcIsTheLargestOffsetHeldForASecond) {
    EXPECT_NEAR(soundgen::measureLoudness(tone(440, 0.5, 2, 0.02), kRate, false).dc, 0.02, 0.002);
    EXPECT_LT(soundgen::measureLoudness(tone(440, 0.5, 2), kRate, false).dc, 0.001);
    // A short sound is judged on its own length, not diluted by silence around it.
    EXPECT_NEAR(soundgen::measureLoudness(tone(440, 0.5, 0.2, -0.05), kRate, false).dc, 0.05, 0.005);
}

}  // namespace
