// Owned looks, and the buff and debuff queries.
#include "game/combat/BuffChecks.h"
#include "game/combat/Wardrobe.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;

class WardrobeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
    }
    static std::vector<std::string> skins(const std::vector<SkinRecord>& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.push_back(s.Skin);
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(WardrobeTest, EveryCarriedPieceIsKeptOnceInItsKindsList) {
    PlayerDataRecord p;
    for (const char* n : {"Potion", "Buckler", "Long Sword", "Leather Armor", "Long Sword", "Ore"})
        p.Inventory.push_back(Compendium.copyItem(n));
    p.Inventory[4]->Skin = "Saber";  // transmuted: its Name is what counts
    p.Weapon = Compendium.copyItem("Fire Scepter");  // worn pieces are not looked at
    p.ArmorSkins = {{"Dud", {}}};

    WardrobeUpdate(p, Compendium);
    EXPECT_EQ(skins(p.WeaponSkins), Names{"Long Sword"});
    EXPECT_EQ(skins(p.ArmorSkins), (Names{"Dud", "Leather Armor"}));
    EXPECT_EQ(skins(p.ShieldSkins), Names{"Buckler"});
    EXPECT_EQ(docJson("PlayerData.json"), toJson(p));

    const nlohmann::json once = toJson(p);
    WardrobeUpdate(p, Compendium);
    EXPECT_EQ(toJson(p), once) << "a second refresh adds nothing";

    // The lists never shrink, even when the pieces are gone.
    p.Inventory.clear();
    WardrobeUpdate(p, Compendium);
    for (const char* list : {"WeaponSkins", "ArmorSkins", "ShieldSkins"})
        EXPECT_EQ(toJson(p)[list], once[list]) << list;
}

TEST_F(WardrobeTest, ALookFiledInAnyListIsNotFiledAgain) {
    PlayerDataRecord p;
    p.WeaponSkins = {{"Buckler", {}}};  // an older save put it there
    CheckWardrobe(p, Compendium, "Buckler");
    CheckWardrobe(p, Compendium, "No Such Piece");
    CheckWardrobe(p, Compendium, "Antidote");
    EXPECT_TRUE(p.ShieldSkins.empty());
    EXPECT_TRUE(p.ArmorSkins.empty());
    EXPECT_EQ(p.WeaponSkins.size(), 1u);
}

TEST_F(WardrobeTest, BuffAndDebuffChecks) {
    PlayerDataRecord p;
    EXPECT_FALSE(BuffCheck(p, "Protect"));
    p.Buffs.push_back({"Protect", 800, {}});
    EXPECT_TRUE(BuffCheck(p, "Protect"));
    EXPECT_FALSE(BuffCheck(p, "MoveSpeed"));

    DebuffRecord poison;
    poison.Name = "Poison";
    poison.Cured = true;  // an antidote this frame; the record goes on the next ticking frame
    poison.Duration = 0;
    p.Debuffs.push_back(poison);
    EXPECT_TRUE(DebuffCheck(p, "Poison"));
    EXPECT_FALSE(DebuffCheck(p, "Blind"));
}

}  // namespace
