// The measures the sound tests judge files by catch the faults they are there for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/tools/sound/SoundAnalysis.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A 441 Hz tone (a whole number of cycles a second) over a faint bed of noise.
std::vector<float> toneLoop(double seconds) {
    std::vector<float> x(static_cast<std::size_t>(seconds * kRate));
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < x.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = (static_cast<double>(seed >> 8) / (1 << 24) - 0.5) * 0.004;
        x[i] = static_cast<float>(0.3 * std::sin(2 * kPi * 441 * i / kRate) + noise);
    }
    return x;
}

TEST(SoundAnalysis, ASeamCutMidWaveReadsHarsherThanTheLoop) {
    auto whole = toneLoop(2);
    EXPECT_LT(soundtest::seamHarshnessDb(whole, kRate), 0);
    auto cut = whole;
    cut.resize(cut.size() - 37);  // the end no longer meets the start in phase: a step
    EXPECT_GT(soundtest::seamHarshnessDb(cut, kRate), 3);
}

TEST(SoundAnalysis, ALoopFadingToItsSeamStepsInLevelThere) {
    auto x = toneLoop(4);
    EXPECT_LE(soundtest::seamLoudnessStepLu(x, kRate), 1.0);
    for (std::size_t i = x.size() - kRate; i < x.size(); ++i) x[i] *= static_cast<float>((x.size() - i) / double(kRate));
    EXPECT_GT(soundtest::seamLoudnessStepLu(x, kRate), 1.0);
}

TEST(SoundAnalysis, CountsCracklesOnABedAndSeesThemThinOut) {
    // Ten sharp crackles a second over a noise bed, then the same with the first two
    // seconds bare: the onset count sees both.
    auto bed = toneLoop(10);
    auto withCrackles = [&](double bareUntil) {
        auto x = bed;
        for (int k = 0; k < 100; ++k) {
            const double at = k * 0.1 + 0.03 * std::sin(k * 1.7);
            if (at < bareUntil) continue;
            const std::size_t start = static_cast<std::size_t>(at * kRate);
            for (std::size_t i = 0; i < 300 && start + i < x.size(); ++i)
                x[start + i] += static_cast<float>(0.5 * std::exp(-static_cast<double>(i) / 60) * std::sin(2 * kPi * 3000 * i / kRate));
        }
        return soundtest::onsets(x, kRate, true);
    };
    const auto even = withCrackles(0);
    EXPECT_NEAR(static_cast<double>(even.size()), 100, 10);
    const auto thin = withCrackles(2);
    EXPECT_LT(std::count_if(thin.begin(), thin.end(), [](double t) { return t < 2; }), 3);
}

TEST(SoundAnalysis, FindsWhereASoundPeaks) {
    std::vector<float> x(kRate / 2);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        x[i] = static_cast<float>(std::exp(-std::pow((t - 0.12) / 0.02, 2)) * std::sin(2 * kPi * 1000 * t));
    }
    EXPECT_NEAR(soundtest::peakTimeMs(x, kRate), 120, 3);
}

}  // namespace
