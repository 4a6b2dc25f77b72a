// The league shop's fixed offer and the purchase for Adventure Points.
#include <filesystem>

#include "game/camp/LeagueShop.h"
#include "tests/game/camp/CampFixture.h"

namespace {

using namespace game;
using camp_test::CampTest;

// Adds a lookup by card name to the camp fixture, so the purchase tests work with the offer's own
// prices and pictures rather than repeating them.
class LeagueShop : public CampTest {
protected:
    // Returns a copy of the card. An unknown name marks the test as failed but does not stop it,
    // so the caller goes on with an empty card.
    LeagueShopItem card(const std::string& name) const {
        for (const auto& c : LeagueShopItems())
            if (c.Name == name) return c;
        ADD_FAILURE() << "no card " << name;
        return {};
    }
};

// Compares the whole list, so a changed name, picture, price or position fails here.
TEST_F(LeagueShop, TheOfferHoldsFourteenCardsInOrder) {
    const std::vector<LeagueShopItem> want = {
        {"1000 Gold", "GFX/Items/goldpile.png", 1},
        {"x1 Gem", "GFX/gem.png", 5},
        {"Adventure Armor", "GFX/Items/armor_adventurearmor.png", 25},
        {"Robe of Omens", "GFX/Items/armor_robeofomens.png", 55},
        {"Sergeant's Regalia", "GFX/Items/armor_sergeantsregalia.png", 75},
        {"Cold Steel", "GFX/Items/weapon_coldsteel.png", 100},
        {"Fire Steel", "GFX/Items/weapon_firesteel.png", 100},
        {"Flashing Steel", "GFX/Items/weapon_flashingsteel.png", 100},
        {"Quessaly's Angel Jacket", "GFX/Items/armor_quessalysangeljacket.png", 100},
        {"Hero Plate", "GFX/Items/armor_heroplate.png", 150},
        {"Hero Sword", "GFX/Items/weapon_herosword.png", 150},
        {"Hero Shield", "GFX/Items/shield_heroshield.png", 150},
        {"Hero Dagger", "GFX/Items/weapon_herodagger.png", 150},
        {"Hero Stave", "GFX/Items/weapon_herostave.png", 150},
    };
    EXPECT_EQ(LeagueShopItems(), want);
    // Starts at 2 because the first two cards pay out gold and a gem. The other twelve hand over a
    // piece, so each name must be found in the item database and be equipment.
    for (std::size_t i = 2; i < want.size(); ++i) {
        const ItemRecord* piece = Compendium.findItem(want[i].Name);
        ASSERT_TRUE(piece) << want[i].Name;
        EXPECT_TRUE(piece->isEquipment()) << want[i].Name;
    }
    EXPECT_EQ(LeaguePurchasePrompt(want[10]), "Purchase Hero Sword for 150 Adventure Points ?");
}

// Each reward is tried with enough points and, for the first three, with one too few. Adventure
// Armor at 30 points shows that only the price is taken: 30 - 25 leaves 5.
TEST_F(LeagueShop, PointsBuyTheRewardOnlyWhenTheyLast) {
    const struct {
        const char* name;
        double points;
        bool bought;
        double pointsAfter, goldAfter, gemsAfter;
        std::size_t inventoryAfter;
    } cases[] = {
        {"1000 Gold", 1, true, 0, 1050, 2, 3},
        {"1000 Gold", 0, false, 0, 50, 2, 3},
        {"x1 Gem", 5, true, 0, 50, 3, 3},
        {"x1 Gem", 4, false, 4, 50, 2, 3},
        {"Hero Sword", 150, true, 0, 50, 2, 4},
        {"Hero Sword", 149, false, 149, 50, 2, 3},
        {"Adventure Armor", 30, true, 5, 50, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + formatNumber(c.points));
        // Removes the save left by the previous case. Without this, a refused purchase would find
        // an old file and the check that nothing was written would fail.
        std::filesystem::remove(docPath("PlayerData.json"));
        hero().Gold = 50;
        hero().Gems = 2;
        hero().AdventurePoints = c.points;
        hero().Limit = 3;
        // Three items against a limit of 3, so a bought piece brings the bag to four entries, one
        // over the limit.
        hero().Inventory = {item("Potion"), item("Wood Sword"), item("Antidote")};  // a full bag

        LeaguePurchase r = BuyLeagueShopItem(hero(), Compendium, card(c.name), rng);
        EXPECT_EQ(r.bought, c.bought);
        EXPECT_EQ(r.sound, c.bought ? CampSound::Gold : CampSound::Error);
        EXPECT_EQ(hero().AdventurePoints, c.pointsAfter);
        EXPECT_EQ(hero().Gold, c.goldAfter);
        EXPECT_EQ(hero().Gems, c.gemsAfter);
        ASSERT_EQ(hero().Inventory.size(), c.inventoryAfter) << "a piece is granted even onto a full bag";
        // Only a bought piece makes a fourth entry; gold and gems go to their counters and leave
        // the bag at three.
        if (c.inventoryAfter == 4) {
            const ItemPtr& got = hero().Inventory.back();
            EXPECT_EQ(got->Name, c.name);
            EXPECT_EQ(got->Saved, "true") << "banked at once";
            // The expected piece is the database entry with Saved set to "true", the one field
            // allowed to differ.
            ItemRecord db = *Compendium.findItem(c.name);
            db.Saved = "true";
            EXPECT_EQ(*got, db) << "a copy of the database entry";
        }
        EXPECT_EQ(PointsLabelText(hero()), "AP : " + formatNumber(c.pointsAfter));
        if (c.bought) {
            EXPECT_EQ(savedPlayer(), toJson(hero()));
        } else {
            EXPECT_FALSE(readDoc("PlayerData.json")) << "a refusal changes nothing";
        }
    }
}

// The purchase goes by the card's name and takes the price from the offer, so a card built by the
// caller can neither add goods nor lower a cost.
TEST_F(LeagueShop, OnlyTheOffersOwnNamesAndPricesBuyAnything) {
    hero().AdventurePoints = 200;
    // The 200 points would easily cover the stated cost of 1, so the refusal can only come from
    // the unknown name.
    LeaguePurchase r = BuyLeagueShopItem(hero(), Compendium, {"Dark Lord's Blade", "x.png", 1}, rng);
    EXPECT_FALSE(r.bought);
    EXPECT_EQ(hero().AdventurePoints, 200);
    EXPECT_TRUE(hero().Inventory.empty());
    EXPECT_EQ(logCount("no card \"Dark Lord's Blade\""), 1);

    // A card whose cost went astray still costs the offer's price.
    BuyLeagueShopItem(hero(), Compendium, {"Hero Sword", "GFX/Items/weapon_herosword.png", 1}, rng);
    // The Hero Sword cost 150 of the 200 points, not the 1 written on the card.
    EXPECT_EQ(hero().AdventurePoints, 50);

    // A piece the item database lacks takes no points.
    std::erase_if(Compendium.ItemDB, [](const ItemRecord& it) { return it.Name == "Cold Steel"; });
    // Exactly the price of Cold Steel, so points are no reason to refuse. The database lookup has
    // to succeed before any points are taken.
    hero().AdventurePoints = 100;
    EXPECT_FALSE(BuyLeagueShopItem(hero(), Compendium, card("Cold Steel"), rng).bought);
    EXPECT_EQ(hero().AdventurePoints, 100);
    EXPECT_EQ(logCount("holds no piece \"Cold Steel\""), 1);
}

}  // namespace
