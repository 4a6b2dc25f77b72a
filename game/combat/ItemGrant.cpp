/*
 * Adds database items to the hero's inventory, as one more unit on a plain stack or as a new
 * record for equipment. GrantItem looks up the name, branches on the item's kind and then counts
 * the addition in the run bag unless it is banked. PickUpItem puts a room test in front of that
 * path. The returned Grant tells the caller what changed, since a grant can succeed in finding the
 * item and still add nothing.
 */
#include "game/combat/ItemGrant.h"

#include "engine/core/Log.h"
#include "game/combat/ItemKind.h"
#include "game/combat/RunBag.h"

namespace game {

namespace {

// The kind is checked as well as the name, so equipment sharing the name is never raised as a
// stack. Null entries are skipped.
bool isStackOf(const ItemPtr& it, const std::string& name) {
    return it && it->Name == name && itemKind(it->Type) == ItemKind::Item;
}

ItemPtr firstStackBelowLimit(const PlayerDataRecord& p, const std::string& name) {
    for (const ItemPtr& it : p.Inventory)
        if (isStackOf(it, name) && it->amount() < kStackLimit) return it;
    return nullptr;
}

ItemPtr lastStackBelowLimit(const PlayerDataRecord& p, const std::string& name) {
    for (auto it = p.Inventory.rbegin(); it != p.Inventory.rend(); ++it)
        if (isStackOf(*it, name) && (*it)->amount() < kStackLimit) return *it;
    return nullptr;
}

// Called only after the search for a stack below the limit has failed, so whatever it finds is
// already full.
ItemPtr anyStack(const PlayerDataRecord& p, const std::string& name) {
    for (const ItemPtr& it : p.Inventory)
        if (isStackOf(it, name)) return it;
    return nullptr;
}

Grant grantPlain(PlayerDataRecord& p, const ItemRecord& entry, Banking banking, Stacking stacking) {
    Grant g;
    const bool last = stacking == Stacking::LastWithRoom;
    // With stacks of 99, 40 and 12, the default raises 40 to 41, while LastWithRoom raises 12 to
    // 13. With only full stacks, the default reports StackFull, while LastWithRoom goes on to a
    // new record if an entry is free.
    if (ItemPtr stack = last ? lastStackBelowLimit(p, entry.Name) : firstStackBelowLimit(p, entry.Name)) {
        stack->setAmount(stack->amount() + 1);
        g.outcome = Grant::Outcome::StackRaised;
        g.record = stack;
    } else if (ItemPtr full = anyStack(p, entry.Name); full && !(last && HasFreeEntry(p))) {
        g.outcome = Grant::Outcome::StackFull;
        g.record = full;
    } else {
        g.record = Copy(entry);
        if (banking == Banking::Banked) g.record->Saved = "true";
        p.Inventory.push_back(g.record);
        g.outcome = Grant::Outcome::NewRecord;
    }
    // Set for a full stack too, not only when a unit was added. The empty test must come first, as
    // it guards the dereference of Name.
    g.quickUse = !p.ActionButton.empty() && *p.ActionButton.Name == entry.Name;
    return g;
}

Grant grantPiece(PlayerDataRecord& p, const ItemRecord& entry, const GrantOptions& o, engine::Random& rng) {
    Grant g;
    g.record = Copy(entry);
    if (o.rolls) {
        // The rolls change the copy, so the database entry keeps its base values for the next
        // grant.
        g.rolls = DrawLevelRolls(*o.rolls, rng);
        LootRandomizer(*g.record, g.rolls, rng, o.rollBonus);
    }
    switch (o.banking) {
        case Banking::Unbanked: g.record->Saved = "false"; break;
        case Banking::Banked: g.record->Saved = "true"; break;
        case Banking::AsDatabase:
            if (!g.record->Saved) g.record->Saved = "true";
            break;
    }
    p.Inventory.push_back(g.record);
    g.outcome = Grant::Outcome::NewRecord;
    return g;
}

}  // namespace

Grant GrantItem(PlayerDataRecord& p, const CompendiumDB& db, const std::string& name, const GrantOptions& o,
                engine::Random& rng) {
    const ItemRecord* entry = db.findItem(name);
    // An unknown name gives a default Grant: outcome Unknown and a null record.
    if (!entry) return {};
    Grant g;
    const ItemKind kind = itemKind(entry->Type);
    if (kind == ItemKind::Item) {
        g = grantPlain(p, *entry, o.banking, o.stacking);
    } else if (isEquipmentKind(kind)) {
        g = grantPiece(p, *entry, o, rng);
    } else {
        engine::Log::line("item " + name + " has no kind the game knows (Type " + entry->Type.value_or("absent") +
                          "), granted nothing");
        return {};
    }
    // Only what really entered the inventory is counted: a death takes back the
    // bag's count, and a count of nothing would reach into banked units.
    if (g.added() && o.banking != Banking::Banked) PlaceInBag(p, name);
    return g;
}

bool HasFreeEntry(const PlayerDataRecord& p) { return static_cast<double>(p.Inventory.size()) < p.Limit; }

// In a full inventory a stack of 98 still leaves room for its item, but one of 99 does not.
bool HasRoomFor(const PlayerDataRecord& p, const std::string& name) {
    return HasFreeEntry(p) || firstStackBelowLimit(p, name) != nullptr;
}

std::optional<Grant> PickUpItem(PlayerDataRecord& p, const CompendiumDB& db, const std::string& name,
                                std::optional<LevelRolls> rolls, engine::Random& rng) {
    // An empty optional means only that there was no room. With a free entry and a stack at 99,
    // the caller gets a Grant whose added() is false.
    if (!HasRoomFor(p, name)) return std::nullopt;
    return GrantItem(p, db, name, {Banking::Unbanked, rolls}, rng);
}

}  // namespace game
