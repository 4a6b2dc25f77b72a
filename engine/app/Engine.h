#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/display/Group.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameListeners.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"

namespace engine {

constexpr float kScreenWidth = 480;
constexpr float kScreenHeight = 320;
constexpr double kFrameMs = 1000.0 / 60.0;

struct EngineOptions {
    bool headless = true;
    int windowWidth = 960, windowHeight = 540;
    std::string title = "Dungeon Camp";
    std::string documentsDir;  // empty: $XDG_DATA_HOME/dungeoncamp (or ~/.local/share/dungeoncamp)
    std::string resourceDir;   // empty: the build's generated resources
    std::uint64_t seed = 0;
    std::optional<DateTime> date;
    bool vsync = true;
};

// Modules outside the core (physics, sprites) hook into their fixed places of the
// frame through this interface.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void physicsStep() {}
    virtual void deliverCollisions() {}
    virtual void syncBodies() {}
    virtual void advanceSprites(double nowMs) { (void)nowMs; }
    // The frame is whole (what a screenshot of it would show): for observers.
    virtual void frameEnded(std::uint64_t frame) { (void)frame; }
};

class Renderer;

// The runtime: owns the stage, the clocks and every per-frame service. One
// exists at a time. Game code is handed the engine (a scene has engine(), the
// start-up and the services take it); Engine::get() is for the launch code and
// the scene factories. What outlives an engine is listed in core/ProcessState.h.
class Engine {
public:
    explicit Engine(const EngineOptions& opts = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    // The stage: the scene layer (scenes' views) below the overlay layer (fades).
    const GroupPtr& stage() const { return stage_; }
    const GroupPtr& sceneLayer() const { return sceneLayer_; }
    const GroupPtr& overlay() const { return overlay_; }

    Timers& timers() { return timers_; }
    Transitions& transitions() { return transitions_; }
    FrameListeners& frames() { return frames_; }
    TouchDispatcher& touch() { return touch_; }
    SceneManager& scenes() { return scenes_; }
    Files& files() { return files_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Device& device() { return device_; }

    double nowMs() const { return nowMs_; }
    std::uint64_t frame() const { return frame_; }
    bool headless() const { return opts_.headless; }

    void addSystem(FrameSystem* s);
    void removeSystem(FrameSystem* s);

    // One frame of game time, in the fixed order (scene change, input, timers,
    // transitions, the scene's update, frame listeners, physics, collisions,
    // body sync, sprites, frame end); no drawing.
    void step();
    // Draws the stage to the window (or the offscreen surface).
    void render();
    // Renders the current stage and saves the whole window, bars included.
    bool saveScreenshot(const std::string& path);
    // The window's pixels after the last render (RGBA), for tests.
    Pixels readPixels();
    int windowWidth() const;
    int windowHeight() const;
    void resizeWindow(int w, int h);
    // Logical point -> window pixel, for tests.
    Point logicalToWindow(float x, float y) const;

    // Windowed: polls SDL events and paces frames to real time until the window
    // closes or maxFrames have run (< 0: no limit). Headless: runs maxFrames
    // as fast as possible, drawing only the frames a screenshot asks for.
    // Screenshot frames count from 1, as frame() does. Answers false when a
    // screenshot could not be saved or its frame was never reached.
    bool run(long long maxFrames, const std::vector<std::pair<long long, std::string>>& screenshots = {});
    void requestQuit() { quit_ = true; }
    // Touches fed through the normal dispatch at their frames (--input).
    void setInputScript(std::vector<ScriptedTouch> script);

private:
    EngineOptions opts_;
    GroupPtr stage_, sceneLayer_, overlay_;
    Timers timers_;
    Transitions transitions_;
    FrameListeners frames_;
    TouchDispatcher touch_;
    SceneManager scenes_;
    Files files_;
    Clock clock_;
    Random random_;
    Device device_;
    std::vector<FrameSystem*> systems_;
    std::unique_ptr<Renderer> renderer_;
    double nowMs_ = 0;
    std::uint64_t frame_ = 0;
    bool quit_ = false;
    std::vector<ScriptedTouch> script_;
    std::size_t scriptPos_ = 0;

    void queueScriptedTouches();
    bool runWindowed(long long maxFrames, const std::vector<std::pair<long long, std::string>>& shots);
    bool takeScreenshots(const std::vector<std::pair<long long, std::string>>& shots, bool rendered);
};

}  // namespace engine
