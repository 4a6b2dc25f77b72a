/*
 * Files equipment names into three lists of looks on the player record, choosing the list by the
 * database type and not by the inventory record. WardrobeUpdate runs this over the inventory and
 * writes the record once at the end.
 */
#include "game/combat/Wardrobe.h"

#include <algorithm>

#include "game/combat/ItemKind.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {

bool holds(const std::vector<SkinRecord>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const SkinRecord& s) { return s.Skin == name; });
}

}  // namespace

void CheckWardrobe(PlayerDataRecord& p, const CompendiumDB& db, const std::string& name) {
    const ItemRecord* entry = db.findItem(name);
    if (!entry) return;
    const ItemKind kind = itemKind(entry->Type);
    // Looked for in this order, so a name some older save filed under another
    // kind is not filed a second time.
    struct Shelf {
        // A reference, so the push_back below reaches the player's own list although the loop
        // copies each Shelf.
        std::vector<SkinRecord>& list;
        ItemKind kind;
    };
    for (Shelf shelf : {Shelf{p.WeaponSkins, ItemKind::Weapon}, Shelf{p.ArmorSkins, ItemKind::Armor},
                        Shelf{p.ShieldSkins, ItemKind::Shield}}) {
        // Tested before the kind, so a name already on its own shelf is not added twice. A kind
        // that matches no shelf runs out of the loop unfiled.
        if (holds(shelf.list, name)) return;
        if (kind == shelf.kind) {
            SkinRecord s;
            s.Skin = name;
            shelf.list.push_back(std::move(s));
            return;
        }
    }
}

void WardrobeUpdate(PlayerDataRecord& p, const CompendiumDB& db) {
    for (const ItemPtr& it : p.Inventory)
        if (it) CheckWardrobe(p, db, it->Name);
    // Written even when no new name was found.
    saveTable(p, "PlayerData.json");
}

}  // namespace game
