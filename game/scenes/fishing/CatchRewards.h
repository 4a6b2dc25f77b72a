#pragma once
// What a landed catch grants the hero. Fished items and equipment go straight
// into the inventory, banked; one catch is one unit on one stack. Nothing is
// saved here: the scene saves the player record after each grant and answer.
//
//   CatchGrant g = GrantCatch(PlayerData, Compendium, "Red Fish", rng);
//   if (g.kind == CatchKind::LockedChest) showChestPrompt();
//   else if (g.granted) RewardedItem(hud, g.name);   // "You receive x1 Red Fish"
//   else tellNotGranted(hud, CatchNotGrantedLine(g));
#include <string>

#include "engine/core/Random.h"
#include "game/combat/ItemGrant.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

enum class CatchKind {
    Gem,          // Gems + 1
    BagSlot,      // Limit + 1
    Item,         // an item record: the catch itself, or what a chest held
    LockedChest,  // asks for a gem before it opens
};

struct CatchGrant {
    CatchKind kind = CatchKind::Item;
    std::string name;      // what the reward line names: "Gem", "Bag Slot", the record's Name
    bool granted = false;  // something entered the record
    Grant grant;           // an item's grant
};

// How fished items and equipment are granted: banked at once, the last stack
// with room raised (a new one when all are full and the bag has room), and
// equipment raised by 1 to 15 levels, one damage, critical or stat point each.
GrantOptions CatchGrantOptions();

// The chest's draw: one record of that tier, each equally likely; nothing when
// the database has none (logged).
const ItemRecord* DrawChestRecord(const CompendiumDB& db, double tier, engine::Random& rng);

// A landed catch by its ItemName: "Gem", "Bag Slot", "Chest" (a tier 2 record),
// "Chest2" (nothing yet: the prompt decides), any other name the database's
// item record of that name.
CatchGrant GrantCatch(PlayerDataRecord& player, const CompendiumDB& db, const std::string& itemName,
                      engine::Random& rng);

inline constexpr double kRefusedChestGold = 500;
// "Yes" with a gem to spend: a tier 3 record. The gem goes only when the chest
// gave something, so a full bag does not eat it.
CatchGrant OpenLockedChest(PlayerDataRecord& player, const CompendiumDB& db, engine::Random& rng);
// "No": 500 gold, whatever the gems.
void RefuseLockedChest(PlayerDataRecord& player);

// The line for a catch that could not be kept: it does not say it was received.
std::string CatchNotGrantedLine(const CatchGrant& g);

}  // namespace game
