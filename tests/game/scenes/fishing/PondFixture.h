#pragma once
// The game started headless as the executable starts it (start-up, first run,
// a set clock), then a fishing scene, driven by touches frame by frame. Every
// touch is also written down as a line of an --input script, so the same play
// can be replayed on the built executable with the same seed.
//
//   class ReelFish : public dctest::PondFixture {};
//   TEST_F(ReelFish, Something) {
//       enterScene("reelfish", 7);
//       runUntil([&] { return reel().startButton() != nullptr; });
//       press(70, 140);  release(70, 140);
//   }
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/physics/Body.h"
#include "game/core/GameState.h"
#include "game/scenes/fishing/FishTutorialScene.h"
#include "game/scenes/fishing/FishingScenes.h"
#include "game/scenes/fishing/ReelFishScene.h"
#include "game/startup/StartUp.h"
#include "tests/support/game/GameFixture.h"

namespace dctest {

class PondFixture : public GameFixture {
public:
    // The executable's --date for kDate.
    static constexpr const char* kDateOption = "2024-05-14T10:30:00";

protected:
    bool ownResources() const override { return false; }
    engine::EngineOptions options() override {
        engine::EngineOptions o = GameFixture::options();
        o.seed = seed_;
        o.date = kDate;
        return o;
    }
    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setEchoToStderr(false);
    }

public:
    void step(int frames) { stepFrames(frames); }

    // The start-up, as a launch with --seed `seed` runs it, then the scene; with
    // `sceneSeed` the generator is seeded again just before the scene is built.
    void enterScene(const std::string& name, std::uint64_t seed, std::optional<std::uint64_t> sceneSeed = {}) {
        seed_ = seed;
        // As a fresh process: nothing of an earlier start carries over.
        game::ResetGameState();
        remakeEngine();
        recorder = &engine::Audio::get().useRecorder();
        recorder->setClock([this] { return eng().nowMs(); });
        game::timer2.useTimers(&eng().timers());
        game::RegisterFishingScenes(eng().scenes());
        game::RunStartUp(eng());
        eng().scenes().gotoScene(name, engine::SceneEffect::None);
        if (sceneSeed) eng().random().seed(*sceneSeed);
        stepFrames(1);
    }

    game::ReelFishScene& reel() {
        auto* s = dynamic_cast<game::ReelFishScene*>(eng().scenes().current());
        if (!s) throw std::runtime_error("the current scene is not reelfish");
        return *s;
    }

    game::FishTutorialScene& tutorial() {
        auto* s = dynamic_cast<game::FishTutorialScene*>(eng().scenes().current());
        if (!s) throw std::runtime_error("the current scene is not fish");
        return *s;
    }

    // Frames until `done` holds, at most `limit`; answers whether it held.
    bool runUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            stepFrames(1);
        }
        return done();
    }

    // Touches, dispatched in the next frame, and written into the script.
    void press(float x, float y) { queue(engine::TouchPhase::Began, "began", x, y); }
    void moveTo(float x, float y) { queue(engine::TouchPhase::Moved, "moved", x, y); }
    void release(float x, float y) { queue(engine::TouchPhase::Ended, "ended", x, y); }
    // A press held for `frames` frames of the hold, then released.
    void hold(float x, float y, int frames) {
        press(x, y);
        stepFrames(frames);
        release(x, y);
        stepFrames(1);
    }
    // A swipe from (x, y) by (dx, dy), held for `frames` frames.
    void swipe(float x, float y, float dx, float dy, int frames = 2) {
        press(x, y);
        stepFrames(1);
        moveTo(x + dx, y + dy);
        stepFrames(frames);
        release(x + dx, y + dy);
        stepFrames(1);
    }
    void tap(float x, float y) {
        press(x, y);
        release(x, y);
        stepFrames(1);
    }
    std::string script() const { return script_.str(); }
    // How often a sound file was started (on any channel).
    int plays(const std::string& path) const {
        int n = 0;
        for (const auto& p : recorder->plays()) n += p.path.find(path) != std::string::npos;
        return n;
    }
    // Whether the resource file `path` sounds on that channel now.
    bool playingOn(int channel, const std::string& path) const {
        auto p = recorder->current(channel);
        return p && p->path.size() >= path.size() && p->path.compare(p->path.size() - path.size(), path.size(), path) == 0;
    }

    engine::RecordingBackend* recorder = nullptr;

    std::uint64_t seed_ = 1;

protected:
    void queue(engine::TouchPhase phase, const char* name, float x, float y) {
        touch(phase, x, y);
        script_ << eng().frame() + 1 << ' ' << name << " 0 " << x << ' ' << y << '\n';
    }
    std::ostringstream script_;
};

}  // namespace dctest
