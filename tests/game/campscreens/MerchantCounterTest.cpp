// Raredav's counter in the camp, played by touches: the greeting, the counter's
// tabs and gold label, buying from the stock, and the goodbye.
#include <gtest/gtest.h>

#include "game/camp/MerchantBuy.h"
#include "game/camp/Shoppe.h"
#include "game/camp/ShoppeModule.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/dialogue/TypeText.h"
#include "game/menu/WornBonuses.h"
#include "tests/game/campscreens/CampScreensFixture.h"

namespace {

using namespace game;
using campscreens_test::CampScreensTest;

// Plays the merchant's counter through the same touches a player would make, against the live camp
// scene and the global PlayerData. Each test brings up the camp, then sets the hero's gold and
// pieces, and opens the counter by reading the greeting. After that a tab fills the list or offer,
// a row or picture fills the right panel, and that panel's button makes the trade. Gold, labels
// and the saved player are checked after a trade, so a trade that changes memory but not the
// screen or the save fails here.
class MerchantCounter : public CampScreensTest {
protected:
    // The title is looked for twice: absent while the greeting is still queued, present once it is
    // read. A failed ASSERT ends this helper alone and not the test that called it, so later
    // failures in that test may only follow from this one.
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
    // One unit off yy, so that the last check can tell a view put back in its place from one that
    // never moved.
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
    // Reading the goodbye gives play back, faces the merchant down, stops his walk and restores
    // his height. Closing the counter alone does none of this, as the check just above shows for
    // the facing.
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
    // Enough for one Potion at 150 and one gold short of a second: 299 - 150 = 149.
    PlayerData.Gold = 299;
    useLooseBoard();
    openCounter();
    tapOn("Buy");
    EXPECT_TRUE(showsText("+ 1 Bag Slot"));
    int deals = 0;
    // The comparison adds one for each caption. The first twelve records of the stock are the
    // standing ones and carry none, so a stock of 14 must show 2.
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
    // The save is read straight after the tap, so the purchase itself has to write it; nothing
    // later in the test would.
    EXPECT_EQ(savedPlayer()["Gold"], 149);
    // Sounds are counted from the start of the test, so a refusal is measured as one more than the
    // count before it.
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

TEST_F(MerchantCounter, SellingTakesOneUnitATapAtThePriceThePanelShows) {
    camp();
    PlayerData.Gold = 0;
    ItemPtr potions = Compendium.copyItem("Potion");
    potions->Amount = 2.0;
    ItemPtr sword = Compendium.copyItem("Wood Sword");
    sword->Level = 3.0;  // tier 1: its Sell and three times 100
    // The sword is put in first on purpose: the expected rows have the Potion on top, which shows
    // that the list does not simply follow the bag's order.
    PlayerData.Inventory = {sword, potions};
    openCounter();
    tapOn("Sell");
    // Items first, then the weapons.
    std::vector<std::string> rows;
    // Other texts are passed over but the order on screen is kept, so comparing the vectors checks
    // the order of the rows as well as their presence.
    for (const auto& t : texts())
        if (t == "Potion x 2" || t == "Lvl 3 Wood Sword") rows.push_back(t);
    EXPECT_EQ(rows, (std::vector<std::string>{"Potion x 2", "Lvl 3 Wood Sword"}));

    tapOn("Potion x 2");
    // Taken from the record, so the test follows the catalogue if the price changes. A record with
    // no Sell would count as 0.
    const double potionPrice = potions->Sell.value_or(0);
    EXPECT_TRUE(showsText(formatNumber(potionPrice) + " Gold"));
    EXPECT_TRUE(showsText("Owned: 2"));
    tapOn("sell button");
    EXPECT_EQ(PlayerData.Gold, potionPrice);
    EXPECT_TRUE(showsText("Potion x 1"));
    EXPECT_TRUE(showsText("Owned: 1"));
    // The second sale takes the last unit, so the row goes from the list and the entry leaves the
    // bag with it.
    tapOn("sell button");
    EXPECT_EQ(PlayerData.Gold, 2 * potionPrice);
    EXPECT_FALSE(showsText("Potion x 1"));
    EXPECT_EQ(Merchant().InfoLayer->numChildren(), 0);  // the right panel is left empty

    tapOn("Lvl 3 Wood Sword");
    // The sword's own Sell of 1 and 3 levels at 100 each: 1 + 300 = 301.
    EXPECT_TRUE(showsText("301 Gold"));
    tapOn("sell button");
    EXPECT_EQ(PlayerData.Gold, 2 * potionPrice + 301);
    EXPECT_TRUE(PlayerData.Inventory.empty());
    EXPECT_TRUE(showsText("Gold: " + formatNumber(PlayerData.Gold)));
    EXPECT_TRUE(savedPlayer()["Inventory"].empty());
}

TEST_F(MerchantCounter, AnUpgradeRaisesTheWornPieceOneLevelForItsPrice) {
    camp();
    ItemPtr shield = Compendium.copyItem("Wood Shield");  // Hp 2, Def 1
    // The slot is emptied before the new shield goes in, and AddWornBonuses follows because
    // setting the slot does not by itself change the hero's figures. The maximum Hp and Def noted
    // below therefore already hold the shield's share.
    TakeOffPiece(PlayerData, EquipSlot::Shield);
    PlayerData.Shield = shield;
    AddWornBonuses(PlayerData, *shield);
    // Health is filled after the bonuses are added; otherwise the later check that full health
    // stays full would start from a wounded hero.
    PlayerData.Hp = PlayerData.MaxHp;
    const double maxHp = PlayerData.MaxHp, def = PlayerData.Def;
    PlayerData.Gold = 200;
    openCounter();
    tapOn("Upgrade");
    EXPECT_TRUE(showsText("Shield Level:  1"));
    EXPECT_FALSE(showsText("Weapon Level:  1"));  // no weapon worn: no row
    tapOn("Shield picture");
    EXPECT_TRUE(showsGrowth("Level ", "1 -> 2"));
    EXPECT_TRUE(showsText("Upgrade Cost :  200 Gold"));
    EXPECT_TRUE(showsGrowth("Hp: ", "2 -> 3"));
    EXPECT_TRUE(showsText("Str: 0"));
    tapOn("upgrade button");
    EXPECT_EQ(PlayerData.Gold, 0);
    // The test and the slot share one record, so the new level is visible through this pointer.
    // Level can hold a number or text, hence the wrapped value.
    EXPECT_EQ(shield->Level, NumberOrText(2.0));
    EXPECT_EQ(PlayerData.MaxHp, maxHp + 1);
    EXPECT_EQ(PlayerData.Hp, PlayerData.MaxHp);  // full health stays full
    EXPECT_EQ(PlayerData.Def, def + 1);
    EXPECT_TRUE(showsText("Gold: 0"));
    EXPECT_TRUE(showsGrowth("Level ", "2 -> 3"));
    EXPECT_TRUE(showsText("Upgrade Cost :  300 Gold"));
    EXPECT_EQ(savedPlayer()["Shield"]["Level"], 2);

    // At its tier's cap the merchant refuses, before looking at the gold.
    shield->Level = 20.0;
    // Far more than any price asked here, so the refusal can only come from the level.
    PlayerData.Gold = 100000;
    // The level was changed behind the counter's back, so the panel is drawn again before its
    // button is tapped.
    Shoppe::UpgradeInfo(EquipSlot::Shield);
    const int errors = playsOf("error");
    tapOn("upgrade button");
    EXPECT_EQ(playsOf("error"), errors + 1);
    EXPECT_EQ(PlayerData.Gold, 100000);
    EXPECT_EQ(queuedTexts(),
              std::vector<std::string>{"Unfortunately this item's materials can no longer grow in power. I apologize."});
}

}  // namespace
