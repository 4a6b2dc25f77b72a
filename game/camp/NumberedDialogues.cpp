/*
 * Turns a numeric code into a copy of the lines to queue. A code is first tried as one of the
 * three level-ups, whose line is built on the spot from the player record; any other is looked up
 * in a fixed table that is built once and then only read. The level-up codes live outside that
 * table, in a switch and again in the list of codes, so a change to them has to be made in both
 * places.
 */
#include "game/camp/NumberedDialogues.h"

#include <algorithm>
#include <map>

namespace game {
namespace {

const char* const kRacer = "Rerir I";
const char* const kFaerie = "Violet";

// Every numbered dialogue first sets the box's Finished false: its callers poll it.
NumberedDialogue appended(std::vector<SpokenLine> lines) {
    // The inner braces fill the dialogue and levelUp keeps its default of false, so a level-up
    // code has to set it afterwards.
    return {{.replace = false, .restart = true, .lines = std::move(lines)}};
}
NumberedDialogue replacing(std::vector<SpokenLine> lines) {
    return {{.replace = true, .restart = true, .lines = std::move(lines)}};
}

const std::map<int, NumberedDialogue>& fixedDialogues() {
    // Built on the first call, so no other static has to exist before it. A code entered twice
    // would keep just one of its entries, without an error.
    static const std::map<int, NumberedDialogue> table = {
        {1, appended({{kRacer, "Hmph. Don't get cocky, that was only the beginning. Here, take your reward."},
                      {"", "You receive 1000 gold."}})},
        {2, replacing({{kRacer, "I went easy on you, you know. I made that one easy! ...Fine, here."},
                       {"", "You receive 2000 gold and x1 Gem."}})},
        {3, replacing({{kRacer, "There's no way you did that without cheating! Tch... take it."},
                       {"", "You receive 5000 gold and x5 Gems."}})},
        {4, replacing({{kRacer, "I'll get you next time, you hear me?! I'll get you! ...Your reward."},
                       {"", "You receive 7000 gold and x5 Gems."}})},
        {5, replacing({{kRacer, "...Here. Just take it."}, {"", "You receive 10000 gold and +10 Bag slots."}})},
        {101, replacing({{"Hero", "That mage in the first tower... I feel like I've seen him before. And he "
                                  "wasn't alone in there."},
                         {"Hero", "I should prepare myself before I go back in."}})},
        {301, replacing({{kFaerie, "I sense a beast that will increase your item's Strength when killed! Be "
                                   "Careful!"}})},
        {302, replacing({{kFaerie, "I sense a beast that will increase your item's Agility when killed! It's "
                                   "quick!"}})},
        {303, replacing({{kFaerie, "I sense a beast that will increase your item's Intelligence when killed!"}})},
        {304, replacing({{kFaerie, "I sense a beast that will increase your item's Defense when killed! Find a "
                                   "way to stop it!"}})},
        {400, replacing({{kFaerie, "Oh no!! This item has exceeded it's power limit and couldn't absorb the "
                                   "monsters energy!"}})},
        {401, replacing({{kFaerie, "Great!! Your item gained 2 points of Strength by absorbing this monsters "
                                   "energy!"}})},
        {402, replacing({{kFaerie, "Great!! Your item gained 2 points of Intelligence by absorbing this "
                                   "monsters energy!"}})},
        {403, replacing({{kFaerie, "Great!! Your item gained 2 points of Agility by absorbing this monsters "
                                   "energy!"}})},
        {404, replacing({{kFaerie, "Great!! Your item gained 2 points of Defense by absorbing this monsters "
                                   "energy!"}})},
        {900, replacing({{"", "Thank you! Now bring me more loot to buy!"}})},
    };
    return table;
}

// The worn piece of each level-up code.
const ItemPtr* levelUpSlot(int code, const PlayerDataRecord& p) {
    // The address of the field is returned, not the piece, to keep two cases apart: nullptr means
    // the code is no level-up, while a pointer to an empty ItemPtr means it is one but nothing is
    // worn there.
    switch (code) {
        case 201: return &p.Weapon;
        case 202: return &p.Shield;
        case 203: return &p.Armor;
        default: return nullptr;
    }
}

// A save may hold a piece without a Name; the line still reads as a sentence.
std::string pieceName(const ItemPtr& piece) {
    // An empty slot takes the same fallback as a nameless piece, so code 202 without a shield
    // gives "Your item has gained a new level in power!".
    if (piece && !piece->Name.empty()) return piece->Name;
    return "Your item";
}

}  // namespace

std::optional<NumberedDialogue> NumberedDialogueFor(int code, const PlayerDataRecord& player) {
    if (const ItemPtr* slot = levelUpSlot(code, player)) {
        NumberedDialogue d = replacing({{"", pieceName(*slot) + " has gained a new level in power!"}});
        d.levelUp = true;
        return d;
    }
    const auto& table = fixedDialogues();
    auto it = table.find(code);
    if (it == table.end()) return std::nullopt;
    // The caller gets its own copy and may change or move the lines without touching the shared
    // table.
    return it->second;
}

const std::vector<int>& NumberedDialogueCodes() {
    static const std::vector<int> codes = [] {
        std::vector<int> c;
        for (const auto& [code, d] : fixedDialogues()) c.push_back(code);
        // The map hands out its keys in ascending order, but these three come last here; the sort
        // moves them between 101 and 301.
        c.insert(c.end(), {201, 202, 203});
        std::sort(c.begin(), c.end());
        return c;
    }();
    return codes;
}

}  // namespace game
