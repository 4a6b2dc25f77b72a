#pragma once
// The one check of the hero's equipment bookkeeping, for every rule that moves
// pieces or their bonuses (equipping, taking off, the merchant's upgrades, the
// item world's level-up, the stat reset):
//
//   EXPECT_TRUE(dctest::WornTotalsHold(PlayerData));
//
// It holds when
//   - MaxHp is 10 plus the worn pieces' "Hp" values, and each of Str, Def, Agi,
//     Int and Luk is 1 plus the worn values of its name (the game's pieces carry
//     no negative bonus, so the floor of 10 never shows);
//   - Hp is at most MaxHp;
//   - each slot holds a piece of its kind or its own placeholder ({Name "None"},
//     the bare hero {Name "Bday", Skin "Bday"} for the armor);
//   - no worn piece is also carried and no record is carried twice.
// Header only: it needs nothing but the player record.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "game/core/PlayerRecord.h"

namespace dctest {

inline ::testing::AssertionResult WornTotalsHold(const game::PlayerDataRecord& p) {
    struct Slot {
        const char* name;
        const game::ItemPtr& piece;
        const char* empty;
    };
    const Slot slots[] = {{"Weapon", p.Weapon, "None"}, {"Shield", p.Shield, "None"}, {"Armor", p.Armor, "Bday"}};

    std::ostringstream why;
    double bonus[6] = {};
    const char* stats[6] = {"Hp", "Str", "Def", "Agi", "Int", "Luk"};
    std::set<const game::ItemRecord*> worn;
    for (const Slot& s : slots) {
        if (!s.piece) {
            why << s.name << " slot holds no record; ";
            continue;
        }
        if (s.piece->Name == s.empty) {
            const nlohmann::json want = std::string(s.empty) == "Bday"
                                            ? nlohmann::json{{"Name", "Bday"}, {"Skin", "Bday"}}
                                            : nlohmann::json{{"Name", "None"}};
            if (game::toJson(*s.piece) != want) why << s.name << " placeholder is " << game::toJson(*s.piece) << "; ";
            continue;
        }
        if (s.piece->Type != s.name) why << s.name << " slot wears a " << s.piece->Type.value_or("<no Type>") << "; ";
        worn.insert(s.piece.get());
        for (int i = 0; i < 6; ++i) bonus[i] += s.piece->statValue(stats[i]);
    }

    const double totals[6] = {p.MaxHp, p.Str, p.Def, p.Agi, p.Int, p.Luk};
    const char* totalNames[6] = {"MaxHp", "Str", "Def", "Agi", "Int", "Luk"};
    for (int i = 0; i < 6; ++i) {
        const double want = (i == 0 ? 10 : 1) + bonus[i];
        if (totals[i] != want) why << totalNames[i] << " is " << totals[i] << ", the worn pieces make " << want << "; ";
    }
    if (p.Hp > p.MaxHp) why << "Hp " << p.Hp << " is above MaxHp " << p.MaxHp << "; ";

    std::set<const game::ItemRecord*> carried;
    for (const game::ItemPtr& it : p.Inventory) {
        if (!it) {
            why << "an inventory entry holds no record; ";
            continue;
        }
        if (!carried.insert(it.get()).second) why << it->Name << " is carried twice; ";
        if (worn.count(it.get())) why << it->Name << " is worn and carried; ";
    }

    const std::string s = why.str();
    if (s.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << s;
}

}  // namespace dctest
