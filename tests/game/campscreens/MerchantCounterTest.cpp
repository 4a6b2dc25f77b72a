// Raredav's counter in the camp, played by touches: the greeting, the counter's
// tabs and gold label, buying from the stock, and the goodbye.
#include <gtest/gtest.h>

#include "game/camp/MerchantBuy.h"
#include "game/camp/Shoppe.h"
#include "game/camp/ShoppeModule.h"
#include "game/core/dialogue/TypeText.h"
#include "tests/game/campscreens/CampScreensFixture.h"

namespace {

using namespace game;
using campscreens_test::CampScreensTest;

class MerchantCounter : public CampScreensTest {
protected:
    void openCounter() {
        talkTo(CampObjectType::Shop);
        EXPECT_EQ(queuedTexts(), std::vector<std::string>{"Welcome to my shop! How may I be of service?"});
        EXPECT_FALSE(showsText("Raredav's Wares"));
        readLines();
        ASSERT_TRUE(showsText("Raredav's Wares"));
    }
};

TEST_F(MerchantCounter, TheGreetingOpensTheCounterAndTheGoodbyePutsTheMerchantBack) {
    camp();
    PlayerData.Gold = 1234;
    auto merchant = inhabitant(CampObjectType::Shop);
    // Turned toward a hero on his left, as the probe does.
    merchant->sprite()->setSequence("WalkLeft");
    merchant->view->setY(static_cast<float>(merchant->yy) + 1);
    openCounter();
    EXPECT_EQ(board()->mode, "Pause");
    for (const char* t : {"Buy", "Sell", "Upgrade", "Gold: 1234"}) EXPECT_TRUE(showsText(t)) << t;
    EXPECT_EQ(Merchant().ListLayer->numChildren(), 0);  // the middle and right panels wait for a tab
    EXPECT_EQ(Merchant().InfoLayer->numChildren(), 0);

    tapOn("X");
    EXPECT_FALSE(showsText("Raredav's Wares"));
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{"Check back tomorrow! I have new things for sale every day!"});
    EXPECT_EQ(merchant->sprite()->sequence(), "WalkLeft");  // not before the line is read
    readLines();
    EXPECT_EQ(board()->mode, "Action");
    EXPECT_EQ(merchant->sprite()->sequence(), "WalkDown");
    EXPECT_FALSE(merchant->sprite()->isPlaying());
    EXPECT_FLOAT_EQ(merchant->view->y(), static_cast<float>(merchant->yy));
}

TEST_F(MerchantCounter, BuyingAPotionTakesItsPriceAndRaisesTheStackOneUnitATap) {
    camp();
    Shoppe::UpdateDay();
    const std::size_t stock = RaredavInventory.size();
    ASSERT_GE(stock, 12u);
    PlayerData.Gold = 299;
    useLooseBoard();
    openCounter();
    tapOn("Buy");
    EXPECT_TRUE(showsText("+ 1 Bag Slot"));
    int deals = 0;
    for (const auto& t : texts()) deals += t == "Daily Deal!";
    EXPECT_EQ(deals, static_cast<int>(stock) - 12);

    tapOn("Potion");
    EXPECT_FALSE(showsText("+ 1 Bag Slot")) << "the Potion's panel has the right side";
    EXPECT_TRUE(showsText("150 Gold"));
    EXPECT_TRUE(showsText("Owned: 0"));
    tapOn("buy button");
    EXPECT_EQ(PlayerData.Gold, 149);
    EXPECT_TRUE(showsText("Gold: 149"));
    EXPECT_TRUE(showsText("Owned: 1"));
    EXPECT_EQ(savedPlayer()["Gold"], 149);
    const int errors = playsOf("error");
    tapOn("buy button");  // 149 gold: refused, nothing taken
    EXPECT_EQ(playsOf("error"), errors + 1);
    EXPECT_EQ(PlayerData.Gold, 149);
    EXPECT_TRUE(showsText("Owned: 1"));

    tapOn("Buy");  // the Buy tab again: the list afresh and the offer back
    EXPECT_TRUE(showsText("+ 1 Bag Slot"));
    tapOn("Buy Bag Slot");
    EXPECT_TRUE(board()->BuyBag);
}

}  // namespace
