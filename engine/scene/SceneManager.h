#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/Group.h"

namespace engine {

// A scene builds its display groups into view when it is created; the manager
// removes view (and everything in it) when the scene is left.
class Scene {
public:
    virtual ~Scene() = default;
    GroupPtr view;
    virtual void create() {}
    // Called just before view is removed: stop listeners and timers here.
    virtual void destroy() {}
};

enum class SceneEffect { None, Fade };

class SceneManager {
public:
    // Fade through black: kFadeMs to black, the swap, kFadeMs back.
    static constexpr double kFadeMs = 250;
    using Factory = std::function<std::unique_ptr<Scene>()>;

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
    void attach(const GroupPtr& sceneLayer, const GroupPtr& overlayLayer);
    void update(double nowMs);
    void shutdown();

private:
    void swap(const std::string& name);
    std::map<std::string, Factory> factories_;
    std::unique_ptr<Scene> current_;
    std::string currentName_, lastRequested_, pending_;
    SceneEffect pendingEffect_ = SceneEffect::None;
    bool hasPending_ = false;
    GroupPtr sceneLayer_, overlayLayer_;
    std::shared_ptr<DisplayObject> fadeRect_;
    double fadeStart_ = -1;
    std::string fadeTarget_;
    bool swapped_ = false;
};

}  // namespace engine
