#pragma once
// The one-line rows of the camp's item lists.
#include <string>

#include "game/core/ItemRecord.h"

namespace game {

// A piece of gear: "Lvl 3 Saber" (the level as the record holds it).
inline std::string gearRowText(const ItemRecord& piece, int cl) {
    return "Lvl " + (piece.Level ? piece.Level->str() : std::string("1")) + " " + piece.display(cl);
}

// A plain item with its stack: "Potion x 5".
inline std::string stackRowText(const ItemRecord& item, int cl) {
    return item.display(cl) + " x " + formatNumber(item.amount());
}

}  // namespace game
