/*
 * Turns the name of a landed catch into a change of the player record and reports it in a
 * CatchGrant. GrantCatch picks the route by name; plain items and chest draws meet in grantRecord,
 * which checks the record's kind before it adds anything. A locked chest changes nothing at first
 * and is settled by a later call to OpenLockedChest or RefuseLockedChest.
 */
#include "game/scenes/fishing/CatchRewards.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/combat/ItemKind.h"
#include "game/core/FieldDomain.h"
#include "game/core/NumberOrText.h"

namespace game {
namespace {

// A fish or a treasure is granted only as a plain item; a chest may hold equipment too.
enum class Takes { Items, ItemsAndEquipment };

CatchGrant grantRecord(PlayerDataRecord& p, const CompendiumDB& db, const std::string& name, Takes takes,
                       engine::Random& rng) {
    CatchGrant g;
    g.kind = CatchKind::Item;
    g.name = name;
    const ItemRecord* entry = db.findItem(name);
    const ItemKind kind = entry ? itemKind(entry->Type) : ItemKind::Unknown;
    // A name without a record becomes Unknown and is refused. Equipment passes when it was drawn
    // from a chest, but not when it was fished by name.
    const bool takesKind = kind == ItemKind::Item || (takes == Takes::ItemsAndEquipment && isEquipmentKind(kind));
    if (!takesKind) {
        engine::Log::line("fishing: no item record for the catch " + name + ", granted nothing");
        return g;
    }
    g.grant = GrantItem(p, db, name, CatchGrantOptions(), rng);
    g.granted = g.grant.added();
    if (!g.granted) engine::Log::line("fishing: no room for " + name + ", granted nothing");
    return g;
}

CatchGrant grantFromChest(PlayerDataRecord& p, const CompendiumDB& db, double tier, engine::Random& rng) {
    if (const ItemRecord* drawn = DrawChestRecord(db, tier, rng)) return grantRecord(p, db, drawn->Name, Takes::ItemsAndEquipment, rng);
    // An empty tier answers with granted false and the name "Chest", for the locked chest as well.
    CatchGrant g;
    g.name = "Chest";
    return g;
}

}  // namespace

GrantOptions CatchGrantOptions() {
    return {Banking::Banked, LevelRolls{1, 15}, Stacking::LastWithRoom, RollBonus::None};
}

const ItemRecord* DrawChestRecord(const CompendiumDB& db, double tier, engine::Random& rng) {
    // These point at the database's own records, so the drawn one is valid only while ItemDB stays
    // unchanged.
    std::vector<const ItemRecord*> of;
    for (const ItemRecord& r : db.ItemDB)
        if (r.Tier && *r.Tier == tier) of.push_back(&r);
    if (of.empty()) {
        engine::Log::line("fishing: the item database has no record of tier " + formatNumber(tier) +
                          " for a chest");
        return nullptr;
    }
    // The draw starts at 1: four records give 1 to 4, which become indexes 0 to 3.
    return of[static_cast<std::size_t>(rng.random(1, static_cast<long long>(of.size())) - 1)];
}

CatchGrant GrantCatch(PlayerDataRecord& p, const CompendiumDB& db, const std::string& itemName, engine::Random& rng) {
    CatchGrant g;
    g.name = itemName;
    if (itemName == "Gem") {
        g.kind = CatchKind::Gem;
        p.Gems = addMoney(p.Gems, 1);
        g.granted = true;
    } else if (itemName == "Bag Slot") {
        g.kind = CatchKind::BagSlot;
        p.Limit += 1;
        g.granted = true;
    } else if (itemName == "Chest") {
        // Replaces the whole result, so the name becomes that of the drawn record.
        g = grantFromChest(p, db, 2, rng);
    } else if (itemName == "Chest2") {
        // granted stays false here, so callers must test the kind before they treat the catch as
        // lost.
        g.kind = CatchKind::LockedChest;
    } else {
        g = grantRecord(p, db, itemName, Takes::Items, rng);
    }
    return g;
}

CatchGrant OpenLockedChest(PlayerDataRecord& p, const CompendiumDB& db, engine::Random& rng) {
    CatchGrant g = grantFromChest(p, db, 3, rng);
    // The number of gems is not checked here; the caller makes sure there is one to spend.
    if (g.granted) p.Gems = addMoney(p.Gems, -1);
    return g;
}

void RefuseLockedChest(PlayerDataRecord& p) { p.Gold = addMoney(p.Gold, kRefusedChestGold); }

std::string CatchNotGrantedLine(const CatchGrant& g) {
    if (g.grant.outcome == Grant::Outcome::StackFull) return "Your bag has no room for " + g.name + ".";
    return "The " + g.name + " got away.";
}

}  // namespace game
