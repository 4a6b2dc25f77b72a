/*
 * Guards delayed calls and tween ends with a shared flag that stop() drops and replaces, so those
 * queued by an earlier run find nothing alive and do nothing. The scope holds the tweens for
 * cancelling. start() has to come before tween() and everyFrame(), which do nothing without an
 * engine.
 */
#include "game/levels/ScriptWaits.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "game/core/GameState.h"

namespace game {

void ScriptWaits::start(engine::Engine* eng) {
    stop();
    eng_ = eng;
}

void ScriptWaits::stop() {
    *alive_ = false;
    // A new flag, not the old one raised again, which would revive the callbacks still waiting.
    alive_ = std::make_shared<bool>(true);
    scope_.cancelAll();
}

void ScriptWaits::later(double ms, std::function<void()> fn, bool exclude) {
    DelayCall(ms, [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
        if (auto a = alive.lock(); a && *a) fn();
    }, exclude);
}

void ScriptWaits::tween(const engine::DisplayObjectPtr& obj, engine::TransitionParams p, std::function<void()> then) {
    if (!standing(obj) || !eng_) return;
    if (then)
        p.onComplete = [alive = std::weak_ptr<bool>(alive_), weak = std::weak_ptr<engine::DisplayObject>(obj),
                        then = std::move(then)] {
            auto a = alive.lock();
            auto o = weak.lock();
            if (a && *a && o && !o->removed()) then();
        };
    scope_ += eng_->transitions().to(obj, std::move(p));
}

engine::Subscription ScriptWaits::everyFrame(std::function<void()> fn) {
    if (!eng_) return {};
    return eng_->frames().add([fn = std::move(fn)](const engine::FrameEvent&) { fn(); });
}

void playSound(const engine::SoundPtr& s) {
    if (s) engine::Audio::get().play(s);
}

}  // namespace game
