// The camp's story scenes played in the real game scene, with taps on the
// dialogue box: the arrival tutorial and its reload, the wake-up and the faerie.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/core/Constants.h"
#include "game/levels/CampScript.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Positions in these tests are offsets from this start point. The merchant, for instance, appears
// at 600 + 180 = 780 and stops to talk at 600 + 40 = 640.
constexpr double kStartX = 600, kStartY = 500;

// Shared set-up for tests that enter the camp and then step frames. The two settings and
// CompassUnlocked decide which story scene an entry plays, so a test picks its scene by changing
// them before enterCamp().
class CampStoryTest : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        CampScript::setSceneStarter(nullptr);  // the scenes themselves
        MapFile m = room("map_camp", 3, 3, kStartX, kStartY);
        m.Layer1[0].PlayerStart = true;
        writeMap(m);
        // With both settings already true, a test that only clears CompassUnlocked goes straight
        // to the faerie. The tutorial and wake-up tests call settings() again with their own
        // values.
        settings("true", "true");
        PlayerData.CompassUnlocked = true;
    }
    // The values go to disk as well as to memory. SetUp has already written Tutorial=true, so
    // without this save the later searches of the settings file could find a value left from
    // set-up and prove nothing.
    void settings(const std::string& tutorial, const std::string& introSelf) {
        propertyBag.setProperty("Intro Seen", "true");
        propertyBag.setProperty("Tutorial", tutorial);
        propertyBag.setProperty("Intro Self", introSelf);
        propertyBag.SaveToFile();
    }
    // Looks the script up afresh on each call. After the tutorial reloads the camp, the same call
    // therefore answers for the new scene and not for the one that has gone.
    CampScript& camp() {
        auto* c = dynamic_cast<CampScript*>(current().state().Level.get());
        EXPECT_NE(c, nullptr);
        return *c;
    }
    GameBoard& board() { return *current().layers().uiGroup; }
    engine::Sprite& hero() { return *current().hero().Object->sprite; }
    // The attack button's visibility is read as the sign for the whole HUD.
    bool hudShown() { return current().hud().AttackButton->isVisible(); }
    // A missing file reads as empty text, so a search for a setting in it fails the test as it
    // should.
    std::string settingsFile() { return readDoc("defaults").value_or(""); }
};

TEST_F(CampStoryTest, TheTutorialWalksRaredavInGivesTheGiftAndReloadsTheCampForTheWakeUp) {
    settings("false", "false");
    // Starting from no gold and no items means the saved 3 gold and the two entries checked below
    // can only be the gift.
    PlayerData.Gold = 0;
    PlayerData.Inventory.clear();
    enterCamp();
    // Held, so the next entry's board cannot take its place in memory.
    const GameBoardPtr firstBoard = current().layers().uiGroup;
    stepFrames(4);
    EXPECT_FLOAT_EQ(hero().rotation(), 90) << "lying on the ground";
    EXPECT_EQ(hero().sequence(), "WalkUp");
    EXPECT_FALSE(hudShown());

    ASSERT_TRUE(runUntil([&] { return camp().story().merchant() != nullptr; }));
    auto merchant = camp().story().merchant();
    EXPECT_FLOAT_EQ(merchant->x(), kStartX + 180);
    EXPECT_FLOAT_EQ(merchant->y(), kStartY + 40);
    EXPECT_EQ(merchant->parent(), current().layers().WorldTiles);
    EXPECT_EQ(engine::Body::of(*merchant), nullptr) << "a figure of the scene, not a camp object";
    EXPECT_EQ(merchant->sequence(), "WalkLeft");
    // runUntil stops on the step where the merchant appears, so the clock gives his arrival time.
    // A frame lasts about 16.7 ms (45 of them make 750 ms), so the tolerance of 40 ms is a little
    // over two frames.
    EXPECT_NEAR(eng().nowMs(), 3050, 40);

    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }));
    // By the time the box opens he has walked 140 px left and 60 px up from where he appeared, and
    // he stands still on frame 1 instead of walking on the spot.
    EXPECT_FLOAT_EQ(merchant->x(), kStartX + 40);
    EXPECT_FLOAT_EQ(merchant->y(), kStartY - 20);
    EXPECT_FALSE(merchant->isPlaying());
    EXPECT_EQ(merchant->frame(), 1);
    ASSERT_EQ(TypeText().Text.size(), 5u);
    // The speaker is unnamed at first and carries his name from the third line on.
    EXPECT_EQ(TypeText().Text[0].Name, "???");
    EXPECT_EQ(TypeText().Text[2].Name, "Raredav");
    EXPECT_EQ(TypeText().Text[3].Text, "You receive 3 gold, 2 Bocobo Feathers, 5 Potions, and a piece of lint.");
    EXPECT_EQ(board().mode, "Pause");

    EXPECT_EQ(tapAwayLines(), 5);
    // The gift, the save and the blackout are looked for one frame after the last line is tapped
    // away.
    stepFrames(1);
    EXPECT_NE(settingsFile().find("Tutorial=true"), std::string::npos);
    ASSERT_EQ(PlayerData.Inventory.size(), 2u);
    const nlohmann::json saved = docJson("PlayerData.json");
    EXPECT_EQ(saved["Gold"], 3);
    // The amounts are saved as text while the gold is a number, so the comparisons are with "5"
    // and "2" but with 3.
    EXPECT_EQ(saved["Inventory"][0]["Name"], "Potion");
    EXPECT_EQ(saved["Inventory"][0]["Amount"], "5");
    EXPECT_EQ(saved["Inventory"][1]["Name"], "Bocobo Feather");
    EXPECT_EQ(saved["Inventory"][1]["Amount"], "2");
    // The reload is a journey from the camp to itself, and the music tag is cleared on the way.
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
    EXPECT_FALSE(WorldState.WorldMusic.has_value());
    auto black = camp().story().blackout();
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->parent(), current().layers().uiGroup);
    EXPECT_FLOAT_EQ(black->alpha(), 0);
    stepFrames(45);  // 750 ms: fading
    // Loose bounds only show that the fade is under way, neither just begun nor complete.
    EXPECT_GT(black->alpha(), 0.2f);
    EXPECT_LT(black->alpha(), 0.9f);

    // One second on the camp is built anew, with its folk, and the wake-up begins.
    ASSERT_TRUE(runUntil([&] { return current().layers().uiGroup != firstBoard && current().initialized(); }, 200));
    // The saved Tutorial=true now rules the tutorial out, while Intro Self is still false, which
    // selects the wake-up.
    EXPECT_EQ(camp().scene(), CampScene::WakeUp);
    EXPECT_EQ(camp().props().size(), 10u);
    EXPECT_EQ(PlayerData.Inventory.size(), 2u) << "the gift is given once";
}

TEST_F(CampStoryTest, TheWakeUpSavesIntroSelfBeforeItsLinesAndFlowsIntoTheFaerie) {
    settings("true", "false");
    // The compass must still be locked, or the faerie's scene would not follow the wake-up at the
    // end of this test.
    PlayerData.CompassUnlocked = false;
    enterCamp();
    stepFrames(1);
    EXPECT_FLOAT_EQ(hero().rotation(), 90);
    EXPECT_FALSE(hero().isPlaying());
    // With the frame above this makes 32 frames, about 533 ms, so the hero has just begun to rise.
    stepFrames(31);  // past 500 ms
    EXPECT_FLOAT_EQ(hero().rotation(), 0);
    EXPECT_EQ(hero().sequence(), "GetUp");
    EXPECT_TRUE(hero().isPlaying());
    // Getting up happens before the story enters a stage. WakeUp is set only when the hero rubs
    // his eyes and the lines are queued.
    EXPECT_EQ(camp().story().stage(), CampStory::Stage::None);

    ASSERT_TRUE(runUntil([&] { return camp().story().stage() == CampStory::Stage::WakeUp; }, 120));
    EXPECT_EQ(hero().sequence(), "Rub");
    ASSERT_EQ(TypeText().Text.size(), 5u);
    for (const auto& l : TypeText().Text) EXPECT_EQ(l.Name, "???");
    // On disk before a line is read: leaving now meets the faerie next time.
    EXPECT_NE(settingsFile().find("Intro Self=true"), std::string::npos);

    EXPECT_EQ(tapAwayLines(), 5);
    stepFrames(1);
    // The faerie follows in the same scene, with no reload between, and the HUD stays hidden
    // through the change.
    EXPECT_EQ(camp().story().stage(), CampStory::Stage::Faerie);
    EXPECT_NE(camp().story().faerie(), nullptr);
    EXPECT_EQ(hero().sequence(), "WalkDown");
    EXPECT_FALSE(hero().isPlaying());
    EXPECT_FALSE(hudShown());
}

TEST_F(CampStoryTest, TheFaerieFliesToTheHeroTalksAndGivesTheCompassWithTheHudInOneFrame) {
    PlayerData.CompassUnlocked = false;
    enterCamp();
    stepFrames(2);
    auto faerie = camp().story().faerie();
    ASSERT_NE(faerie, nullptr);
    EXPECT_EQ(faerie->parent(), current().layers().World);
    EXPECT_FLOAT_EQ(faerie->x(), kStartX + 100);
    // She starts 98 px above the hero's start and nearly transparent. Sixty frames later she is at
    // 128 px and fully opaque.
    EXPECT_NEAR(faerie->y(), kStartY - 98, 1);
    EXPECT_LT(faerie->alpha(), 0.1f);
    EXPECT_FALSE(hudShown());
    stepFrames(60);
    EXPECT_NEAR(faerie->y(), kStartY - 128, 1) << "risen 30 px";
    EXPECT_FLOAT_EQ(faerie->alpha(), 1);

    ASSERT_TRUE(runUntil([&] { return hero().sequence() == "LookUp"; }, 400));
    // The flight has two stops: first 40 px above the hero, when he looks up, then his own
    // position, when the talk begins.
    EXPECT_NEAR(faerie->x(), hero().x(), 1);
    EXPECT_NEAR(faerie->y(), hero().y() - 40, 1);
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 400));
    EXPECT_NEAR(faerie->x(), hero().x(), 1);
    EXPECT_NEAR(faerie->y(), hero().y(), 1);
    ASSERT_EQ(TypeText().Text.size(), 6u);
    EXPECT_EQ(TypeText().Text[1].Name, "Violet");
    EXPECT_EQ(TypeText().Text[5].Text, "You obtained ''Pocket Faerie'' Violet!");

    EXPECT_EQ(tapAwayLines(), 6);
    ASSERT_TRUE(runUntil([&] { return camp().story().faerie() == nullptr; }, 5));
    // The story has dropped its faerie by now, so the handle taken at the start is used to ask
    // whether she left the display.
    EXPECT_TRUE(faerie->removed());
    // Raised together, so the scene's next frame answers all three at once.
    EXPECT_TRUE(board().reset);
    EXPECT_TRUE(board().skillreset);
    EXPECT_EQ(board().hide, std::optional<std::string>("show"));
    EXPECT_TRUE(PlayerData.CompassUnlocked);
    EXPECT_EQ(docJson("PlayerData.json")["CompassUnlocked"], true);
    stepFrames(1);
    EXPECT_TRUE(hudShown());
    EXPECT_NE(current().hud().ActivateCompass, nullptr);
    // One frame is enough for the scene to take up the requests. The flags must then be lowered
    // again, or the HUD would be rebuilt on later frames too.
    EXPECT_FALSE(board().reset);
    EXPECT_FALSE(board().hide.has_value());
}

TEST_F(CampStoryTest, OnlyTheBareHeroLooksUpAtTheFaerie) {
    // The bare pass has to come first: the armor put on in the second pass is not taken off again.
    for (bool bare : {true, false}) {
        SCOPED_TRACE(bare ? "bare" : "armored");
        PlayerData.CompassUnlocked = false;
        if (!bare) {
            auto armor = std::make_shared<ItemRecord>();
            armor->Name = "Leather Armor";
            armor->Skin = "Leather Armor";
            armor->Type = "Armor";
            PlayerData.Armor = armor;
        }
        enterCamp();
        bool lookedUp = false;
        // LookUp may be over when the box opens, so the condition notes it on each step instead of
        // checking once at the end.
        runUntil([&] {
            lookedUp = lookedUp || hero().sequence() == "LookUp";
            return TypeText().boxShown();
        }, 600);
        EXPECT_TRUE(TypeText().boxShown());
        EXPECT_EQ(lookedUp, bare);
        // Both the scene and the queued lines must go before the next pass. A box still holding
        // the old lines would end the second wait at once, before the hero had a chance to look
        // up.
        eng().scenes().shutdown();
        TypeText().Replace({});
    }
}

TEST_F(CampStoryTest, ACampLeftDuringAStoryLeavesNothingOfItRunning) {
    PlayerData.CompassUnlocked = false;
    enterCamp();
    stepFrames(30);
    auto faerie = camp().story().faerie();
    ASSERT_NE(faerie, nullptr);
    eng().scenes().shutdown();  // the scene's clean-up unloads the camp
    EXPECT_TRUE(faerie->removed());
    // Counted after the shutdown. Timers that remain may run out during the next 600 frames, about
    // 10 seconds, but the number must not grow.
    const std::size_t timersLeft = timer2.size();
    stepFrames(600);  // long past every wait of the flight and the talk
    EXPECT_TRUE(TypeText().Text.empty()) << "no line was queued by a camp that had gone";
    EXPECT_FALSE(PlayerData.CompassUnlocked);
    EXPECT_LE(timer2.size(), timersLeft);
}

}  // namespace
