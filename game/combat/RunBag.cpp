/*
 * Tracks unbanked loot in two ways, a count per name in Bag and the Saved text on each piece, and
 * settles both together. Banking clears the counts and flips the texts; TakeBackUnbanked uses them
 * to decide what leaves the inventory and the worn slots. DropBag and LaunchDrop both build on it
 * and then save the player. CampEntryBanking chooses between LaunchDrop and LootBag by a setting
 * that LaunchDrop itself turns to "false", so the next entry banks.
 */
#include "game/combat/RunBag.h"

#include <algorithm>

#include "game/combat/TakeOffPiece.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {

constexpr const char* kPlayerFile = "PlayerData.json";
constexpr const char* kFirstRunOfTheDay = "First Run Of The Day";

BagRecord* findEntry(PlayerDataRecord& p, const std::string& name) {
    for (BagRecord& b : p.Bag)
        if (b.Name == name) return &b;
    return nullptr;
}

// Only the exact text "false" marks a piece as unbanked; a null piece or any other text counts as
// banked.
bool isUnbanked(const ItemPtr& piece) { return piece && piece->Saved == "false"; }

// Takes up to `amount` units of `name` from the plain stacks, last stack first,
// and answers how many it took. Stacks it empties are removed.
double takeUnits(std::vector<ItemPtr>& inventory, const std::string& name, double amount) {
    double taken = 0;
    // Walking down by index lets a stack be erased without shifting the ones still to be visited.
    for (std::size_t i = inventory.size(); i-- > 0 && taken < amount;) {
        ItemRecord& stack = *inventory[i];
        if (stack.Name != name || itemKind(stack.Type) != ItemKind::Item || !stack.Amount) continue;
        const double held = stack.amount();
        // With stacks of 5 and 3 and an amount of 4, the last stack gives 3 and is erased, then
        // the first gives 1 and keeps 4. The floor at 0 stops a negative stack from lowering the
        // total taken; such a stack is still erased below.
        const double take = std::max(0.0, std::min(held, amount - taken));
        if (take > 0) stack.setAmount(held - take);
        taken += take;
        if (held - take <= 0) inventory.erase(inventory.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return taken;
}

}  // namespace

void PlaceInBag(PlayerDataRecord& p, const std::string& name) {
    if (BagRecord* b = findEntry(p, name)) {
        b->Amount += 1;
        return;
    }
    // An entry is added only when the name has none, which is why the lookups here can stop at the
    // first match.
    BagRecord b;
    b.Name = name;
    b.Amount = 1.0;
    p.Bag.push_back(std::move(b));
}

void TakeFromBag(PlayerDataRecord& p, const std::string& name) {
    auto it = std::find_if(p.Bag.begin(), p.Bag.end(), [&](const BagRecord& b) { return b.Name == name; });
    if (it == p.Bag.end()) return;
    it->Amount += -1;
    if (it->Amount.number() <= 0) p.Bag.erase(it);
}

double bagAmount(const PlayerDataRecord& p, const std::string& name) {
    for (const BagRecord& b : p.Bag)
        if (b.Name == name) return b.Amount.number();
    return 0;
}

void LootBag(PlayerDataRecord& p) {
    // For plain stacks this is the whole of banking, since TakeBackUnbanked reads Saved on
    // equipment only.
    p.Bag.clear();
    for (const ItemPtr& it : p.Inventory)
        if (isUnbanked(it)) it->Saved = "true";
    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor})
        if (isUnbanked(slotPiece(p, slot))) slotPiece(p, slot)->Saved = "true";
    saveTable(p, kPlayerFile);
}

UnbankedLosses TakeBackUnbanked(PlayerDataRecord& p) {
    UnbankedLosses out;
    // Copied before anything is removed, because LossPictures later needs the equipment names that
    // never reach `units`.
    out.bag = p.Bag;

    for (std::size_t i = p.Inventory.size(); i-- > 0;) {
        const ItemPtr& it = p.Inventory[i];
        if (!it || itemKind(it->Type) == ItemKind::Item || !isUnbanked(it)) continue;
        // The piece must be copied out before the erase, as `it` refers into the inventory.
        // Inserting at the front restores the inventory's order after the backward walk.
        out.pieces.insert(out.pieces.begin(), it);
        p.Inventory.erase(p.Inventory.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Each name's amount is taken once, whatever the number of stacks it is spread
    // over: the bag counted units, not stacks.
    for (std::size_t b = p.Bag.size(); b-- > 0;) {
        const BagRecord& entry = p.Bag[b];
        // This can be less than the entry's amount when the stacks hold fewer units, and is 0 for
        // an equipment name, so `units` records what really went.
        const double taken = takeUnits(p.Inventory, entry.Name, entry.Amount.number());
        if (taken > 0) {
            BagRecord lost;
            lost.Name = entry.Name;
            lost.Amount = taken;
            out.units.insert(out.units.begin(), std::move(lost));
        }
    }
    p.Bag.clear();

    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor}) {
        if (!isWorn(p, slot) || !isUnbanked(slotPiece(p, slot))) continue;
        out.worn.push_back({slot, TakeOffPiece(p, slot)});
        if (slot == EquipSlot::Armor) out.armorLost = true;
    }
    return out;
}

std::vector<LossPicture> LossPictures(const UnbankedLosses& losses, const CompendiumDB& db) {
    std::vector<LossPicture> out;
    // Each picture is a body and a fade on the floor: a huge amount must not turn
    // a death into seconds of work and gigabytes of pictures.
    auto unitsTaken = [&](const std::string& name) {
        for (const BagRecord& u : losses.units)
            if (u.Name == name) {
                const double n = u.Amount.number();
                // 3.7 units give 3 pictures, 0.5 gives none and 500 give 20. The cap comes before
                // the cast, so a huge amount cannot overflow the int.
                return n >= 1 ? static_cast<int>(std::min(n, double(kMaxLossPicturesPerEntry))) : 0;
            }
        return 0;
    };
    for (auto b = losses.bag.rbegin(); b != losses.bag.rend(); ++b) {
        const ItemRecord* entry = db.findItem(b->Name);
        if (!entry) continue;
        const ItemKind kind = itemKind(entry->Type);
        if (kind == ItemKind::Item) {
            for (int n = unitsTaken(b->Name); n > 0; --n)
                out.push_back({b->Name, kind, entry->Pic.value_or("")});
        } else if (isEquipmentKind(kind)) {
            out.push_back({b->Name, kind, ""});
        }
    }
    for (const WornLoss& w : losses.worn) {
        // The slot a piece came off says how it is drawn, whatever its record's Type.
        const ItemKind kind = w.slot == EquipSlot::Weapon   ? ItemKind::Weapon
                              : w.slot == EquipSlot::Shield ? ItemKind::Shield
                                                            : ItemKind::Armor;
        out.push_back({w.piece->Name, kind, ""});
    }
    return out;
}

DeathLosses DropBag(PlayerDataRecord& p, const CompendiumDB& db) {
    DeathLosses out;
    out.losses = TakeBackUnbanked(p);
    out.pictures = LossPictures(out.losses, db);
    saveTable(p, kPlayerFile);
    return out;
}

UnbankedLosses LaunchDrop(PlayerDataRecord& p, PropertyBag& settings) {
    UnbankedLosses out = TakeBackUnbanked(p);
    saveTable(p, kPlayerFile);
    // The flag changes only after the player is saved, so a repeated drop would start from an
    // already emptied bag.
    settings.setProperty(kFirstRunOfTheDay, "false");
    settings.SaveToFile();
    return out;
}

void CampEntryBanking(PlayerDataRecord& p, PropertyBag& settings) {
    const std::string firstRun = settings.getProperty(kFirstRunOfTheDay);
    if (firstRun == "true") LaunchDrop(p, settings);
    else if (firstRun == "false") LootBag(p);
}

}  // namespace game
