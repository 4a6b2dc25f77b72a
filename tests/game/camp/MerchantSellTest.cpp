// Selling to the merchant: the price by tier and level, one unit per tap, the
// record found by identity, and the list's order.
#include "game/camp/ItemRowText.h"
#include "game/camp/MerchantSell.h"
#include "game/camp/SkillStone.h"
#include "tests/game/camp/CampFixture.h"

namespace {

using namespace game;
using camp_test::CampTest;

// Needs nothing beyond the camp fixture; it only gives these tests their own suite name.
class MerchantSell : public CampTest {};

// A piece above level 1 adds its whole level times a rate of 100 per tier, up to 500 from tier 5
// on. Tier 2 at level 2 with Sell 10 gives 10 + 2 x 200 = 410. Level 1, tier 0, a missing tier and
// plain items add nothing.
TEST_F(MerchantSell, ThePriceIsSellPlusTheWholeLevelTimesTheTiersRate) {
    const struct {
        const char* type;
        std::optional<double> tier;
        NumberOrText level;
        double sell, price;
    } cases[] = {
        {"Weapon", 1, "1", 1, 1},       {"Weapon", 1, 1.0, 1, 1},        {"Weapon", 1, 3.0, 1, 301},
        {"Weapon", 1, 2.0, 1, 201},     {"Shield", 2, 2.0, 10, 410},     {"Armor", 3, 5.0, 0, 1500},
        {"Weapon", 4, 10.0, 50, 4050},  {"Shield", 5, 2.0, 400, 1400},   {"Armor", 9, 3.0, 0, 1500},
        {"Weapon", 110, 4.0, 700, 2700}, {"Armor", 107, "2", 0, 1000},   {"Weapon", 0, 9.0, 5, 5},
        {"Weapon", std::nullopt, 9.0, 5, 5},
        {"Item", 3, 7.0, 500, 500},     {"Item", std::nullopt, 1.0, 75, 75},
    };
    for (const auto& c : cases) {
        ItemPtr it = piece(c.type, 0, c.level);
        // Set after the piece is made, since the tier may be absent here.
        it->Tier = c.tier;
        it->Sell = c.sell;
        SCOPED_TRACE(std::string(c.type) + " tier " + (c.tier ? formatNumber(*c.tier) : "none") + " level " +
                     c.level.str());
        EXPECT_EQ(SellPrice(*it), c.price);
    }
    EXPECT_EQ(SellPrice(*MakeSkillStone("Miracle", 5)), 20000) << "a stone sells for its Sell";
}

// Five taps on a stack of five take one unit each, pay 75 and save the hero. Only the fifth
// removes the record from the bag, and a sixth finds nothing to sell.
TEST_F(MerchantSell, AStackSellsOneUnitPerTap) {
    ItemPtr potions = stack("Potion", 5.0);
    hero().Inventory = {potions, item("Wood Sword")};
    const double price = SellPrice(*potions);
    ASSERT_EQ(price, 75);
    for (int tap = 1; tap <= 5; ++tap) {
        SCOPED_TRACE(tap);
        SaleResult r = ItemSell(hero(), potions, price);
        EXPECT_TRUE(r.sold);
        EXPECT_EQ(r.removed, tap == 5);
        EXPECT_EQ(hero().Gold, 75 * tap);
        EXPECT_EQ(savedPlayer(), toJson(hero()));
    }
    EXPECT_EQ(names(hero().Inventory), (std::vector<std::string>{"Wood Sword"}));
    EXPECT_FALSE(ItemSell(hero(), potions, price).sold) << "gone, nothing left to sell";
    EXPECT_EQ(hero().Gold, 375);
}

// Two Sabers share a name, so a search by name could take the wrong one. The record passed in
// decides which leaves.
TEST_F(MerchantSell, APieceIsSoldByIdentity) {
    ItemPtr first = item("Saber"), second = item("Saber");
    second->setLevel(3);
    hero().Inventory = {first, second};
    SaleResult r = ItemSell(hero(), first, SellPrice(*first));
    EXPECT_TRUE(r.removed);
    ASSERT_EQ(hero().Inventory.size(), 1u);
    EXPECT_EQ(hero().Inventory[0], second) << "the equal piece stays";
    EXPECT_EQ(hero().Gold, *first->Sell);

    // A one-unit stack goes with its tap; a stack read from the text "1" too.
    ItemPtr one = stack("Antidote", "1");
    hero().Inventory.push_back(one);
    // The amount is the text "1", which must be read as a number for this tap to count as the
    // last.
    EXPECT_TRUE(ItemSell(hero(), one, 50).removed);
    EXPECT_EQ(hero().Inventory.size(), 1u);
}

// Items come first, then weapons, shields and armor; inside each group the later bag entry stands
// higher. Saber, at index 4, therefore precedes Wood Sword at index 2.
TEST_F(MerchantSell, TheListShowsItemsThenWeaponsShieldsAndArmorLatestFirst) {
    hero().Inventory = {item("Brown Shirt"), stack("Potion", 5.0), item("Wood Sword"), item("Wood Shield"),
                        item("Saber"),       item("Antidote"),     item("Leather Armor")};
    hero().Inventory[4]->setLevel(4);
    const auto rows = SellList(hero());
    std::vector<std::string> texts;
    for (const auto& r : rows) texts.push_back(r->Type == "Item" ? stackRowText(*r, 1) : gearRowText(*r, 1));
    EXPECT_EQ(texts, (std::vector<std::string>{"Antidote x 1", "Potion x 5", "Lvl 4 Saber", "Lvl 1 Wood Sword",
                                               "Lvl 1 Wood Shield", "Lvl 1 Leather Armor", "Lvl 1 Brown Shirt"}));
    // A tapped row must lead back to the bag's own record, because a sale finds its piece by
    // identity.
    EXPECT_EQ(rows[1], hero().Inventory[1]) << "rows carry the very records";
    EXPECT_TRUE(SellList(PlayerDataRecord{}).empty());
}

}  // namespace
