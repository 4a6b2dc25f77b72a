/*
 * Puts one weather on the pond: start() applies the lasting changes (water, ambience, shade or
 * tint) and, for effects that move, subscribes frame() to the engine's frames. Each frame either
 * eases the shade or adds specks to a shared list, then moveSpecks() advances and retires them.
 * The stage, the random source and the leaving flag are kept as pointers, so they must outlive the
 * frame work.
 */
#include "game/scenes/fishing/WeatherShow.h"

#include "engine/app/Engine.h"
#include "game/core/sound/Music.h"

namespace game {
namespace {

constexpr int kDropsPerFrame = 5;
constexpr int kDropFrames = 100;
constexpr int kGustEveryFrames = 5;
constexpr int kGustFrames = 400;
constexpr float kSpeck = 3;

const engine::Color kPaleBlue = engine::Color::bytes(190, 220, 255, 220);
const engine::Color kMurkyGreen = engine::Color::bytes(110, 170, 80);

}  // namespace

void WeatherShow::start(FishingStage& stage, Weather weather, const bool& leaving, engine::Random& rng) {
    stage_ = &stage;
    rng_ = &rng;
    leaving_ = &leaving;
    weather_ = weather;
    // One layer at the weather's place in the interface, under the menus, labels and lines.
    layer_ = engine::Group::create(stage.FishingHud);
    const WeatherTraits& t = traitsOf(weather);
    if (t.fastWater) {
        stage.water->setSequence("Ready2");
        stage.water->play();
    }
    if (t.ambience) PlayMusic(3, t.ambience);
    switch (t.effect) {
        case WeatherEffect::Shade:
            Cloudy = engine::Rect::create(layer_, static_cast<float>(W), static_cast<float>(H), 600, 600);
            Cloudy->setFillColor(engine::Color::rgb(0, 0, 0));
            Cloudy->setAlpha(0.75f);
            break;
        case WeatherEffect::Tint: stage.water->setTint(kMurkyGreen); break;
        case WeatherEffect::Gusts:
        case WeatherEffect::Shower:
        case WeatherEffect::None: break;
    }
    // Tint and None need no frame work, so running() stays false for them. The callback captures
    // this, so the object must stay in place while subscribed.
    if (t.effect == WeatherEffect::Shade || t.effect == WeatherEffect::Gusts || t.effect == WeatherEffect::Shower)
        step_ = stage.engine().frames().add([this](const engine::FrameEvent&) { frame(); });
}

void WeatherShow::frame() {
    if (*leaving_) {
        step_.cancel();
        return;
    }
    engine::Random& rng = *rng_;
    switch (traitsOf(weather_).effect) {
        case WeatherEffect::Shade:
            // On frames when the clock gives no new alpha, the shade is left to the tween already
            // under way.
            if (auto alpha = shade_.step(rng)) {
                engine::TransitionParams p;
                p.time = ShadeClock::kEaseMs;
                p.alpha = *alpha;
                stage_->tween(Cloudy, p);
            }
            break;
        case WeatherEffect::Shower:
            for (int i = 0; i < kDropsPerFrame; ++i) {
                // Five drops a frame, each moved for 100 frames, level off at 500 live specks. A
                // drop falls 5 to 20 points a frame, so 500 to 2000 points in its life.
                const float x = static_cast<float>(W + rng.random(-300, 300));
                addSpeck(x, static_cast<float>(H - 200), 0, static_cast<float>(rng.random(5, 20)), false, kDropFrames);
            }
            break;
        case WeatherEffect::Gusts:
            // The counter is tested before it grows, so the first frame already sends a gust
            // speck, then every fifth one does.
            if (gustCounter_++ % kGustEveryFrames == 0) {
                const float y = static_cast<float>(H + rng.random(-300, 300));
                addSpeck(static_cast<float>(W + 500), y, -static_cast<float>(rng.random(5, 20)) / 4, 0, true,
                         kGustFrames);
            }
            break;
        default: break;
    }
    moveSpecks();
}

void WeatherShow::addSpeck(float x, float y, float vx, float vy, bool wobbles, int frames) {
    Speck s;
    s.rect = engine::Rect::create(layer_, x, y, kSpeck, kSpeck);
    s.rect->setFillColor(kPaleBlue);
    s.vx = vx;
    s.vy = vy;
    s.wobbles = wobbles;
    s.framesLeft = frames;
    specks_.push_back(std::move(s));
}

void WeatherShow::moveSpecks() {
    std::erase_if(specks_, [this](Speck& s) {
        // The count is tested before it drops, so a speck made with 100 frames moves 100 times and
        // goes on the next pass. A rect already removed from the display also drops its entry.
        if (s.framesLeft-- <= 0 || s.rect->removed()) {
            s.rect->removeSelf();
            return true;
        }
        const float wobble = s.wobbles ? static_cast<float>(rng_->random(-1, 1)) : 0.f;
        s.rect->translate(s.vx, s.vy + wobble);
        return false;
    });
}

}  // namespace game
