// A worn piece coming off with its stats.
#include "game/combat/TakeOffPiece.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

// Takes worn pieces off a player record and checks the item handed back, the stats that remain and
// what is left in the slot. piece gives its values by position to Hp, Str, Def, Agi, Int and Luk,
// so a list must not be longer than six. An emptied armour slot holds the Bday record, an emptied
// shield slot one named None.
ItemPtr piece(const std::string& name, std::vector<double> vals) {
    auto it = std::make_shared<ItemRecord>();
    it->Name = name;
    it->Type = "Armor";
    const char* stats[] = {"Hp", "Str", "Def", "Agi", "Int", "Luk"};
    it->Stats.emplace();
    for (std::size_t i = 0; i < vals.size(); ++i) it->Stats->push_back({stats[i], vals[i]});
    return it;
}

TEST(TakeOffPiece, StatsComeOffAndMaxHpStaysAtLeastTen) {
    struct Case {
        const char* what;
        double maxHp, hp;
        std::vector<double> vals;
        double wantMaxHp, wantHp, wantStr, wantLuk;
    };
    // Each case starts from Str 3 and Luk 1. The floor case gives 12 - 6 = 6, raised to 10, and Hp
    // follows down to 10; the hurt hero's 5 is already below the new 16 and stays.
    const Case cases[] = {
        {"plain", 20, 20, {4, 2, 0, 0, 0, 1}, 16, 16, 1, 0},
        {"hurt hero keeps his hits", 20, 5, {4, 0, 0, 0, 0, 0}, 16, 5, 3, 1},
        {"floor of ten", 12, 12, {6, 0, 0, 0, 0, 0}, 10, 10, 3, 1},
        {"other stats have no floor", 15, 15, {0, 5, 0, 0, 0, 3}, 15, 15, -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerDataRecord p;
        p.MaxHp = c.maxHp;
        p.Hp = c.hp;
        p.Str = 3;
        p.Luk = 1;
        p.Armor = piece("Chain Mail", c.vals);
        // Held here because the call replaces p.Armor; the pointer returned must be this very
        // item, not a copy.
        const ItemPtr worn = p.Armor;
        EXPECT_EQ(TakeOffPiece(p, EquipSlot::Armor), worn);
        EXPECT_EQ(p.MaxHp, c.wantMaxHp);
        EXPECT_EQ(p.Hp, c.wantHp);
        EXPECT_EQ(p.Str, c.wantStr);
        EXPECT_EQ(p.Luk, c.wantLuk);
        EXPECT_EQ(toJson(*p.Armor), (nlohmann::json{{"Name", "Bday"}, {"Skin", "Bday"}}));
        EXPECT_FALSE(isWorn(p, EquipSlot::Armor));
    }
}

TEST(TakeOffPiece, EmptySlotsGiveNothingAndWeaponsLeaveNone) {
    PlayerDataRecord p;
    EXPECT_FALSE(TakeOffPiece(p, EquipSlot::Weapon));
    EXPECT_FALSE(TakeOffPiece(p, EquipSlot::Armor));
    EXPECT_EQ(p.MaxHp, 10);

    p.Shield = piece("Buckler", {4, 0, 1, 1, 0, 0});
    p.MaxHp = 14;
    p.Def = 2;
    ASSERT_TRUE(TakeOffPiece(p, EquipSlot::Shield));
    EXPECT_EQ(toJson(*p.Shield), (nlohmann::json{{"Name", "None"}}));
    EXPECT_EQ(p.Def, 1);
    EXPECT_EQ(p.Agi, 0);
}

}  // namespace
