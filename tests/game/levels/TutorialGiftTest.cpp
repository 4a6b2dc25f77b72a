/*
 * Calls GiveTutorialGift directly on a first-run player record and settings, then compares memory
 * with the files on disk. One test follows a gift that is saved, the other a save that fails,
 * where the player and the tutorial flag must end as they began.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/levels/TutorialGift.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

class TutorialGiftTest : public dctest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        propertyBag.init();
        for (const auto& [k, v] : FirstRunSettings()) propertyBag.setProperty(k, v);
        PlayerData = FirstRunPlayerData();
        // Not zero, so that adding 3 (to 13) differs from setting 3, and a failed gift can be seen
        // to leave 10.
        PlayerData.Gold = 10;
    }
    std::string settingsFile() {
        std::ifstream in(docsDir() / "defaults");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(TutorialGiftTest, TwoNewEntriesWithTextAmountsAndThreeGoldSavedAfterTheTutorialFlag) {
    auto potion = std::make_shared<ItemRecord>();
    potion->Name = "Potion";
    potion->Amount = NumberOrText(7.0);
    // The player's own 7 potions keep index 0. The gift is appended as separate entries at 1 and
    // 2, even though one has the same name.
    PlayerData.Inventory.push_back(potion);
    ASSERT_TRUE(GiveTutorialGift(PlayerData, propertyBag));
    ASSERT_EQ(PlayerData.Inventory.size(), 3u);
    EXPECT_EQ(potion->amount(), 7);  // not merged
    EXPECT_EQ(PlayerData.Gold, 13);
    auto saved = loadTable("PlayerData.json");
    ASSERT_TRUE(saved);
    const auto& inv = (*saved)["Inventory"];
    EXPECT_EQ(inv[1]["Name"], "Potion");
    EXPECT_EQ(inv[1]["Amount"], "5");
    EXPECT_EQ(inv[1]["Sell"], 75);
    EXPECT_EQ(inv[1]["Pic"], "GFX/Items/item_potion.png");
    EXPECT_EQ(inv[2]["Name"], "Bocobo Feather");
    EXPECT_EQ(inv[2]["Amount"], "2");
    EXPECT_EQ(inv[2]["Buy"], 1000);
    EXPECT_EQ(inv[2]["Desc"][0], "Returns our hero to his camp.");
    EXPECT_EQ((*saved)["Gold"], 13);
    EXPECT_NE(settingsFile().find("Tutorial=true"), std::string::npos);
}

TEST_F(TutorialGiftTest, AGiftThatCannotBeSavedLeavesTheTutorialToBePlayedAgain) {
    // A directory where the player record goes: the save cannot rename over it.
    std::filesystem::create_directory(docsDir() / "PlayerData.json");
    EXPECT_FALSE(GiveTutorialGift(PlayerData, propertyBag));
    // The flag must be false in memory and on disk alike, or the next start would skip the
    // tutorial without the gift having been given.
    EXPECT_EQ(propertyBag.getProperty("Tutorial"), "false");
    EXPECT_NE(settingsFile().find("Tutorial=false"), std::string::npos);
    EXPECT_TRUE(PlayerData.Inventory.empty());
    EXPECT_EQ(PlayerData.Gold, 10);
}

}  // namespace
