/*
 * Looks up a frame's 1-based position by name and derives a sheet's image path from its base name
 * alone, without touching the disk.
 */
#include "game/data/SheetDescriptor.h"

namespace game {

std::optional<int> SheetDescriptor::getFrameIndex(const std::string& frameName) const {
    auto it = frameIndex.find(frameName);
    if (it == frameIndex.end()) return std::nullopt;
    return it->second;
}

std::string SheetDescriptor::imagePath() const { return imageFolderFor(name) + name + ".png"; }

std::string imageFolderFor(const std::string& baseName) {
    // rfind with start 0 can match only at the very beginning, which makes this a prefix test.
    auto starts = [&](const char* p) { return baseName.rfind(p, 0) == 0; };
    if (starts("armor_")) return "GFX/Armor/";
    if (starts("shield_")) return "GFX/Shield/";
    if (starts("weapon_")) return "GFX/Weapon/";
    if (starts("monster_")) return "GFX/Monster/";
    if (starts("fish_")) return "GFX/Fish/";
    if (starts("skin_") || baseName == "emi" || baseName == "enchanter" || baseName == "raredav")
        return "GFX/Npcs/";
    if (baseName == "tess_1") return "GFX/Tiles/";
    // Also the answer for any name that matched nothing above.
    return "GFX/Fx/";  // skill_, fx_, break, campfire, grass, splode
}

}  // namespace game
