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
    if (!s || s->removed() || s->systemSlot_ != Sprite::kNoSlot) return;
    s->systemSlot_ = sprites_.size();
    sprites_.push_back(s.get());
}

void SpriteSystem::forget(Sprite& s) {
    if (s.systemSlot_ >= sprites_.size() || sprites_[s.systemSlot_] != &s) return;
    sprites_[s.systemSlot_] = nullptr;
    s.systemSlot_ = Sprite::kNoSlot;
    ++gone_;
    // Without frames (a test, a loading screen) the gaps are closed now and then.
    if (!advancing_ && gone_ > 32 && gone_ * 2 > sprites_.size()) closeGaps();
}

void SpriteSystem::closeGaps() {
    std::size_t kept = 0;
    for (Sprite* s : sprites_) {
        if (!s) continue;
        s->systemSlot_ = kept;
        sprites_[kept++] = s;
    }
    sprites_.resize(kept);
    gone_ = 0;
}

void SpriteSystem::clear() {
    for (Sprite* s : sprites_)
        if (s) s->systemSlot_ = Sprite::kNoSlot;
    sprites_.clear();
    gone_ = 0;
    attachedStage_.reset();
}

void SpriteSystem::advanceSprites(double nowMs) {
    if (advancing_) return;
    advancing_ = true;
    // Sprites made by a listener during this pass are appended and wait for the
    // next frame; index access stays valid while the vector grows. A sprite that
    // goes meanwhile clears its own place, so every one reached is alive; it
    // holds itself while its listeners run (see Sprite::advance).
    const std::size_t n = sprites_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Sprite* s = sprites_[i]) s->advance(nowMs);
    if (gone_ > 0) closeGaps();
    advancing_ = false;
}

}  // namespace engine
