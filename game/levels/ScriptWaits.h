#pragma once
// What a level script's scenes wait on: delayed calls of the timer registry (so a
// scene's cancel-all ends them too), tweens and per-frame listeners, all of which
// end when the script stops; a tween's end is also skipped once its object is
// gone, so no wait ever acts on a sprite a floor reset or a scene change removed.
//
//   ScriptWaits waits_;                               // a member of the script
//   waits_.start(args.engine);                        // Initialize
//   waits_.later(500, [this] { getUp(); });
//   waits_.tween(faerie, rise, [this] { flyToHero(); });
//   watcher_ = waits_.everyFrame([this] { WhatIntro(); });
//   waits_.stop();                                    // Unload: nothing of it runs on
#include <functional>
#include <memory>

#include "engine/audio/Sound.h"
#include "engine/core/Scope.h"
#include "engine/display/DisplayObject.h"
#include "engine/time/Transitions.h"

namespace engine {
class Engine;
}

namespace game {

class ScriptWaits {
public:
    ScriptWaits() = default;
    ~ScriptWaits() { stop(); }
    ScriptWaits(const ScriptWaits&) = delete;
    ScriptWaits& operator=(const ScriptWaits&) = delete;

    // A new run on `eng` (nothing runs without one); what the last run left is dropped.
    void start(engine::Engine* eng);
    void stop();
    engine::Engine* engine() const { return eng_; }

    // Marked `exclude`, the call outlives a cancel-all of the registry (not stop()).
    void later(double ms, std::function<void()> fn, bool exclude = false);
    void tween(const engine::DisplayObjectPtr& obj, engine::TransitionParams p, std::function<void()> then = {});
    // Every running tween of this script ends where it stands, its end unrun; the
    // delayed calls and the listeners go on.
    void cancelTweens() { scope_.cancelAll(); }
    [[nodiscard]] engine::Subscription everyFrame(std::function<void()> fn);

private:
    engine::Engine* eng_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Scope scope_;  // the tweens; last, so it goes first
};

// Still on screen: made, and not removed since.
inline bool standing(const engine::DisplayObjectPtr& o) { return o && !o->removed(); }
// Once, on any free channel; silent when the sound did not load.
void playSound(const engine::SoundPtr& s);

}  // namespace game
