#include "game/menu/LookPreview.h"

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

}  // namespace game
