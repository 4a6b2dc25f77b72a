// The pond's tables under a seeded generator: the weather, the pool roll and the
// wandering of its fish.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/scenes/fishing/FishCatalogue.h"
#include "game/scenes/fishing/FishingWeather.h"
#include "game/scenes/fishing/PoolRoll.h"

namespace {

using namespace game;

// These tests call the pond's rule functions directly, with no scene or engine running, and give
// each test its own seeded generator, so a failure repeats exactly. The weather comes first,
// because a pool roll takes it as an argument: it decides what the special rolls bring. The pool
// tests then go from one roll to a whole pool, and the swim tests cover how a fish's x changes
// step by step. Random results are checked by range and by how many different values turn up,
// fixed rolls by exact rows.
constexpr float kHeroX = static_cast<float>(W - 220);

// With five equal draws, 500 rolls give about 100 of each weather. The floor of 60 leaves room for
// chance but catches a weather that takes a neighbour's share.
TEST(FishingWeather, EachOfTheFiveDrawsIsOneWeatherAndAllComeUp) {
    engine::Random rng(3);
    std::map<Weather, int> seen;
    for (int i = 0; i < 500; ++i) ++seen[RollWeather(rng)];
    ASSERT_EQ(seen.size(), 5u);
    for (auto [w, n] : seen) EXPECT_GT(n, 60) << weatherName(w);
}

TEST(FishingWeather, TheTableOfWhatEachWeatherChanges) {
    struct Row {
        Weather w;
        const char* name;
        float opacity;
        const char* special;
        RestingPose pose;
        WeatherEffect effect;
        const char* ambience;
    };
    const Row rows[] = {
        {Weather::Sunny, "Sunny", 0.5f, "Rainbowfin", RestingPose::JumpPaused, WeatherEffect::None, nullptr},
        {Weather::PartlyCloudy, "Partly Cloudy", 0.75f, "Gem", RestingPose::JumpPaused, WeatherEffect::Shade, nullptr},
        {Weather::Windy, "Windy", 0.5f, "Diamond", RestingPose::ReadyWindPlaying, WeatherEffect::Gusts,
         "BGM/windy.wav"},
        {Weather::Raining, "Raining", 0.65f, "Gem", RestingPose::JumpPaused, WeatherEffect::Shower, "BGM/rain.mp3"},
        {Weather::MurkyWater, "Murky Water", 0.97f, "Bag Slot", RestingPose::JumpPaused, WeatherEffect::Tint, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const WeatherTraits& t = traitsOf(r.w);
        EXPECT_EQ(weatherName(r.w), r.name);
        // Name and weather must convert both ways, so a renamed weather has to change in both
        // lookups.
        EXPECT_EQ(weatherFromName(r.name), r.w);
        EXPECT_FLOAT_EQ(t.waterOpacity, r.opacity);
        EXPECT_STREQ(t.special, r.special);
        EXPECT_EQ(t.pose, r.pose);
        EXPECT_EQ(t.effect, r.effect);
        // Both flags belong to Windy alone, so they are derived from the weather here and have no
        // column in the table.
        EXPECT_EQ(t.fishWind, r.w == Weather::Windy);
        EXPECT_EQ(t.fastWater, r.w == Weather::Windy);
        // A null ambience in a row means that weather has no sound file of its own.
        if (r.ambience) {
            EXPECT_STREQ(t.ambience, r.ambience);
        } else {
            EXPECT_EQ(t.ambience, nullptr);
        }
    }
    EXPECT_FALSE(weatherFromName("sunny")) << "names are matched exactly";
}

TEST(FishingWeather, TheShadeWaitsAtLeast100FramesAndThenStaysBetweenPointTwoAndPointSix) {
    engine::Random rng(11);
    ShadeClock clock;
    int frame = 0, changes = 0, lastChange = 0;
    std::set<float> levels;
    while (changes < 40) {
        // The frame is counted before the step, so the first gap also runs from the clock's start:
        // a first change on frame 100 gives a gap of 100, the lowest allowed.
        ++frame;
        if (auto a = clock.step(rng)) {
            const int gap = frame - lastChange;
            EXPECT_GE(gap, 100);
            EXPECT_LE(gap, 300);
            EXPECT_GE(*a, 0.2f);
            EXPECT_LE(*a, 0.6f);
            levels.insert(*a);
            lastChange = frame;
            ++changes;
            // The counter is back at 0 on the very frame of a change, so each wait starts afresh
            // and no frames carry over into the next gap.
            EXPECT_EQ(clock.counter(), 0);
        }
    }
    EXPECT_EQ(levels.size(), 5u) << "each of the five darknesses comes up";
}

TEST(FishCatalogue, SeventeenFishInOrderWithTheirSheets) {
    const auto fish = FishCatalogue();
    ASSERT_EQ(fish.size(), 17u);
    EXPECT_STREQ(fish.front().Name, "Blue Fish");
    EXPECT_STREQ(fish.back().Name, "Black Headfish");
    // The four counts add up to the 17 above (6 + 3 + 5 + 3), so a fish moved to another rarity
    // fails here even though the total stays right.
    EXPECT_EQ(fishOfRarity(1000).size(), 6u);
    EXPECT_EQ(fishOfRarity(300).size(), 3u);
    EXPECT_EQ(fishOfRarity(200).size(), 5u);
    EXPECT_EQ(fishOfRarity(100).size(), 3u);
    // A sheet name is the fish's name in lower case without its spaces, after "fish_".
    EXPECT_EQ(fishSheetName("Blue Fish"), "fish_bluefish");
    EXPECT_EQ(fishSheetName("Red Headfish"), "fish_redheadfish");
    EXPECT_EQ(fishSheetName(kRainbowfin), "fish_rainbowfin");
    EXPECT_EQ(allFishNames().size(), 18u);
}

// The object a roll makes, at the edges of every band, in every weather.
TEST(PoolRoll, RollBandsMakeTheirObjects) {
    // One roll and what it must make. Rolls 2 to 9 have no row, because their object depends on
    // the weather; they are tested separately below.
    struct Band {
        int roll;
        const char* name;  // nullptr: a fish of `rarity`
        int rarity;
        PoolKind kind;
        int difficulty;
        int yFrom, yTo;  // from H
    };
    const Band bands[] = {
        {1, "Gem", 0, PoolKind::Item, 5, 100, 100},
        {10, "Chest2", 0, PoolKind::Item, 5, 100, 100},
        {24, "Chest2", 0, PoolKind::Item, 5, 100, 100},
        {25, "Chest", 0, PoolKind::Item, 5, 100, 100},
        {49, "Chest", 0, PoolKind::Item, 5, 100, 100},
        {50, nullptr, 100, PoolKind::Fish, 4, 25, 75},
        {99, nullptr, 100, PoolKind::Fish, 4, 25, 75},
        {100, nullptr, 200, PoolKind::Fish, 3, 25, 75},
        {199, nullptr, 200, PoolKind::Fish, 3, 25, 75},
        {200, nullptr, 300, PoolKind::Fish, 4, -25, 75},
        {299, nullptr, 300, PoolKind::Fish, 4, -25, 75},
        {300, nullptr, 1000, PoolKind::Fish, 4, -25, 75},
        {1000, nullptr, 1000, PoolKind::Fish, 4, -25, 75},
    };
    engine::Random rng(5);
    for (Weather w : {Weather::Sunny, Weather::PartlyCloudy, Weather::Windy, Weather::Raining, Weather::MurkyWater}) {
        for (const Band& b : bands) {
            SCOPED_TRACE(std::string(weatherName(w)) + " roll " + std::to_string(b.roll));
            // The roll fixes the band, but the height and the fish within a rarity are still
            // drawn, so each band is tried 20 times.
            for (int k = 0; k < 20; ++k) {
                const PoolEntry e = PoolObjectForRoll(b.roll, w, rng);
                EXPECT_EQ(e.Type, b.kind);
                EXPECT_EQ(e.Difficulty, b.difficulty);
                EXPECT_GE(e.y, H + b.yFrom);
                EXPECT_LE(e.y, H + b.yTo);
                if (b.name) {
                    EXPECT_EQ(e.ItemName, b.name);
                } else {
                    bool ofRarity = false;
                    for (const FishRecord* f : fishOfRarity(b.rarity)) ofRarity |= e.ItemName == f->Name;
                    EXPECT_TRUE(ofRarity) << e.ItemName;
                    // A fish carries no image path, unlike the items, whose paths are checked
                    // after the loops.
                    EXPECT_TRUE(e.image.empty());
                }
            }
        }
    }
    EXPECT_EQ(PoolObjectForRoll(1, Weather::Sunny, rng).image, "GFX/gem.png");
    EXPECT_EQ(PoolObjectForRoll(12, Weather::Sunny, rng).image, "GFX/chest2.png");
    EXPECT_EQ(PoolObjectForRoll(30, Weather::Sunny, rng).image, "GFX/chest.png");
}

TEST(PoolRoll, RollsTwoToNineBringTheWeathersSpecial) {
    struct Row {
        Weather w;
        const char* name;
        PoolKind kind;
        const char* image;
    };
    const Row rows[] = {
        {Weather::Sunny, "Rainbowfin", PoolKind::Fish, ""},
        {Weather::PartlyCloudy, "Gem", PoolKind::Item, "GFX/gem.png"},
        {Weather::Windy, "Diamond", PoolKind::Item, "GFX/Items/item_diamond.png"},
        {Weather::Raining, "Gem", PoolKind::Item, "GFX/gem.png"},
        {Weather::MurkyWater, "Bag Slot", PoolKind::Item, "GFX/Items/item_bagslot.png"},
    };
    engine::Random rng(8);
    for (const Row& r : rows) {
        // Both edges and the middle of the special band; its neighbours 1 and 10 are in the table
        // above.
        for (int roll : {2, 5, 9}) {
            SCOPED_TRACE(std::string(r.name) + " roll " + std::to_string(roll));
            const PoolEntry e = PoolObjectForRoll(roll, r.w, rng);
            EXPECT_EQ(e.ItemName, r.name);
            EXPECT_EQ(e.Type, r.kind);
            EXPECT_EQ(e.image, r.image);
            EXPECT_EQ(e.Difficulty, 5);
            // A special fish gets a height drawn between H + 50 and H + 100, while an item lies at
            // exactly H + 100.
            if (r.kind == PoolKind::Fish) {
                EXPECT_GE(e.y, H + 50);
                EXPECT_LE(e.y, H + 100);
            } else {
                EXPECT_EQ(e.y, H + 100);
            }
        }
    }
}

TEST(PoolRoll, APoolHoldsTenToTwentyObjectsPlacedRightOfTheHero) {
    engine::Random rng(21);
    std::set<std::size_t> sizes;
    int farRight = 0, total = 0;
    for (int round = 0; round < 200; ++round) {
        const auto pool = RollPool(rng, Weather::Sunny, kHeroX);
        sizes.insert(pool.size());
        ASSERT_GE(pool.size(), 10u);
        ASSERT_LE(pool.size(), 20u);
        for (const PoolEntry& e : pool) {
            // With the hero at W - 220, places run from W - 90 to W + 380: 471 whole points, both
            // ends included.
            EXPECT_GE(e.x, kHeroX + 130);
            EXPECT_LE(e.x, kHeroX + 600);
            EXPECT_EQ(e.x, static_cast<float>(static_cast<int>(e.x))) << "whole points";
            // An offset above 470 from the hero lies past W + 250, which leaves 471 to 600, or 130
            // places. The roll itself does not clamp them.
            farRight += e.x > W + 250;
            ++total;
        }
    }
    // Every size from 10 to 20 must turn up, which is 11 sizes.
    EXPECT_EQ(sizes.size(), 11u);
    // 130 of the 471 places lie right of the band and are pulled back onto its edge.
    EXPECT_NEAR(static_cast<double>(farRight) / total, 130.0 / 471.0, 0.03);
    EXPECT_EQ(holdInSwimBand(W + 380), W + 250);
    EXPECT_EQ(holdInSwimBand(W - 300), W - 170);
    EXPECT_EQ(holdInSwimBand(W), W);
}

// Whole entries are compared, so an extra or reordered draw in only one of the runs would show.
TEST(PoolRoll, TheSameSeedMakesTheSamePool) {
    engine::Random a(99), b(99);
    EXPECT_EQ(RollPool(a, Weather::Windy, kHeroX), RollPool(b, Weather::Windy, kHeroX));
}

TEST(FishSwim, ASwimHasAWayALengthAndASpeedAndEnds) {
    engine::Random rng(4);
    std::set<int> dirs;
    for (int i = 0; i < 300; ++i) {
        FishSwim s = PickSwim(rng);
        dirs.insert(s.dir);
        EXPECT_TRUE(s.action);
        EXPECT_GE(s.limit, 50);
        EXPECT_LE(s.limit, 500);
        EXPECT_GE(std::abs(s.speed), 0.01f);
        EXPECT_LE(std::abs(s.speed), 1.f);
        EXPECT_EQ(s.speed < 0, s.dir == 1) << "left is negative";
        EXPECT_EQ(s.facing(), s.dir == 1 ? 1.f : -1.f) << "the sheets face left; right is mirrored";
    }
    EXPECT_EQ(dirs.size(), 2u);

    // A limit of 3 at 0.5 a step takes x from 100 through 100.5 and 101 to 101.5, and the third
    // step also clears the action.
    FishSwim s{true, 2, 0, 3, 0.5f};
    float x = 100;
    for (int i = 0; i < 3; ++i) x = SwimStep(s, x);
    EXPECT_FLOAT_EQ(x, 101.5f);
    EXPECT_FALSE(s.action) << "a new swim is picked once the limit is swum";
}

}  // namespace
