/*
 * Finds a set's sequence by exact name, the first match winning, and creates sprites that share
 * the set's sheet.
 */
#include "game/anim/SpriteSet.h"

namespace game {

const SpriteSequence* SpriteSet::sequence(const std::string& seqName) const {
    for (const SpriteSequence& s : sequences)
        if (s.name == seqName) return &s;
    return nullptr;
}

std::shared_ptr<engine::Sprite> makeSprite(const engine::GroupPtr& parent, const SpriteSet& set) {
    return engine::Sprite::create(parent, set.sheet, set.sequences);
}

}  // namespace game
