/*
 * Moves item records between two lists of the player record. Both directions first take the record
 * out of its source list and stop there, with nothing changed, if it was not in it. Then the
 * record is placed in the other list, merged into a stack where the deposit allows it, and the
 * whole player record is saved.
 */
#include "game/menu/StashMoves.h"

#include <algorithm>

#include "game/combat/ItemGrant.h"
#include "game/combat/ItemKind.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {

constexpr const char* kPlayerFile = "PlayerData.json";

// Takes `item` out of `list`; whether it was there.
bool takeOut(std::vector<ItemPtr>& list, const ItemPtr& item) {
    auto at = std::find(list.begin(), list.end(), item);
    // A null item is turned away even if the list holds a null entry that the search would match.
    if (!item || at == list.end()) return false;
    list.erase(at);
    return true;
}

MenuOutcome refused() {
    MenuOutcome r;
    r.refused = true;
    return r;
}

MenuOutcome moved(PlayerDataRecord& p) {
    MenuOutcome r;
    r.sound = MenuSound::Equip;
    r.saved = saveTable(p, kPlayerFile);
    return r;
}

ItemPtr stashStackBelowLimit(const PlayerDataRecord& p, const std::string& name) {
    for (const ItemPtr& s : p.Stash)
        if (s && s->Name == name && itemKind(s->Type) == ItemKind::Item && s->amount() < kStackLimit) return s;
    return nullptr;
}

}  // namespace

MenuOutcome StashDeposit(PlayerDataRecord& p, const ItemPtr& item) {
    if (!takeOut(p.Inventory, item)) return refused();
    ItemPtr stack = itemKind(item->Type) == ItemKind::Item ? stashStackBelowLimit(p, item->Name) : nullptr;
    if (!stack) {
        p.Stash.push_back(item);
    } else {
        const double sum = stack->amount() + item->amount();
        if (sum > kStackLimit) {
            stack->setAmount(kStackLimit);
            item->setAmount(sum - kStackLimit);
            p.Stash.push_back(item);
        } else {
            // With 60 stashed and 20 deposited the stack becomes 80, and the deposited record ends
            // up in neither list.
            stack->setAmount(sum);
        }
    }
    return moved(p);
}

MenuOutcome StashWithdraw(PlayerDataRecord& p, const ItemPtr& item) {
    if (!takeOut(p.Stash, item)) return refused();
    p.Inventory.push_back(item);
    return moved(p);
}

}  // namespace game
