#pragma once
// The one way a database item enters the hero's inventory, whatever grants it:
// a drop picked up, a chest, a bounty, a race, fishing, the merchant.
//
//   // A drop touched in a dungeon (unbanked, counted in the run bag):
//   if (std::optional<Grant> g = PickUpItem(PlayerData, Compendium, drop.Name, drop.rolls, rng)) {
//       drop->removeSelf();                           // taken, even onto a full stack
//       if (g->added()) showPickUpText(*g);          // "+ 1  Potion", "+ 1  Level: 3  Saber"
//       if (g->quickUse) uiGroup.skillreset = true;
//   }                                                // no room: the drop stays where it lies
//   // Bought, rewarded or fished (banked at once, not in the bag):
//   GrantItem(PlayerData, Compendium, "Potion", {Banking::Banked}, rng);
//
// A pick-up raises the first stack of its name that is below 99; with none
// below 99 but one at 99 the grant is used up and adds nothing; with no stack it
// becomes a new record. A purchase, a reward or a catch (`Stacking::LastWithRoom`)
// raises the last stack below 99 instead, and with every stack full starts a new
// one while the bag has a free entry: the player paid or played for that unit. Equipment is always a new record, a copy of the
// database entry, with its level rolls when the source gives some. Nothing is
// saved: the caller saves the player record when its source says so.
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "game/combat/LootRandomizer.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

enum class Banking {
    Unbanked,    // looted in a run: equipment gets Saved "false"; counted in the run bag
    Banked,      // safe at once: Saved "true" on a new record; not in the bag
    AsDatabase,  // a fixed chest: Saved as the database entry has it ("true" when absent); in the bag
};

enum class Stacking {
    FirstBelowLimit,  // loot touched in a dungeon
    LastWithRoom,     // bought, rewarded or fished: never used up onto a full stack while there is room
};

struct GrantOptions {
    GrantOptions(Banking b = Banking::Unbanked, std::optional<LevelRolls> r = std::nullopt,
                 Stacking s = Stacking::FirstBelowLimit, RollBonus bonus = RollBonus::DamagePerRoll)
        : banking(b), rolls(r), stacking(s), rollBonus(bonus) {}
    Banking banking;
    std::optional<LevelRolls> rolls;  // equipment: level rolls drawn from these bounds
    Stacking stacking;
    RollBonus rollBonus;  // what a weapon's rolls add besides their points
};

struct Grant {
    enum class Outcome {
        Unknown,      // no database entry of that name (or one of no kind the game knows)
        StackRaised,  // a stack below 99 grew by 1
        StackFull,    // every stack of that name holds 99 (and, LastWithRoom, no free entry): nothing added
        NewRecord,    // a new record was appended
    };
    Outcome outcome = Outcome::Unknown;
    ItemPtr record;       // the stack or the new record; nothing when Unknown
    int rolls = 0;        // level rolls the new piece took
    bool quickUse = false;  // the grant was of the quick-use item: its label must be rebuilt
    bool added() const { return outcome == Outcome::StackRaised || outcome == Outcome::NewRecord; }
};

// The stack size past which a plain item does not grow.
inline constexpr double kStackLimit = 99;

Grant GrantItem(PlayerDataRecord& player, const CompendiumDB& db, const std::string& name,
                const GrantOptions& options, engine::Random& rng);

// The room test of a pick-up: the inventory holds fewer records than `Limit`, or
// a plain stack of that name is below 99 (a stack counts as one record).
bool HasRoomFor(const PlayerDataRecord& player, const std::string& name);
// Whether the inventory can take one more record.
bool HasFreeEntry(const PlayerDataRecord& player);

// A drop touched by the hero: nothing when there is no room for it; otherwise
// the grant, unbanked, of a piece with `rolls` (equipment) or of a unit.
std::optional<Grant> PickUpItem(PlayerDataRecord& player, const CompendiumDB& db, const std::string& name,
                                std::optional<LevelRolls> rolls, engine::Random& rng);

}  // namespace game
