#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "engine/scene/SceneLeftovers.h"

namespace engine {
namespace {

// The fade covers the logical screen and far beyond it, so the letterbox bars of
// any window shape go dark too.
constexpr float kFadeCover = 480 * 16;

}  // namespace

SceneManager::SceneManager() : leftovers_(std::make_unique<SceneLeftovers>()) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, Factory f) { factories_[name] = std::move(f); }

bool SceneManager::has(const std::string& name) const { return factories_.count(name) > 0; }

void SceneManager::gotoScene(const std::string& name, SceneEffect effect) {
    lastRequested_ = name;
    if (!has(name)) {
        Log::line("unknown scene " + name);
        return;
    }
    pending_ = name;
    pendingEffect_ = effect;
    hasPending_ = true;
}

SceneEffect SceneManager::effectFromName(const std::string& name) {
    return name == "fade" ? SceneEffect::Fade : SceneEffect::None;
}

bool SceneManager::transitioning() const { return hasPending_ || fadeStart_ >= 0; }

void SceneManager::attach(Engine& engine, const GroupPtr& sceneLayer, const GroupPtr& overlayLayer) {
    engine_ = &engine;
    sceneLayer_ = sceneLayer;
    overlayLayer_ = overlayLayer;
}

void SceneManager::update(double nowMs) {
    leftovers_->step();
    if (hasPending_) {
        if (fadeStart_ >= 0 && !swapped_) {
            // Still going dark: the newer request simply becomes the scene shown.
            fadeTarget_ = pending_;
            hasPending_ = false;
        } else if (fadeStart_ < 0) {
            hasPending_ = false;
            if (pendingEffect_ == SceneEffect::None) {
                swap(pending_);
            } else {
                fadeTarget_ = pending_;
                fadeStart_ = nowMs;
                swapped_ = false;
                if (overlayLayer_) {
                    auto rect = Rect::create(overlayLayer_, 240, 160, kFadeCover, kFadeCover);
                    rect->setFillColor(Color::rgb(0, 0, 0));
                    rect->setAlpha(0);
                    // Hit-testable while still clear, so nothing below is touched twice mid-fade.
                    rect->setHitTestable(true);
                    fadeScope_ += rect->addTouchListener([](TouchEvent&) { return true; });
                    fadeScope_ += rect->addTapListener([](TapEvent&) { return true; });
                    fadeRect_ = rect;
                }
            }
        }
    }
    if (fadeStart_ < 0) return;

    double elapsed = nowMs - fadeStart_;
    float alpha;
    if (!swapped_) {
        if (elapsed >= kFadeMs) {
            swap(fadeTarget_);
            swapped_ = true;
            alpha = 1;
        } else {
            alpha = static_cast<float>(std::clamp(elapsed / kFadeMs, 0.0, 1.0));
        }
    } else {
        alpha = static_cast<float>(std::clamp(1.0 - (elapsed - kFadeMs) / kFadeMs, 0.0, 1.0));
    }
    if (fadeRect_) fadeRect_->setAlpha(alpha);
    if (swapped_ && elapsed >= 2 * kFadeMs) {
        fadeScope_.cancelAll();
        if (fadeRect_) fadeRect_->removeSelf();
        fadeRect_.reset();
        fadeStart_ = -1;
        swapped_ = false;
    }
}

void SceneManager::swap(const std::string& name) {
    auto it = factories_.find(name);
    if (it == factories_.end()) return;
    // The old scene goes first, so the new one never shares the screen with it.
    leaveCurrent();
    std::unique_ptr<Scene> next = it->second ? it->second() : nullptr;
    if (!next) {
        Log::line("scene " + name + " could not be built");
        return;
    }
    next->view = Group::create(sceneLayer_);
    next->engine_ = engine_;
    currentName_ = name;
    current_ = std::move(next);
    current_->create();
}

void SceneManager::leaveCurrent() {
    if (current_) {
        current_->destroy();
        // Nothing the scene subscribed may call into it while it is taken down.
        current_->scope_.cancelAll();
        // The scene and its view go now; what the view held, over the next frames.
        leftovers_->take(std::move(current_));
    }
    currentName_.clear();
}

void SceneManager::updateScene(const FrameEvent& e) {
    if (current_) current_->update(e);
}

void SceneManager::shutdown() {
    hasPending_ = false;
    leaveCurrent();
    leftovers_->clear();
    fadeScope_.cancelAll();
    if (fadeRect_) fadeRect_->removeSelf();
    fadeRect_.reset();
    fadeStart_ = -1;
    swapped_ = false;
}

}  // namespace engine
