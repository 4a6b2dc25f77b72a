#pragma once
#include <string>

#include "engine/sprite/ImageSheet.h"
#include "game/data/SheetDescriptor.h"

namespace game {

// The engine's image sheet for a descriptor's frames, from the given image path.
// Loaders that build their own sheets (the pond, the fish) use this too.
engine::ImageSheetPtr makeImageSheet(const SheetDescriptor& d, const std::string& imagePath);
inline engine::ImageSheetPtr makeImageSheet(const SheetDescriptor& d) {
    return makeImageSheet(d, d.imagePath());
}

}  // namespace game
