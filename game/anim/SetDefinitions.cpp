/*
 * Assembles the sprite set definitions on the first call and returns that same list afterwards;
 * seq packs one animation's values into a sequence.
 */
#include "game/anim/SetDefinitions.h"

namespace game {

namespace anim {
SpriteSequence seq(const std::string& name, int start, int count, int timeMs, int loopCount) {
    SpriteSequence s;
    s.name = name;
    s.start = start;
    s.count = count;
    s.time = timeMs;
    s.loopCount = loopCount;
    return s;
}
}  // namespace anim

const std::vector<SetDefinition>& setDefinitions() {
    static const std::vector<SetDefinition> all = [] {
        std::vector<SetDefinition> v;
        // Equipment comes first, and the catalogue is built in this order.
        anim::addEquipmentSets(v);
        anim::addCreatureSets(v);
        return v;
    }();
    return all;
}

}  // namespace game
