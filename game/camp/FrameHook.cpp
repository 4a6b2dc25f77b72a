/*
 * Keeps at most one per-frame step registered, remembering both the listener's id and the engine
 * that issued it, since an id means nothing to another engine and must not be removed there.
 */
#include "game/camp/FrameHook.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace game {

void FrameHook::start(std::function<void()> step) {
    stop();
    if (!engine::Engine::exists()) {
        engine::Log::line("no engine runs: a per-frame step was not started");
        return;
    }
    engine_ = &engine::Engine::get();
    id_ = engine_->frames().add([step = std::move(step)](const engine::FrameEvent&) { step(); });
}

void FrameHook::stop() {
    if (id_ != 0 && engine::Engine::exists() && &engine::Engine::get() == engine_) engine_->frames().remove(id_);
    id_ = 0;
    engine_ = nullptr;
}

}  // namespace game
