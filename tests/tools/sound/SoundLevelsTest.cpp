// Every generated file against the loudness table it was levelled to, measured from the
// files as the game decodes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "tests/tools/sound/DecodedSounds.h"
#include "tests/tools/sound/SoundAnalysis.h"
#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/SoundLevels.h"

namespace {

using soundgen::Category;
using soundgen::LevelRow;
using soundgen::levelRow;
using soundtest::kRate;

// The lower end of a row's window: a target of -20 with a tolerance of 1 allows -21 to -19.
double lowest(const LevelRow& r) { return r.target - r.tolerance; }
double highest(const LevelRow& r) { return r.target + r.tolerance; }

// Loops are left out, and so are rows without a measure, which stand for files meant to be silent.
bool isEffect(const LevelRow& r) { return !soundgen::isLoop(r.category) && r.measure != soundgen::Measure::None; }

// Every file the game names, decoded, with its row.
struct Measured {
    std::string name;
    const LevelRow* row;
    // Points into the decoded cache, whose map entries do not move when others are added.
    const std::vector<float>* samples;
    soundgen::Loudness loudness;
    // The figure the row's target is compared with: gated loudness over the whole file, or
    // otherwise its loudest 100 ms.
    double level() const { return row->measure == soundgen::Measure::Gated ? loudness.integrated : loudness.loudest100; }
    bool loop() const { return soundgen::isLoop(row->category); }
};

// Measured once on first use and shared by the level tests, because decoding and measuring every
// file is slow.
const std::vector<Measured>& measured() {
    static const std::vector<Measured> all = [] {
        std::vector<Measured> out;
        const auto& decoded = soundtest::decodedSounds();
        for (const auto& name : soundtest::everySoundFile()) {
            const LevelRow* row = soundgen::levelFor(name);
            auto it = decoded.find(name);
            // Files without a row or without samples are dropped here. The window test compares
            // the counts, so a dropped file still fails there.
            if (!row || it == decoded.end()) continue;
            // Loops are measured as loops, so a loud moment lying across the seam is not cut in
            // two.
            out.push_back({name, row, &it->second, soundgen::measureLoudness(it->second, kRate, soundgen::isLoop(row->category))});
        }
        return out;
    }();
    return all;
}

TEST(SoundLevelTable, NamesEveryFileTheGamePlaysAndNoOther) {
    const auto files = soundtest::everySoundFile();
    for (const auto& name : files) EXPECT_NE(soundgen::levelFor(name), nullptr) << name << " has no category";
    for (const auto& row : soundgen::kFileCategories)
        EXPECT_EQ(files.count(std::string(row.file)), 1u) << row.file << " is not a file the game plays";
    // With names matching in both directions, only a repeated row can make the counts differ: four
    // rows for three files means one is listed twice.
    EXPECT_EQ(std::size(soundgen::kFileCategories), files.size()) << "a file is listed twice";
}

// Looks only at the table, not at the audio, so a changed target that upsets the balance fails
// here before any file is generated again.
TEST(SoundLevelTable, KeepsTheBalanceBetweenCategories) {
    const auto& music = levelRow(Category::Music);
    const auto& explosion = levelRow(Category::Explosion);
    const auto& hit = levelRow(Category::Hit);
    EXPECT_EQ(levelRow(Category::Ambience).target, music.target) << "music and ambience at one level";
    // The whole window has to fit, not just the target: with music at -23, the lowest allowed
    // level is at least -19 and the highest at most -15.
    for (Category c : {Category::Swing, Category::Hit}) {
        // Clearly above the music, by 4 to 8 LU on their loudest 100 ms.
        EXPECT_GE(lowest(levelRow(c)), music.target + 4) << levelRow(c).name;
        EXPECT_LE(highest(levelRow(c)), music.target + 8) << levelRow(c).name;
    }
    for (const auto& r : soundgen::kLevelRows) {
        if (!isEffect(r)) continue;
        EXPECT_LE(highest(r), highest(explosion) + 3) << r.name << " may come out more than 3 LU above an explosion";
        // The explosion row is skipped because its target cannot be less than itself.
        if (r.category != Category::Explosion) {
            EXPECT_LT(r.target, explosion.target) << r.name << " is meant under the explosions";
        }
    }
    // Comparing the top of one window with the bottom of the other keeps the order even when both
    // files sit at the far end of their tolerance.
    EXPECT_LT(highest(levelRow(Category::Jingle)), lowest(explosion)) << "jingles and level-ups under the explosions";
    const auto& ui = levelRow(Category::Interface);
    EXPECT_GT(lowest(ui), music.target) << "interface sounds audible over the music";
    EXPECT_LT(highest(ui), lowest(hit)) << "interface sounds never above the hits";
    for (Category c : {Category::Music, Category::Ambience})
        EXPECT_LT(levelRow(c).loudest100CeilingLufs, std::min(lowest(hit), lowest(levelRow(Category::Swing))))
            << "a loop's loudest moment stays under the combat sounds";
}

TEST(SoundLevels, EveryFileLiesInItsCategorysWindow) {
    // Stops the test when files were dropped, since the loop below would pass over them unnoticed.
    ASSERT_EQ(measured().size(), soundtest::everySoundFile().size()) << "some files were not decoded";
    for (const auto& m : measured()) {
        const LevelRow& r = *m.row;
        SCOPED_TRACE(m.name + " (" + r.name + ")");
        if (r.measure == soundgen::Measure::None) {
            // Pure silence has no finite peak in decibels, the logarithm of zero being minus
            // infinity. The window checks are then skipped, as they would mean nothing.
            EXPECT_FALSE(std::isfinite(m.loudness.peakDb)) << "meant to be silent";
            continue;
        }
        EXPECT_GE(m.level(), lowest(r));
        EXPECT_LE(m.level(), highest(r));
        EXPECT_LE(m.loudness.peakDb, r.peakCeilingDb);
        EXPECT_LT(m.loudness.dc, 0.01);
        // Only a negative ceiling is a limit; zero or more means the row sets none.
        if (r.loudest100CeilingLufs < 0) {
            EXPECT_LE(m.loudness.loudest100, r.loudest100CeilingLufs);
        }
    }
}

TEST(SoundLevels, NoEffectIsMoreThanThreeLuAboveTheLoudestExplosion) {
    // Start values far below real explosions, so the assertion after the loop fails if none was
    // measured.
    double loudest100 = -100, loudest400 = -100;
    for (const auto& m : measured())
        if (m.row->category == Category::Explosion) {
            // The two maxima are kept apart and may come from different explosions.
            loudest100 = std::max(loudest100, m.loudness.loudest100);
            loudest400 = std::max(loudest400, m.loudness.loudest400);
        }
    ASSERT_GT(loudest100, -100);
    for (const auto& m : measured()) {
        if (!isEffect(*m.row)) continue;
        // Both windows are needed: a brief sound shows its strength over 100 ms, while a sustained
        // one can pass there and still be too loud over 400 ms.
        EXPECT_LE(m.loudness.loudest100, loudest100 + 3) << m.name;
        EXPECT_LE(m.loudness.loudest400, loudest400 + 3) << m.name;
    }
}

TEST(SoundLevels, SwingsPeakWithinFortyMillisecondsOfThePress) {
    int swings = 0;
    for (const auto& m : measured()) {
        // Zero or less means the row sets no limit on when the peak comes.
        if (m.row->peakWithinMs <= 0) continue;
        ++swings;
        EXPECT_LE(soundtest::peakTimeMs(*m.samples, kRate), m.row->peakWithinMs) << m.name;
    }
    // Keeps the test from passing with little or nothing checked, should rows lose their peak
    // limit.
    EXPECT_GE(swings, 13);
}

TEST(SoundLevels, LoopsJoinWithoutAClickOrAStep) {
    for (const auto& m : measured()) {
        if (!m.loop()) continue;
        // The seam is no harsher than the loop's harshest moment elsewhere (a downbeat may
        // fall on it, a click stands 10 dB and more above everything), nor a bigger jump in
        // level than the loop makes anywhere else.
        EXPECT_LE(soundtest::seamHarshnessDb(*m.samples, kRate), 3.0) << m.name;
        // The value is the step at the seam less the largest step elsewhere: 3 LU against 2.5
        // gives 0.5 and passes, 4 against 2.5 gives 1.5 and fails.
        EXPECT_LE(soundtest::seamLoudnessStepLu(*m.samples, kRate), 1.0) << m.name;
    }
}

TEST(SoundLevels, AmbienceEventsAreAsDenseAfterTheSeamAsAnywhere) {
    // Where a loop's events come thick enough to count (five a second and more), the two
    // seconds either side of the seam hold at least two thirds of their share.
    int counted = 0;
    for (const auto& m : measured()) {
        if (m.row->category != Category::Ambience) continue;
        // Read as a loop, so an event right at the seam is compared with the end of the file and
        // not with nothing.
        const auto at = soundtest::onsets(*m.samples, kRate, true);
        const double seconds = static_cast<double>(m.samples->size()) / kRate;
        const double rate = at.size() / seconds;
        if (rate < 5) continue;
        ++counted;
        const auto after = std::count_if(at.begin(), at.end(), [](double t) { return t < 2; });
        // Onset times run from the start of the file, so the stretch before the seam is the last
        // two seconds and the stretch after it the first two.
        const auto before = std::count_if(at.begin(), at.end(), [&](double t) { return t >= seconds - 2; });
        std::ostringstream what;
        what << m.name << ": " << rate << " onsets a second overall";
        // At 10 onsets a second, two seconds would hold 20 on average, and at least 13 are
        // required.
        EXPECT_GE(after, 0.65 * 2 * rate) << what.str();
        EXPECT_GE(before, 0.65 * 2 * rate) << what.str();
    }
    // Sparse loops are skipped above, so without this the test could pass having compared nothing.
    EXPECT_GE(counted, 2) << "the fire and the rain at least have events to count";
}

}  // namespace
