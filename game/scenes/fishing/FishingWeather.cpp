/*
 * Holds one table row of traits per weather and answers lookups by value or by name. The roll
 * picks a row, and ShadeClock counts frames to time the drifting shade.
 */
#include "game/scenes/fishing/FishingWeather.h"

namespace game {
namespace {

// In draw order: a roll of 1 is the first row.
constexpr WeatherTraits kTraits[] = {
    {Weather::Sunny, "Sunny", 0.5f, "Rainbowfin", RestingPose::JumpPaused, false, false, WeatherEffect::None,
     nullptr},
    {Weather::PartlyCloudy, "Partly Cloudy", 0.75f, "Gem", RestingPose::JumpPaused, false, false,
     WeatherEffect::Shade, nullptr},
    {Weather::Windy, "Windy", 0.5f, "Diamond", RestingPose::ReadyWindPlaying, true, true, WeatherEffect::Gusts,
     "BGM/windy.wav"},
    {Weather::Raining, "Raining", 0.65f, "Gem", RestingPose::JumpPaused, false, false, WeatherEffect::Shower,
     "BGM/rain.mp3"},
    {Weather::MurkyWater, "Murky Water", 0.97f, "Bag Slot", RestingPose::JumpPaused, false, false,
     WeatherEffect::Tint, nullptr},
};

constexpr float kShadeLevels[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f};

}  // namespace

// Indexes by the enum's value, so the rows of kTraits must stay in the order of Weather. Windy is
// 2 and reads the third row.
const WeatherTraits& traitsOf(Weather w) { return kTraits[static_cast<int>(w)]; }

std::string_view weatherName(Weather w) { return traitsOf(w).name; }

std::optional<Weather> weatherFromName(std::string_view name) {
    for (const WeatherTraits& t : kTraits)
        if (name == t.name) return t.weather;
    return std::nullopt;
}

Weather RollWeather(engine::Random& rng) { return static_cast<Weather>(rng.random(1, 5) - 1); }

// The threshold is drawn on the first frame of each cycle. With 100 drawn, 99 calls answer nullopt
// and the 100th answers a level and restarts the count.
std::optional<float> ShadeClock::step(engine::Random& rng) {
    if (counter_ == 0) threshold_ = static_cast<int>(rng.random(100, 300));
    if (++counter_ < threshold_) return std::nullopt;
    counter_ = 0;
    return kShadeLevels[rng.random(1, 5) - 1];
}

}  // namespace game
