#pragma once
// The animated look a panel, the status overview or a transmute cell shows for a
// piece: its look's sprite set by Skin, playing "Ready" for a weapon or shield.
// Armor looks have no "Ready"; theirs plays the set's first sequence, the hero in
// that armor walking toward the viewer.
//
//   if (std::optional<LookPreview> look = LookPreviewFor(ItemKind::Armor, piece->Skin.value_or(""))) {
//       auto s = makeSprite(frame, *look->set);
//       s->setSequence(look->sequence);
//       s->play();
//   }                                        // nothing: the frame stands empty, the lines go on
#include <optional>
#include <string>

#include "game/anim/SpriteSet.h"
#include "game/combat/ItemKind.h"

namespace game {

struct LookPreview {
    const SpriteSet* set = nullptr;
    std::string sequence;
};

// Nothing for a skin the catalogue does not know (or a set without sequences),
// and for plain items.
std::optional<LookPreview> LookPreviewFor(ItemKind kind, const std::string& skin);

}  // namespace game
