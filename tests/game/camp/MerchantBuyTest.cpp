// Buying from the merchant: the price, one unit onto one stack, full stacks,
// equipment as new records, and a daily deal leaving the stock by identity.
#include "game/camp/MerchantBuy.h"
#include "game/camp/Shoppe.h"
#include "game/core/FirstRunSaves.h"
#include "tests/game/camp/CampFixture.h"

namespace {

using namespace game;
using camp_test::CampTest;
using nlohmann::json;

// Every test starts from a fresh standard stock of twelve records, so a test may change a record's
// price or add deals without touching the next one. Purchases go through one helper that passes
// the shared hero, stock and database.
class MerchantBuy : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        RaredavInventory = StandardStock();
    }
    // Hands out the stock's own record, not a copy, because the merchant recognises what is being
    // bought by identity. If the name is missing the test is marked failed and null comes back.
    ItemPtr stockRecord(const std::string& name) const {
        for (const auto& it : RaredavInventory)
            if (it->Name == name) return it;
        ADD_FAILURE() << "no " << name << " in the stock";
        return nullptr;
    }
    PurchaseResult buy(const ItemPtr& record) {
        return ItemBuy(hero(), RaredavInventory, Compendium, record, rng);
    }
    // Lists the amounts of all stacks with this name in bag order, which lets a test see which
    // stack received the unit.
    std::vector<double> amounts(const std::string& name) const {
        std::vector<double> out;
        for (const auto& it : PlayerData.Inventory)
            if (it->Name == name) out.push_back(it->amount());
        return out;
    }
};

// The Potion costs 150, so 149 is refused and 150 is just enough. The stock's record has no Tier
// while the database's has one, which reveals which of the two ends up in the bag.
TEST_F(MerchantBuy, GoldDecidesAndTheFirstPotionIsABankedCopyOfTheDatabaseEntry) {
    const ItemPtr potion = stockRecord("Potion");
    ASSERT_FALSE(potion->Tier) << "the stock's Potion lacks a Tier";

    hero().Gold = 149;
    PurchaseResult refused = buy(potion);
    EXPECT_FALSE(refused.bought);
    EXPECT_EQ(refused.sound, CampSound::Error);
    EXPECT_EQ(hero().Gold, 149);
    EXPECT_TRUE(hero().Inventory.empty());
    EXPECT_EQ(savedPlayer(), toJson(hero())) << "saved after a refused tap too";

    hero().Gold = 150;
    EXPECT_EQ(OwnedLabel(hero(), "Potion"), "Owned: 0");
    PurchaseResult r = buy(potion);
    EXPECT_TRUE(r.bought);
    EXPECT_EQ(r.sound, CampSound::Gold);
    EXPECT_EQ(hero().Gold, 0);
    ASSERT_EQ(hero().Inventory.size(), 1u);
    // Builds the expected entry from the database, then marks it as banked; a copy of the stock's
    // record would differ by its missing Tier.
    json want = toJson(*Compendium.findItem("Potion"));
    want["Saved"] = "true";
    EXPECT_EQ(dctest::formDiffs(want, toJson(*hero().Inventory[0])), std::vector<std::string>{})
        << "the database's Tier and Amount \"1\", banked";
    EXPECT_EQ(r.notice, "+ 1  Potion");
    EXPECT_EQ(OwnedLabel(hero(), "Potion"), "Owned: 1");
    EXPECT_EQ(RaredavInventory.size(), 12u) << "a standard record stays";
    EXPECT_FALSE(r.dealRemoved);
    // The stock is written to disk only when a deal leaves it, and a standard record never does.
    EXPECT_FALSE(readDoc("RaredavInventory.json"));

    hero().Gold = 300;
    buy(potion);
    // The amount starts as the database's text "1" and becomes the number 2 once a unit is added.
    // The 300 gold would pay for two, yet one tap buys one.
    EXPECT_EQ(toJson(*hero().Inventory[0])["Amount"], json(2));
    EXPECT_EQ(OwnedLabel(hero(), "Potion"), "Owned: 2");
    EXPECT_EQ(savedPlayer(), toJson(hero()));
}

// A stack holds at most 99. The unit goes to the last stack below that: {40, 7} becomes {40, 8},
// while {40, 99} becomes {41, 99}. With every stack full, a new one needs a free bag entry, so
// {99} gains a stack at limit 20 and is refused at limit 1.
TEST_F(MerchantBuy, OnePurchaseAddsOneUnitToTheLastStackWithRoom) {
    const struct {
        std::vector<double> before;
        double limit;
        std::vector<double> after;
        bool bought;
    } cases[] = {
        {{40}, 20, {41}, true},
        {{40, 7}, 20, {40, 8}, true},       // one stack, the last with room, not every one
        {{99, 40}, 20, {99, 41}, true},
        {{40, 99}, 20, {41, 99}, true},
        {{99}, 20, {99, 1}, true},          // every stack full: a new one while the bag has room
        {{99, 99}, 2, {99, 99}, false},     // full and no free entry: refused, no gold
        {{99}, 1, {99}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before) + " limit " + ::testing::PrintToString(c.limit));
        hero().Inventory.clear();
        for (double a : c.before) hero().Inventory.push_back(stack("Hi Potion", a));
        hero().Limit = c.limit;
        hero().Gold = 1000;
        PurchaseResult r = buy(stockRecord("Hi Potion"));
        EXPECT_EQ(r.bought, c.bought);
        EXPECT_EQ(amounts("Hi Potion"), c.after);
        // A Hi Potion costs 350, so a sale leaves 650 of the 1000 gold and a refusal takes
        // nothing.
        EXPECT_EQ(hero().Gold, c.bought ? 650 : 1000);
        EXPECT_EQ(r.sound, c.bought ? CampSound::Gold : CampSound::Error);
        EXPECT_EQ(r.notice.has_value(), c.bought) << "one notice per unit added";
    }
}

// Equipment never stacks and ignores the bag limit: with a limit of 1 already used by the Potion,
// three swords still go in, each a record of its own.
TEST_F(MerchantBuy, EquipmentIsANewEntryEachTimeEvenOntoAFullBag) {
    hero().Limit = 1;
    hero().Gold = 10;
    hero().Inventory = {item("Potion")};
    const ItemPtr sword = stockRecord("Wood Sword");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(buy(sword).bought);
    EXPECT_EQ(names(hero().Inventory), (std::vector<std::string>{"Potion", "Wood Sword", "Wood Sword", "Wood Sword"}));
    EXPECT_NE(hero().Inventory[1], hero().Inventory[2]);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(toJson(*hero().Inventory[i])["Level"], json("1")) << "the database's level";
        EXPECT_EQ(hero().Inventory[i]->Saved, "true");
    }
    // Three swords at 1 gold each leave 7 of the 10.
    EXPECT_EQ(hero().Gold, 7);
    EXPECT_FALSE(buy(sword).notice) << "no notice for equipment";

    // A new kind of plain item onto a full bag is added too.
    hero().Gold = 1000;
    // Honey is not in the bag yet, so the full bag does not stop it, unlike a further stack of an
    // item the hero already holds.
    EXPECT_TRUE(buy(stockRecord("Honey")).bought);
    EXPECT_EQ(hero().Inventory.back()->Name, "Honey");
}

// A deal leaves the stock by pointer, not by name or contents. The same record is listed twice
// with an equal twin between, so 12 + 3 entries shrink to 13: both listings of the deal go and the
// twin stays.
TEST_F(MerchantBuy, ABoughtDealLeavesTheStockByIdentityAndTheStockIsSaved) {
    const ItemPtr deal = Compendium.copyItem("Saber");
    const ItemPtr twin = Compendium.copyItem("Saber");  // an equal deal, another record
    RaredavInventory.push_back(deal);
    RaredavInventory.push_back(twin);
    RaredavInventory.push_back(deal);
    ASSERT_TRUE(IsDailyDeal(*deal));
    ASSERT_FALSE(IsDailyDeal(*stockRecord("Potion")));
    hero().Gold = *deal->Buy + 5;

    PurchaseResult r = buy(deal);
    EXPECT_TRUE(r.bought);
    EXPECT_TRUE(r.dealRemoved);
    ASSERT_EQ(RaredavInventory.size(), 13u);
    EXPECT_EQ(RaredavInventory.back(), twin) << "only the very record went";
    EXPECT_EQ(docJson("RaredavInventory.json"), toJson(RaredavInventory));
    EXPECT_EQ(savedPlayer(), toJson(hero()));
    EXPECT_EQ(hero().Gold, 5);

    // Bought once, it cannot be bought again.
    hero().Gold = 100000;
    // The test still holds the record, but the stock no longer lists it. That alone refuses the
    // purchase, with plenty of gold at hand.
    PurchaseResult again = buy(deal);
    EXPECT_FALSE(again.bought);
    EXPECT_EQ(again.sound, CampSound::Error);
    EXPECT_EQ(hero().Gold, 100000);
    EXPECT_EQ(hero().Inventory.size(), 1u);
}

// A purchase killed after each change it makes to disk: whatever is left, a deal
// gone from the stock on file is paid for and held by the hero on file.
TEST_F(MerchantBuy, ADealBoughtAndKilledAtAnySaveIsNeverLostUnpaid) {
    int changes = 0;
    // Each round allows one more change to disk than the last, so the purchase is cut off at every
    // point in turn until a round completes without a failed save.
    for (int n = 0;; ++n) {
        SCOPED_TRACE("killed after " + std::to_string(n) + " changes");
        RaredavInventory = StandardStock();
        const ItemPtr deal = Compendium.copyItem("Saber");
        RaredavInventory.push_back(deal);
        hero() = PlayerDataRecord{};
        hero().Gold = *deal->Buy + 7;
        // Both files are written before the limit is set, so each round starts from a complete
        // state on disk: unpaid hero, deal in stock.
        ASSERT_TRUE(saveTable(hero(), "PlayerData.json"));
        ASSERT_TRUE(saveTable(RaredavInventory, "RaredavInventory.json"));

        eng().files().stopChangesAfter(n);
        // An emptied log makes the count of failed saves below speak for this round alone.
        engine::Log::clear();
        // The purchase succeeds in memory even when its saves fail; only the files show the cut.
        EXPECT_TRUE(buy(deal).bought);
        const bool finished = logCount("could not save") == 0;
        // Lifts the limit again, so the next round can write its starting state.
        eng().files().stopChangesAfter(-1);

        const PlayerDataRecord heroOnFile = *loadPlayerData();
        const auto stockOnFile = *loadRaredavInventory();
        const bool dealOnFile = std::any_of(stockOnFile.begin(), stockOnFile.end(),
                                            [](const ItemPtr& it) { return it->Name == "Saber"; });
        const bool heroHoldsIt = std::any_of(heroOnFile.Inventory.begin(), heroOnFile.Inventory.end(),
                                             [](const ItemPtr& it) { return it->Name == "Saber"; });
        // The hero began with the price plus 7, so 7 on file means paid. Gold and piece sit in the
        // same file and must change together.
        EXPECT_EQ(heroHoldsIt, heroOnFile.Gold == 7) << "paid exactly when held";
        // A deal gone from the stock on file must already be in the hero's file. The reverse, a
        // paid piece still listed in the stock, is allowed when the cut falls between the two
        // saves.
        if (!dealOnFile) {
            EXPECT_TRUE(heroHoldsIt) << "the deal left the stock unpaid";
        }
        if (finished) {
            EXPECT_FALSE(dealOnFile);
            changes = n;
            break;
        }
        // Stops the endless loop should no round ever finish without a failed save.
        ASSERT_LT(n, 10) << "a purchase makes a handful of changes";
    }
    EXPECT_GE(changes, 2) << "the player record and the stock";
}

// A negative price would pass a plain gold check and add gold when subtracted. Such prices, and
// zero, are refused before that, with one log line per attempt.
TEST_F(MerchantBuy, APriceThatIsNotPositiveSellsNothing) {
    const ItemPtr potion = stockRecord("Potion");
    for (double price : {0.0, -1.0, -1e9, -1e308}) {
        SCOPED_TRACE(price);
        potion->Buy = price;
        hero().Gold = 100;
        EXPECT_FALSE(buy(potion).bought);
        EXPECT_EQ(hero().Gold, 100);
    }
    EXPECT_EQ(logCount("merchant: Potion has no sound price, nothing bought"), 4);
}

// The stock may list a record the database does not know. Since the piece handed over is copied
// from the database, the purchase must fail before gold is taken, and the record stays listed.
TEST_F(MerchantBuy, ARecordTheDatabaseLacksIsRefusedWithoutTakingGold) {
    auto stray = std::make_shared<ItemRecord>();
    stray->Name = "Mystery Box";
    stray->Type = "Item";
    stray->Buy = 10;
    RaredavInventory.push_back(stray);
    hero().Gold = 50;
    PurchaseResult r = buy(stray);
    EXPECT_FALSE(r.bought);
    EXPECT_EQ(r.sound, CampSound::Error);
    EXPECT_EQ(hero().Gold, 50);
    EXPECT_EQ(RaredavInventory.size(), 13u) << "the deal stays where it is";
    EXPECT_EQ(logCount("merchant: the item database holds no Mystery Box"), 1);

    // The name is now one the database knows, so the missing price is the only reason left to
    // refuse.
    stray->Buy.reset();
    stray->Name = "Potion";
    EXPECT_FALSE(buy(stray).bought) << "a record without a price is not given away";
    EXPECT_EQ(hero().Gold, 50);
}

}  // namespace
