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
    sprites_.push_back(s);
}

void SpriteSystem::advanceSprites(double nowMs) {
    if (advancing_) return;
    advancing_ = true;
    // Sprites made by a listener during this pass are appended and wait for the
    // next frame; index access stays valid while the vector grows.
    const std::size_t n = sprites_.size();
    bool dead = false;
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<Sprite> s = sprites_[i].lock();
        if (!s || s->removed()) {
            dead = true;
            continue;
        }
        s->advance(nowMs);
    }
    if (dead) {
        sprites_.erase(std::remove_if(sprites_.begin(), sprites_.end(),
                                      [](const std::weak_ptr<Sprite>& w) {
                                          auto s = w.lock();
                                          return !s || s->removed();
                                      }),
                       sprites_.end());
    }
    advancing_ = false;
}

}  // namespace engine
