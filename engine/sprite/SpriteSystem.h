#pragma once
#include <memory>
#include <vector>

#include "engine/app/Engine.h"

namespace engine {

class Sprite;
class Group;

// Advances every live sprite once a frame, in creation order. Sprites join on
// creation and are held weakly: a sprite that is removed or destroyed drops out
// at the next frame, so the list never grows past the sprites alive.
class SpriteSystem : public FrameSystem {
public:
    static SpriteSystem& instance();

    void add(const std::shared_ptr<Sprite>& s);
    void advanceSprites(double nowMs) override;
    // Sprites still held (live ones, plus any that died since the last frame).
    std::size_t size() const { return sprites_.size(); }
    void clear() {
        sprites_.clear();
        attachedStage_.reset();
    }

    // Makes sure the running engine calls this system (a new engine is joined
    // the first time a sprite is made under it).
    void attachToEngine();

private:
    std::vector<std::weak_ptr<Sprite>> sprites_;
    std::weak_ptr<Group> attachedStage_;
    bool advancing_ = false;
};

}  // namespace engine
