#pragma once
// The run bag: what the hero picked up since the loot was last banked, and the
// two ways that loot ends — banked, or taken back.
//
//   PlaceInBag(PlayerData, "Potion");                  // one potion entered a stack
//   TakeFromBag(PlayerData, "Potion");                 // ...and was drunk
//   LootBag(PlayerData);                               // camp: all of it is safe now
//
//   // The hero died outside the Dark:
//   DeathLosses lost = DropBag(PlayerData, Compendium);
//   for (const LossPicture& pic : lost.pictures) ...   // the scene scatters these
//   if (lost.losses.armorLost) ...                            // ...and rebuilds the bare hero
//
//   // First camp entry of a launch, or any later one:
//   CampEntryBanking(PlayerData, propertyBag);
//
// What is unbanked: an equipment piece whose `Saved` is "false", and of a plain
// stack the bag's `Amount` for its name. The bag counts only units that really
// entered the inventory (GrantItem, ItemGrant.h: a pick-up onto a full stack adds
// nothing and counts nothing), so taking the bag back can never reach into banked
// units. Gold never enters the bag and is never lost.
#include <string>
#include <vector>

#include "game/combat/ItemKind.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"
#include "game/core/PropertyBag.h"

namespace game {

// One more unit of `name` entered the inventory. Nothing is saved: the bag goes
// to the file with the next save of the player record.
void PlaceInBag(PlayerDataRecord& player, const std::string& name);
// One unit of `name` was used up; what was used cannot be lost again. The entry
// goes when it reaches 0. A name the bag does not hold changes nothing.
void TakeFromBag(PlayerDataRecord& player, const std::string& name);
// The bag's count for `name`, 0 when it holds none.
double bagAmount(const PlayerDataRecord& player, const std::string& name);

// Banking: the bag is emptied, every inventory and worn piece with `Saved`
// "false" becomes "true", and the player record is saved.
void LootBag(PlayerDataRecord& player);

struct WornLoss {
    EquipSlot slot;
    ItemPtr piece;
};

// What taking back the unbanked loot removed.
struct UnbankedLosses {
    std::vector<BagRecord> bag;       // the bag as it stood, first to last
    std::vector<ItemPtr> pieces;      // unbanked equipment taken out of the inventory
    std::vector<BagRecord> units;     // per bag name, the plain units really taken
    std::vector<WornLoss> worn;       // worn pieces taken off: weapon, shield, armor
    bool armorLost = false;           // the fall must show the bare hero
};

// The one rule for taking back what was never banked, used by the death and by
// the first camp entry after a launch; saves nothing.
//  1. Inventory equipment with `Saved` "false" is removed.
//  2. For each bag entry, last to first, its amount is taken once across the
//     plain stacks of that name, from the last stack back; a stack left at 0 goes.
//  3. The bag is emptied.
//  4. A worn weapon, shield or armor with `Saved` "false" comes off with its
//     stats (TakeOffPiece).
UnbankedLosses TakeBackUnbanked(PlayerDataRecord& player);

// One picture of the death's scatter of losses, drawn by the scene at the hero's
// position: a plain item shows its `Pic`; a weapon or shield its look playing
// "Ready"; an armor its static icon.
struct LossPicture {
    std::string Name;
    ItemKind kind = ItemKind::Item;
    std::string pic;  // plain items only
};

// A scatter shows at most this many pictures of one bag entry: past a handful
// more of the same picture says nothing more.
inline constexpr int kMaxLossPicturesPerEntry = 20;

// The pictures for a set of losses: per bag entry, last to first, one for every
// unit of a plain item really taken (at most kMaxLossPicturesPerEntry) and one for
// an equipment name; then one for each worn piece that came off. Names the
// database does not know give none.
std::vector<LossPicture> LossPictures(const UnbankedLosses& losses, const CompendiumDB& db);

struct DeathLosses {
    UnbankedLosses losses;
    std::vector<LossPicture> pictures;
};

// The hero's death outside the Dark: takes back what was unbanked and saves the
// player record. The scene draws `pictures` and, when the armor was lost,
// replaces the hero sprite with the bare look.
DeathLosses DropBag(PlayerDataRecord& player, const CompendiumDB& db);

// The first camp entry after a launch: the app was left with loot unbanked. The
// same losses as a death, without any scatter; then the player record is saved,
// "First Run Of The Day" becomes "false" and the settings are saved.
UnbankedLosses LaunchDrop(PlayerDataRecord& player, PropertyBag& settings);

// The banking step of every camp entry: "First Run Of The Day" "true" runs the
// launch drop, "false" banks (LootBag), any other value does neither.
void CampEntryBanking(PlayerDataRecord& player, PropertyBag& settings);

}  // namespace game
