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

#include "engine/sprite/ImageSheet.h"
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

// How a look's frame sits in a square item frame of `size` points: the picture drawn
// in the frame (not its whole cell, which is mostly empty) fills the frame less a margin,
// at a whole multiple of its pixels so the pixel art stays crisp; only a picture larger
// than the frame is scaled down. The offset moves the cell so the picture is centred.
//
//   LookFit fit = FitLookInFrame(sheet.frame(sprite->sheetFrame()), 56);
//   sprite->setScale(fit.scale, fit.scale);
//   sprite->setPosition(x + fit.dx, y + fit.dy);
struct LookFit {
    float scale = 1, dx = 0, dy = 0;
};
LookFit FitLookInFrame(const engine::SheetFrameRect& frame, float size);

}  // namespace game
