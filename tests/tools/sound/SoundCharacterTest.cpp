// Effects that must sound like their names, and pairs a player must be able to tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/tools/sound/DecodedSounds.h"
#include "tests/tools/sound/SoundAnalysis.h"

namespace {

using soundtest::kRate;

// Gives an empty vector when the file did not decode, so each test asserts on that before
// measuring.
const std::vector<float>& sound(const std::string& name) { return soundtest::decodedSound("SFX/" + name + ".wav"); }

TEST(SoundCharacter, FireRoarsLowRatherThanCrackling) {
    for (const char* name : {"fire", "fire2", "fire3", "fire4"}) {
        const auto& x = sound(name);
        ASSERT_FALSE(x.empty()) << name;
        // Four edges make three shares: below 2 kHz, 2 to 6 kHz, and 6 kHz up to half the sample
        // rate. The middle one is left free.
        const auto share = soundtest::bandShare(x, kRate, {0, 2000, 6000, kRate / 2.0});
        EXPECT_GT(share[0], 0.6) << name << ": the roar under 2 kHz carries most of it";
        EXPECT_LT(share[2], 0.15) << name << ": little above 6 kHz";
    }
}

TEST(SoundCharacter, AFallIsAirRushingAndSinkingNotAWhistle) {
    const auto& x = sound("fall");
    ASSERT_FALSE(x.empty());
    const std::size_t third = x.size() / 3;
    const std::span<const float> all(x);
    // The pitch has to drop by more than an octave: an opening third centred on 3000 Hz needs a
    // closing third centred under 1500 Hz.
    EXPECT_GT(soundtest::centroidHz(all.first(third), kRate), 2 * soundtest::centroidHz(all.last(third), kRate));
    // The end time is clamped to the sound's length, so 0 to 10 takes in all of a shorter sound.
    EXPECT_LT(soundtest::tonalityDb(x, kRate, 0, 10), 19) << "a noise, not a tone";
}

TEST(SoundCharacter, TheHealingSwingRingsOnAfterItsWhoosh) {
    const auto& x = sound("castrod");
    ASSERT_FALSE(x.empty());
    // Starting at 0.15 s leaves the noisy swing out of the average, which would otherwise pull the
    // chime's reading down.
    EXPECT_GT(soundtest::tonalityDb(x, kRate, 0.15, 0.8), 18) << "a chime after the swing";
    EXPECT_GT(soundtest::audibleSeconds(x, kRate), 0.6);
}

TEST(SoundCharacter, SoundsOfOneFamilyDifferInPitchLengthOrTimbre) {
    // Distinct: a centroid 1.4 times the other's, a length 1.6 times, or third-octave
    // profiles more than 4.5 dB apart on average.
    const char* pairs[][2] = {
        {"battle_hit1", "battle_punch"},  {"battle_hit1", "hitfloor"},       {"battle_punch", "hitfloor"},
        {"splode", "splode1"},            {"splode", "splode2"},             {"splode", "splode3"},
        {"splode1", "splode2"},           {"splode1", "splode3"},            {"splode2", "splode3"},
        {"loot", "lootequip"},            {"weapon_light", "weapon_light2"}, {"weapon_light", "dash"},
        {"weapon_light2", "dash"},        {"castrod", "skill_toss"},         {"castrod", "weapon_axe"},
        {"skill_toss", "weapon_axe"},     {"battle_takedmg", "battle_takedmg2"},
        {"weapon_flimsy", "weapon_flimsy2"},
    };
    // Larger over smaller, so the order of a pair does not matter: 200 and 300 Hz give 1.5 either
    // way. The floor avoids dividing by zero.
    auto ratio = [](double a, double b) { return std::max(a, b) / std::max(1e-9, std::min(a, b)); };
    for (const auto& p : pairs) {
        const auto &a = sound(p[0]), &b = sound(p[1]);
        ASSERT_FALSE(a.empty() || b.empty()) << p[0] << " / " << p[1];
        const double pitch = ratio(soundtest::centroidHz(a, kRate), soundtest::centroidHz(b, kRate));
        const double length = ratio(soundtest::audibleSeconds(a, kRate), soundtest::audibleSeconds(b, kRate));
        const auto pa = soundtest::thirdOctaveProfile(a, kRate), pb = soundtest::thirdOctaveProfile(b, kRate);
        double sum = 0;
        // Both profiles have the same number of bands, since the bands are fixed and do not depend
        // on the sound. Squaring makes a few large differences count for more than many small
        // ones: 9 dB in a quarter of the bands and none elsewhere gives 4.5.
        for (std::size_t i = 0; i < pa.size(); ++i) sum += (pa[i] - pb[i]) * (pa[i] - pb[i]);
        const double timbre = std::sqrt(sum / pa.size());
        // One clear difference is enough, so a pair may share pitch and length if its timbre
        // differs.
        EXPECT_TRUE(pitch >= 1.4 || length >= 1.6 || timbre >= 4.5)
            << p[0] << " / " << p[1] << ": centroids x" << pitch << ", lengths x" << length << ", profiles " << timbre << " dB apart";
    }
}

}  // namespace
