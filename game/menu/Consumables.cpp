/*
 * Uses up one consumable: finds its rule by name, tests whether it would do anything, applies it,
 * takes one unit and saves the player. Both public ways of use run useOne and differ only in what
 * happens to the quick-use slot. Healing and cures change the player record at once, while the
 * other effects only set a request in the result, which the caller must pass on to the scene.
 */
#include "game/menu/Consumables.h"

#include <algorithm>

#include "game/combat/RunBag.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"
#include "game/menu/DebuffCure.h"

namespace game {

namespace {

constexpr const char* kPlayerFile = "PlayerData.json";

// The fourteen consumables of the item database; each fish does what its potion
// or cure does.
const ConsumableRule kRules[] = {
    {"Potion", ConsumableEffect::Heal, MenuSound::Potion, 10},
    {"Red Tail", ConsumableEffect::Heal, MenuSound::Potion, 10},
    {"Hi Potion", ConsumableEffect::Heal, MenuSound::Potion, 50},
    {"Red Headfish", ConsumableEffect::Heal, MenuSound::Potion, 50},
    {"X Potion", ConsumableEffect::Heal, MenuSound::Potion, 150},
    {"Antidote", ConsumableEffect::CurePoison, MenuSound::Antidote},
    {"Green Tail", ConsumableEffect::CurePoison, MenuSound::Antidote},
    {"Honey", ConsumableEffect::CureSilence, MenuSound::Cure},
    {"Blue Headfish", ConsumableEffect::CureSilence, MenuSound::Cure},
    {"Eyedrops", ConsumableEffect::CureBlind, MenuSound::Eyedrop},
    {"Black Headfish", ConsumableEffect::CureBlind, MenuSound::Eyedrop},
    {"Sleeping Bag", ConsumableEffect::SleepingBag, MenuSound::None},
    {"Brute", ConsumableEffect::Brute, MenuSound::Speed},
    {"Bocobo Feather", ConsumableEffect::BocoboFeather, MenuSound::Return},
};

// Null means the effect is no cure; usableNow relies on that to tell cures from the rest.
const char* debuffCured(ConsumableEffect e) {
    switch (e) {
        case ConsumableEffect::CurePoison: return "Poison";
        case ConsumableEffect::CureSilence: return "Silence";
        case ConsumableEffect::CureBlind: return "Blind";
        default: return nullptr;
    }
}

bool usableNow(const PlayerDataRecord& p, const ConsumableRule& rule) {
    // Strictly below, so a potion at 100 of 100 is refused and no unit is lost.
    if (rule.effect == ConsumableEffect::Heal) return p.Hp < p.MaxHp;
    if (const char* debuff = debuffCured(rule.effect)) return UncuredDebuff(p, debuff);
    return true;
}

// Makes no test of its own, so usableNow has to be asked first.
void applyEffect(PlayerDataRecord& p, const ConsumableRule& rule, BoardRequests& board) {
    switch (rule.effect) {
        case ConsumableEffect::Heal:
            // At 95 of 100 a heal of 10 gives min(105, 100), so Hp ends at 100.
            p.Hp = std::min(p.Hp + rule.heal, p.MaxHp);
            break;
        case ConsumableEffect::CurePoison:
        case ConsumableEffect::CureSilence:
        case ConsumableEffect::CureBlind:
            DebuffCure(p, debuffCured(rule.effect));
            break;
        case ConsumableEffect::SleepingBag: board.SleepingBag = true; break;
        case ConsumableEffect::Brute: board.MoveSpeed = true; break;
        case ConsumableEffect::BocoboFeather: board.Return = true; break;
    }
}

// Compares with the item itself, not its name, so another stack of the same name does not count. A
// null item answers false, which lets useOne read its name afterwards.
bool isHeld(const PlayerDataRecord& p, const ItemPtr& item) {
    return item && std::find(p.Inventory.begin(), p.Inventory.end(), item) != p.Inventory.end();
}

}  // namespace

// The pointer leads into the constant table, so it stays valid and must not be freed.
const ConsumableRule* consumableRule(const std::string& name) {
    for (const ConsumableRule& r : kRules)
        if (name == r.name) return &r;
    return nullptr;
}

// The item must not be null; useOne makes sure of that through isHeld. From 3 units it goes to 2
// and answers true; from 1 it goes to 0, leaves the inventory and answers false.
bool ConsumeOneUnit(PlayerDataRecord& p, const ItemPtr& item) {
    TakeFromBag(p, item->Name);
    item->setAmount(item->amount() - 1);
    if (item->amount() > 0) return true;
    p.Inventory.erase(std::remove(p.Inventory.begin(), p.Inventory.end(), item), p.Inventory.end());
    return false;
}

namespace {

// Both ways of use; the HUD's also empties the quick-use slot with the stack.
UseResult useOne(PlayerDataRecord& p, const ItemPtr& item, bool fromHud) {
    UseResult r;
    // A record that has left the inventory (a stack lost at death while the HUD
    // still showed it) must not heal for nothing.
    const ConsumableRule* rule = isHeld(p, item) ? consumableRule(item->Name) : nullptr;
    if (!rule) {
        // The sound is left as it was by default; only a known item that fails its test gets the
        // error sound.
        r.refused = true;
    } else if (!usableNow(p, *rule)) {
        r.refused = true;
        r.sound = MenuSound::Error;
    } else {
        r.sound = rule->sound;
        applyEffect(p, *rule, r.board);
        r.used = true;
        r.stackLeft = ConsumeOneUnit(p, item);
        if (r.stackLeft) r.countText = "x " + formatNumber(item->amount());
        else if (fromHud) p.ActionButton = ActionButtonRecord{std::nullopt};
    }
    // Comes after the unit is taken and the slot emptied, so the saved record holds the effect and
    // its cost together.
    r.saved = saveTable(p, kPlayerFile);
    return r;
}

}  // namespace

UseResult ItemUse(PlayerDataRecord& p, const ItemPtr& item) { return useOne(p, item, false); }

UseResult QuickUse(PlayerDataRecord& p, const ItemPtr& item) { return useOne(p, item, true); }

}  // namespace game
