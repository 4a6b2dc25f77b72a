#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite/ImageSheet.h"
#include "engine/sprite/Sprite.h"

namespace game {

// One named animation of a set: a frame range, or (once in the game) a frame list.
using SpriteSequence = engine::SequenceData;

// An image sheet with its named sequences, registered under a base name. The
// sheet is `<base>_Sheet` and the list `<base>_Data` in the game's own words;
// every sprite made from a set shares its sheet.
struct SpriteSet {
    std::string name;             // base name, e.g. "monster_slime", "fx_campfire"
    std::string descriptor;       // the descriptor it was built from, e.g. "campfire"
    engine::ImageSheetPtr sheet;  // <base>_Sheet
    std::vector<SpriteSequence> sequences;  // <base>_Data; a sprite starts on the first

    const SpriteSequence* sequence(const std::string& seqName) const;
};

// A sprite of the set in parent, on its first sequence, frame 1, not playing.
std::shared_ptr<engine::Sprite> makeSprite(const engine::GroupPtr& parent, const SpriteSet& set);

}  // namespace game
