#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/anim/SetDefinitions.h"
#include "game/anim/SpriteSet.h"
#include "game/data/SheetDescriptor.h"

namespace game {

// The looks the hero wears (`PlayerData.Weapon.Skin` and so on), as the player
// record gives them; bound by the start-up so the catalogue needs no record type.
struct WornLooks {
    std::function<std::string()> weapon, shield, armor;
};

// The animation catalogue: builds the tile sheet and every sprite set once at
// start-up, then answers by name.
class LoadAnimModule {
public:
    // Builds `Tess1Sheet` and the 229 sets in their fixed order. A second call
    // changes nothing.
    void Open();
    bool isOpen() const { return open_; }

    // The set registered under a base name (`monster_slime`, `fx_campfire`), or
    // nullptr. Monster records resolve their sprite set by name through this.
    const SpriteSet* find(const std::string& base) const;
    // Every set, in build order.
    const std::vector<const SpriteSet*>& sets() const { return order_; }

    // The worn looks (nothing until bound, or before Open).
    const SpriteSet* WeaponSpriteLoad() const;
    const SpriteSet* ShieldSpriteLoad() const;
    const SpriteSet* ArmorSpriteLoad() const;
    // Any look by exact name; nothing for a name outside the lists.
    const SpriteSet* TargetWeaponLoad(const std::string& skin) const;
    const SpriteSet* TargetShieldLoad(const std::string& skin) const;
    const SpriteSet* TargetArmorLoad(const std::string& skin) const;
    // The icon image of an armor piece, or nothing.
    std::optional<std::string> ArmorStatic(const std::string& name) const;

    void bindWornLooks(WornLooks looks) { worn_ = std::move(looks); }

    // Forgets every set and the tile sheet (tests start clean with this).
    void reset();

private:
    const SpriteSet* lookSet(int family, const std::string& skin) const;

    bool open_ = false;
    std::unordered_map<std::string, SpriteSet> byName_;
    std::vector<const SpriteSet*> order_;
    WornLooks worn_;
};

// The process-wide catalogue.
extern LoadAnimModule LoadAnim;
// The map tiles: a tile record's `Tile` is a 1-based frame of this sheet.
extern engine::ImageSheetPtr Tess1Sheet;
extern const SheetDescriptor* Tess1Info;
// The descriptor being loaded while Open runs.
extern const SheetDescriptor* sheetInfo;

}  // namespace game
