// The enchanter in the camp, played by touches: the first visit's introduction,
// the greeting and "Enchanter's Shop", "X" by depth, the strip of worn pieces,
// the item-world choice at the level caps and the stat reset.
#include <gtest/gtest.h>

#include "game/camp/Enchant.h"
#include "game/camp/EnchantModule.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/dialogue/TypeText.h"
#include "tests/game/campscreens/CampScreensFixture.h"

namespace {

using namespace game;
using campscreens_test::CampScreensTest;

class EnchanterScreens : public CampScreensTest {
protected:
    // Past the first visit: the greeting, then the shop.
    void openShop() {
        PlayerData.EnchanterIntro = true;
        talkTo(CampObjectType::Enchanter);
        EXPECT_EQ(queuedTexts(), std::vector<std::string>{"What did you bring for me today?"});
        readLines();
        ASSERT_TRUE(showsText("Enchanter's Shop"));
    }
};

TEST_F(EnchanterScreens, TheFirstVisitIsTheIntroductionAloneAndTheNextOneOpensTheShop) {
    camp();
    talkTo(CampObjectType::Enchanter);
    ASSERT_EQ(TypeText().Text.size(), 27u);
    std::string speakers;
    for (const auto& l : TypeText().Text) speakers += l.Name == "Hero" ? 'H' : l.Name == "''Enchanter''" ? 'E' : '?';
    EXPECT_EQ(speakers, "EHEHEHEHEEEHEHEEEEEEHEEEEHE");
    EXPECT_EQ(board()->mode, "Pause");
    readLines();
    EXPECT_FALSE(showsText("Enchanter's Shop"));
    EXPECT_EQ(board()->mode, "Action");
    EXPECT_TRUE(PlayerData.EnchanterIntro);
    EXPECT_EQ(savedPlayer()["EnchanterIntro"], true);

    stepFrames(90);  // the typing's sounds have ended: a channel is free
    const int beeps = playsOf("sys_beep");
    talkTo(CampObjectType::Enchanter);
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{"What did you bring for me today?"});
    readLines();
    EXPECT_TRUE(showsText("Enchanter's Shop"));
    EXPECT_EQ(playsOf("sys_beep"), beeps + 1);
    EXPECT_EQ(board()->mode, "Pause");
    for (const char* card : {"Item World", "Enchant", "Disenchant", "Stat Reset"}) EXPECT_TRUE(showsText(card)) << card;
}

TEST_F(EnchanterScreens, XGoesBackToTheShopFromAServiceAndClosesFromTheTop) {
    camp();
    openShop();
    tapOn("Item World");
    EXPECT_TRUE(showsText("Select Item"));
    EXPECT_FALSE(showsText("Enchanter's Shop"));
    int beeps = playsOf("sys_beep");
    tapOn("X");
    EXPECT_EQ(playsOf("sys_beep"), beeps + 2);  // "X", then the rebuilt menu
    EXPECT_TRUE(showsText("Enchanter's Shop"));
    beeps = playsOf("sys_beep");
    tapOn("X");
    EXPECT_EQ(playsOf("sys_beep"), beeps + 1);
    EXPECT_EQ(Enchanter().screen.BaseLayer(), nullptr);
    EXPECT_EQ(board()->mode, "Action");
}

TEST_F(EnchanterScreens, TheStripKeepsAPlacePerSlotAndShowsNoCardForAnEmptyOne) {
    camp();
    wear(EquipSlot::Weapon, piece("Wood Sword"));
    openShop();
    tapOn("Item World");
    EXPECT_TRUE(showsText("Lv. 1  Wood Sword"));
    EXPECT_TRUE(showsText("Floors : 1"));
    EXPECT_NE(shown("card 1"), nullptr);
    // The bare hero and the empty shield slot: no card, and the weapon keeps its place.
    EXPECT_EQ(shown("card 2"), nullptr);
    EXPECT_EQ(shown("card 3"), nullptr);
    EXPECT_FLOAT_EQ(textObject("Lv. 1  Wood Sword")->x(), Enchanter().screen.cardX(0));
}

TEST_F(EnchanterScreens, TheItemWorldIsRefusedAtTheCapOfEveryTierAndOpenBelowIt) {
    struct Case {
        double tier;
        double cap;
    };
    const Case cases[] = {{1, 20},   {2, 30},   {3, 40},    {4, 50},     {5, 70},   {6, 100},   {7, 200},
                          {8, 300},  {9, 500},  {10, 9999}, {99, 999},   {100, 999}, {107, 3000}, {110, 2500}};
    camp();
    const ItemPtr sword = piece("Wood Sword");
    wear(EquipSlot::Weapon, sword);
    useLooseBoard();
    openShop();
    tapOn("Item World");
    for (const Case& c : cases) {
        for (double level : {c.cap - 1, c.cap}) {
            SCOPED_TRACE("tier " + std::to_string(c.tier) + " level " + std::to_string(level));
            sword->Tier = c.tier;
            sword->Level = level;
            board()->ItemWorld = false;
            board()->ItemChosen.reset();
            // Redraw the cards for the level, then tap the weapon's.
            Enchant::ItemWorldChoose();
            stepFrames(90);  // the last refusal's sound has ended: a channel is free
            const int errors = playsOf("error");
            tapOn("card 1");
            if (level < c.cap) {
                EXPECT_TRUE(board()->ItemWorld);
                EXPECT_EQ(board()->ItemChosen, PlayerData.Weapon);  // the slot's record itself
                EXPECT_TRUE(TypeText().Text.empty());
            } else {
                EXPECT_FALSE(board()->ItemWorld);
                EXPECT_EQ(playsOf("error"), errors + 1);
                EXPECT_EQ(queuedTexts(), std::vector<std::string>{"This item is already at the pinnacle of it's power."});
                readLines();
                EXPECT_EQ(board()->mode, "Action");  // play runs on behind the screen
                EXPECT_TRUE(showsText("Select Item"));
            }
        }
    }
    // A level held as text is read as its number.
    sword->Tier = 1;
    sword->Level = NumberOrText(std::string("20"));
    Enchant::ItemWorldChoose();
    tapOn("card 1");
    EXPECT_FALSE(board()->ItemWorld);
    readLines();
}

TEST_F(EnchanterScreens, TheStatResetAsksForTheSlotsOwnRecordAndIsRedrawnAfterwards) {
    camp();
    const ItemPtr shield = piece("Wood Shield");
    shield->Level = 5;
    wear(EquipSlot::Shield, shield);
    useLooseBoard();
    openShop();
    tapOn("Stat Reset");
    EXPECT_TRUE(showsText("Select Item To Reset"));
    EXPECT_TRUE(showsText("Lv. 5  Wood Shield"));
    tapOn("card 2");
    EXPECT_TRUE(board()->ItemReset);
    EXPECT_EQ(board()->ItemToReset, PlayerData.Shield);
    // The game scene's "Yes" puts a fresh copy in the slot, then redraws the screen.
    board()->ItemReset = false;
    PlayerData.Shield = piece("Wood Shield");
    Enchant::StatMenu();
    EXPECT_TRUE(showsText("Lv. 1  Wood Shield"));
    EXPECT_FALSE(showsText("Lv. 5  Wood Shield"));
}

}  // namespace
