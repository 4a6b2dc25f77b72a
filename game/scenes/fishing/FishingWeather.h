#pragma once
// The weather of one visit to the pond: rolled once on entry, it decides how
// clear the water is, what the rare rolls of every pool bring, how the hero
// stands between casts, and which effect and ambience run.
//
//   Weather w = RollWeather(rng);                 // 1..5, each equally likely
//   const WeatherTraits& t = traitsOf(w);
//   water->setAlpha(t.waterOpacity);              // once a pool is ready
//   roundMenu.setText("Weather: " + std::string(weatherName(w)));
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Random.h"

namespace game {

enum class Weather { Sunny, PartlyCloudy, Windy, Raining, MurkyWater };

// What runs in the interface while the weather lasts.
enum class WeatherEffect {
    None,
    Shade,   // a black veil whose darkness drifts (ShadeControl)
    Gusts,   // specks blown in from the right (GustControl)
    Shower,  // drops falling from the top (ShowerControl)
    Tint,    // the water is tinted green
};

// How the hero waits between casts.
enum class RestingPose {
    JumpPaused,        // "Jump", frame 1, paused
    ReadyWindPlaying,  // "Ready Wind" from frame 1, playing
};

struct WeatherTraits {
    Weather weather;
    const char* name;           // shown in the round menu
    float waterOpacity;         // the water's alpha once a pool is ready
    const char* special;        // the ItemName of rolls 2 to 9
    RestingPose pose;
    bool fishWind;              // "Fish Wind" 400 ms after a cast and each steering swipe
    bool fastWater;             // the water plays "Ready2"
    WeatherEffect effect;
    const char* ambience;       // looping on channel 3, or nullptr
};

const WeatherTraits& traitsOf(Weather w);
std::string_view weatherName(Weather w);
std::optional<Weather> weatherFromName(std::string_view name);

// One draw of 1 to 5: Sunny, Partly Cloudy, Windy, Raining, Murky Water.
Weather RollWeather(engine::Random& rng);

// The "Partly Cloudy" shade's drift: a frame counter runs to a threshold drawn
// from 100 to 300; when it gets there it starts again and the shade is told a
// new darkness drawn from 0.2, 0.3, 0.4, 0.5 and 0.6 (eased over 1000 ms).
class ShadeClock {
public:
    static constexpr double kEaseMs = 1000;
    // One frame; the alpha to ease to when the threshold was reached.
    std::optional<float> step(engine::Random& rng);
    int counter() const { return counter_; }
    int threshold() const { return threshold_; }

private:
    int counter_ = 0, threshold_ = 0;
};

}  // namespace game
