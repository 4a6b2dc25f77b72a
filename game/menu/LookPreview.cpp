#include "game/menu/LookPreview.h"

#include <algorithm>
#include <cmath>

#include "game/anim/LoadAnim.h"

namespace game {

std::optional<LookPreview> LookPreviewFor(ItemKind kind, const std::string& skin) {
    const SpriteSet* set = nullptr;
    switch (kind) {
        case ItemKind::Weapon: set = LoadAnim.TargetWeaponLoad(skin); break;
        case ItemKind::Shield: set = LoadAnim.TargetShieldLoad(skin); break;
        case ItemKind::Armor: set = LoadAnim.TargetArmorLoad(skin); break;
        case ItemKind::Item:
        case ItemKind::Unknown: return std::nullopt;
    }
    if (!set || set->sequences.empty()) return std::nullopt;
    if (kind != ItemKind::Armor && set->sequence("Ready")) return LookPreview{set, "Ready"};
    return LookPreview{set, set->sequences.front().name};
}

LookFit FitLookInFrame(const engine::SheetFrameRect& f, float size) {
    constexpr float kMargin = 10;     // the frame's rim and a little air
    constexpr float kMostPixels = 3;  // past this a small knife turns into a blur of blocks
    const float w = static_cast<float>(std::max(1, f.w)), h = static_cast<float>(std::max(1, f.h));
    const float room = std::max(1.f, size - kMargin) / std::max(w, h);
    LookFit fit;
    fit.scale = room >= 1 ? std::min(kMostPixels, std::floor(room)) : room;
    if (f.trimmed) {
        // The picture's centre, from the cell's centre, where the sprite is anchored.
        fit.dx = -(f.sourceX + w / 2 - f.sourceW / 2.f) * fit.scale;
        fit.dy = -(f.sourceY + h / 2 - f.sourceH / 2.f) * fit.scale;
    }
    return fit;
}

}  // namespace game
