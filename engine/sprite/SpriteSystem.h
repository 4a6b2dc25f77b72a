#pragma once
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/PackedSlots.h"
#include "engine/sprite/Sprite.h"

namespace engine {

class Group;

// Advances every live sprite once a frame, in creation order. Sprites join on
// creation and are not held: a sprite that is removed or destroyed takes itself
// off the list (its place is cleared at once and closed at the next frame), so
// the list never grows past the sprites alive and a frame reads only live ones.
class SpriteSystem : public FrameSystem {
public:
    static SpriteSystem& instance();

    void add(const std::shared_ptr<Sprite>& s);
    void advanceSprites(double nowMs) override;
    // Sprites still held (live ones, plus any that died since the last frame).
    std::size_t size() const { return sprites_.size(); }
    void clear();
    // Called by a sprite that is removed or destroyed.
    void forget(Sprite& s);

    // Makes sure the running engine calls this system (a new engine is joined
    // the first time a sprite is made under it).
    void attachToEngine();

private:
    struct Entry {
        Sprite* sprite = nullptr;  // null where one went
    };
    PackedSlots<Entry, Sprite, &Entry::sprite, &Sprite::systemSlot_> sprites_;
    std::weak_ptr<Group> attachedStage_;
    bool advancing_ = false;
};

}  // namespace engine
