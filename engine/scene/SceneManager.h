#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/time/FrameListeners.h"

namespace engine {

class Engine;
class SceneLeftovers;

// A scene builds its display groups into view when it is created; the manager
// removes view when the scene is left, and what view held a slice a frame after
// (SceneLeftovers.h).
//
//   class CampScene : public engine::Scene {
//       void create() override {
//           auto button = engine::Rect::create(view, 240, 300, 80, 30);
//           scope() += button->addTapListener([this](engine::TapEvent&) { return leave(), true; });
//           scope() += engine().timers().performWithDelay(1000, [this](engine::TimerEvent&) { tick(); }, 0);
//       }
//       void update(const engine::FrameEvent& e) override { moveClouds(e.timeMs); }
//   };
//   eng.scenes().registerScene("camp", [] { return std::make_unique<CampScene>(); });
class Scene {
public:
    virtual ~Scene() = default;
    GroupPtr view;
    virtual void create() {}
    // Every frame while the scene is current: first thing of the per-frame
    // listener stage, before the listeners.
    virtual void update(const FrameEvent& e) { (void)e; }
    // Called just before the scope is cancelled and view is removed.
    virtual void destroy() {}

    // What the scene subscribes; cancelled right after destroy().
    Scope& scope() { return scope_; }
    // The engine that runs the scene (set before create()).
    Engine& engine() const { return *engine_; }

private:
    friend class SceneManager;
    Scope scope_;
    Engine* engine_ = nullptr;
};

enum class SceneEffect { None, Fade };

class SceneManager {
public:
    // Fade through black: kFadeMs to black, the swap, kFadeMs back.
    static constexpr double kFadeMs = 250;
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager();
    ~SceneManager();

    void registerScene(const std::string& name, Factory f);
    bool has(const std::string& name) const;
    // Takes effect at the start of the next frame. An unknown name is logged and
    // the current scene stays. Going to the current scene builds a new instance.
    void gotoScene(const std::string& name, SceneEffect effect = SceneEffect::None);
    static SceneEffect effectFromName(const std::string& name);  // "fade" or none

    const std::string& currentName() const { return currentName_; }
    Scene* current() const { return current_.get(); }
    // The last name asked for, known or not (tests read it).
    const std::string& lastRequested() const { return lastRequested_; }
    bool transitioning() const;

    // Engine hooks.
    void attach(Engine& engine, const GroupPtr& sceneLayer, const GroupPtr& overlayLayer);
    void update(double nowMs);
    // The current scene's own update().
    void updateScene(const FrameEvent& e);
    void shutdown();

private:
    void swap(const std::string& name);
    void leaveCurrent();
    // What left scenes held on screen, let go a slice a frame.
    std::unique_ptr<SceneLeftovers> leftovers_;
    Engine* engine_ = nullptr;
    std::map<std::string, Factory> factories_;
    std::unique_ptr<Scene> current_;
    std::string currentName_, lastRequested_, pending_;
    SceneEffect pendingEffect_ = SceneEffect::None;
    bool hasPending_ = false;
    GroupPtr sceneLayer_, overlayLayer_;
    std::shared_ptr<DisplayObject> fadeRect_;
    Scope fadeScope_;
    double fadeStart_ = -1;
    std::string fadeTarget_;
    bool swapped_ = false;
};

}  // namespace engine
