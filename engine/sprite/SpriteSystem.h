#pragma once
#include <limits>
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
    // Called by a sprite whose playback changed: when its next advance is due.
    void noteDue(const Sprite& s, double dueAt) {
        if (sprites_.holds(s)) sprites_.of(s).dueAt = dueAt;
    }

    // Makes sure the running engine calls this system (a new engine is joined
    // the first time a sprite is made under it).
    void attachToEngine();

private:
    // Most frames change no sprite's picture: the pass reads each sprite's
    // next due time here and visits only those whose time has come.
    struct Entry {
        Sprite* sprite = nullptr;  // null where one went
        double dueAt = -std::numeric_limits<double>::infinity();
    };
    PackedSlots<Entry, Sprite, &Entry::sprite, &Sprite::systemSlot_> sprites_;
    std::weak_ptr<Group> attachedStage_;
    bool advancing_ = false;
    double lastPassMs_ = 0;
};

}  // namespace engine
