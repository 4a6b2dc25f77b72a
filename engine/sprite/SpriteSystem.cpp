#include "engine/sprite/SpriteSystem.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/sprite/Sprite.h"

namespace engine {

namespace {
const ProcessReset kReset([] { SpriteSystem::instance().clear(); });
}  // namespace

SpriteSystem& SpriteSystem::instance() {
    // Never destroyed: an engine torn down at exit may still hold a pointer to it.
    static SpriteSystem* s = new SpriteSystem();
    return *s;
}

void SpriteSystem::attachToEngine() {
    if (!Engine::exists()) return;
    Engine& e = Engine::get();
    const GroupPtr& stage = e.stage();
    if (stage && attachedStage_.lock() == stage) return;
    // Either a new engine or one without a stage yet: make sure it holds us once.
    e.removeSystem(this);
    e.addSystem(this);
    attachedStage_ = stage;
}

void SpriteSystem::add(const std::shared_ptr<Sprite>& s) {
    attachToEngine();
    if (!s || s->removed() || sprites_.holds(*s)) return;
    sprites_.add({s.get()});
}

void SpriteSystem::forget(Sprite& s) {
    if (!sprites_.remove(s)) return;
    // Without frames (a test, a loading screen) the gaps are closed now and then.
    if (!advancing_ && sprites_.wantsClosing()) sprites_.closeGaps();
}

void SpriteSystem::clear() {
    sprites_.clear();
    lastPassMs_ = 0;
    attachedStage_.reset();
}

void SpriteSystem::advanceSprites(double nowMs) {
    if (advancing_) return;
    advancing_ = true;
    // Sprites made by a listener during this pass are appended and wait for the
    // next frame; index access stays valid while the vector grows. A sprite that
    // goes meanwhile clears its own place, so every one reached is alive; it
    // holds itself while its listeners run (see Sprite::advance).
    auto& entries = sprites_.records();
    const std::size_t n = entries.size();
    // A clock that went back (another engine) is heard by every sprite, so each
    // takes up the new time.
    const bool clockWentBack = nowMs < lastPassMs_;
    lastPassMs_ = nowMs;
    for (std::size_t i = 0; i < n; ++i)
        if (Sprite* s = entries[i].sprite; s && (entries[i].dueAt <= nowMs || clockWentBack)) s->advance(nowMs);
    if (sprites_.hasGaps()) sprites_.closeGaps();
    advancing_ = false;
}

}  // namespace engine
