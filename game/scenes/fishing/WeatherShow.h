#pragma once
// What the weather shows over the pond for the whole visit: the drifting shade
// of "Partly Cloudy", the gusts of "Windy", the shower of "Raining", the green of
// "Murky Water", and the ambience on channel 3.
//
//   WeatherShow show;
//   show.start(stage, Weather::Raining, leaving, rng);   // at once, for the visit
//   leaving = true;                                        // its frame work stops itself
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "engine/display/Shapes.h"
#include "game/scenes/fishing/FishingStage.h"
#include "game/scenes/fishing/FishingWeather.h"

namespace game {

class WeatherShow {
public:
    // `leaving` is the scene's flag; the frame work ends on the first frame that finds it true.
    void start(FishingStage& stage, Weather weather, const bool& leaving, engine::Random& rng);
    void stop() { step_.cancel(); }
    bool running() const { return step_.active(); }

    // The shade of "Partly Cloudy".
    std::shared_ptr<engine::Rect> Cloudy;
    std::size_t particleCount() const { return specks_.size(); }

private:
    struct Speck {
        std::shared_ptr<engine::Rect> rect;
        float vx = 0, vy = 0;
        bool wobbles = false;  // a gust speck drifts up or down a point each frame
        int framesLeft = 0;
    };
    void frame();
    void addSpeck(float x, float y, float vx, float vy, bool wobbles, int frames);
    void moveSpecks();

    FishingStage* stage_ = nullptr;
    engine::Random* rng_ = nullptr;
    const bool* leaving_ = nullptr;
    Weather weather_ = Weather::Sunny;
    ShadeClock shade_;
    int gustCounter_ = 0;
    engine::GroupPtr layer_;
    std::vector<Speck> specks_;
    engine::Subscription step_;
};

}  // namespace game
