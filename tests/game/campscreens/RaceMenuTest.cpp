// Rerir I's race challenges in the camp, played by touches, and the way home
// that the side scenes take.
#include <gtest/gtest.h>

#include "game/camp/Quest.h"
#include "game/camp/QuestModule.h"
#include "game/core/dialogue/TypeText.h"
#include "tests/game/campscreens/CampScreensFixture.h"

namespace {

using namespace game;
using campscreens_test::CampScreensTest;

// Covers both ends of a side trip: choosing a race in the menu, which writes the race's map into
// WorldState and makes the scene leave, and Quest::GoHome, which writes the camp back. The menu
// tests open it by talking and reading a line, then tap a card or X and follow the board's mode.
// The tests of the way home skip the menu and call GoHome directly on a prepared WorldState.
// RaceMapFor, which links a card's name to its map, is checked on its own.
class RaceMenu : public CampScreensTest {
protected:
    void SetUp() override {
        CampScreensTest::SetUp();
        // Writes map_run_1 to map_run_5, so that the challenges have maps to load. The fixture's
        // own set-up comes first.
        for (int n = 1; n <= 5; ++n) writeMap(room("map_run_" + std::to_string(n), 4, 2));
    }
    void openMenu() {
        talkTo(CampObjectType::RerirI);
        EXPECT_EQ(queuedTexts(), std::vector<std::string>{"Oh? Tired of being the hero? Ok how bout a challenge?"});
        readLines();
        ASSERT_TRUE(showsText("Rerir I Challenges"));
    }
};

TEST_F(RaceMenu, ANewSaveShowsTheFirstChallengeOpenAndTheOthersLocked) {
    camp();
    openMenu();
    EXPECT_EQ(board()->mode, "Pause");
    EXPECT_TRUE(showsText("0 %"));
    int locked = 0;
    for (const auto& t : texts()) locked += t == "Locked";
    // Five cards with only the first open. Locked ones are drawn at a quarter of full opacity, and
    // their captions fade with them.
    EXPECT_EQ(locked, 4);
    EXPECT_TRUE(showsText("Difficulty : 1"));
    EXPECT_TRUE(showsText("Reward : 1000 Gold"));
    auto first = shown("Challenge 1");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->alpha(), 1);
    auto second = shown("Challenge 2");
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(textObject("Difficulty : 2")->alpha(), 0.25f);

    // A locked card takes no tap and makes no sound.
    const int beeps = playsOf("sys_beep");
    tapOn("Challenge 2");
    EXPECT_EQ(playsOf("sys_beep"), beeps);
    EXPECT_FALSE(board()->StartRace);
    // Still the camp: a tap on a locked card must not touch the world, since the scene would later
    // load whatever is named there.
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
}

TEST_F(RaceMenu, AnOpenCardMakesItsRaceTheWorldAndAsksTheSceneToLeave) {
    camp();
    PlayerData.Race[0].Completed = "true";
    PlayerData.Race[0].Completion = 100;
    // Race counts from 0, so index 1 is Challenge 2. Its lock and progress are set before the menu
    // opens, because the cards are drawn from them.
    PlayerData.Race[1].Locked = false;
    PlayerData.Race[1].Completion = 37;
    openMenu();
    EXPECT_TRUE(showsText("100 %"));
    EXPECT_TRUE(showsText("37 %"));
    const int beeps = playsOf("sys_beep");
    tapOn("Challenge 2");
    EXPECT_EQ(playsOf("sys_beep"), beeps + 1);
    EXPECT_EQ(WorldState.WorldMapName, "map_run_2.json");
    // The map's contents must be stored along with its name. If the file could not be loaded,
    // value() would throw and fail the test.
    EXPECT_EQ(WorldState.WorldMap, loadMap("map_run_2.json").value());
    // The game scene answers on its next frame and tears the camp down for "run".
    stepFrames(40);
    EXPECT_EQ(eng().scenes().currentName(), "run");
}

TEST_F(RaceMenu, XClosesTheMenuAndRerirHasTheLastWord) {
    camp();
    openMenu();
    const int beeps = playsOf("sys_beep");
    tapOn("X");
    EXPECT_EQ(playsOf("sys_beep"), beeps + 1);
    // Closing drops the menu's base layer at once, before his last line has been read.
    EXPECT_EQ(League().screen.BaseLayer(), nullptr);
    EXPECT_FALSE(showsText("Rerir I Challenges"));
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{"Hmph..."});
    EXPECT_EQ(board()->mode, "Pause");  // while the box types his line
    stepFrames(1);
    EXPECT_FALSE(board()->reset);  // the scene has answered it: the d-pad and skills are rebuilt
    // Only reading the line returns the board to Action; closing the menu leaves it at Pause.
    readLines();
    EXPECT_EQ(board()->mode, "Action");
    EXPECT_TRUE(TypeText().Finished.value_or(false));  // nothing waited for the line
}

TEST_F(RaceMenu, ClosingAsksTheBoardToGivePlayBack) {
    camp();
    useLooseBoard();
    // The pointer is kept so that the checks after the close look at the same board the menu was
    // opened on.
    const GameBoardPtr gb = board();
    talkTo(CampObjectType::RerirI);
    readLines();
    EXPECT_EQ(gb->mode, "Pause");
    tapOn("X");
    // The request itself is seen here, still raised. In the test above the scene has already
    // answered it and set it back to false.
    EXPECT_TRUE(gb->reset);
    EXPECT_EQ(gb->mode, "Pause");  // his line is being typed
    EXPECT_EQ(League().screen.BaseLayer(), nullptr);
}

// Needs no scene, as the lookup depends on the name alone. The match is exact: a small first
// letter, a number past 5 and an empty name all give nullopt, so a caller has to handle a name
// without a course.
TEST(RaceMaps, EachChallengeNameHasItsCourseAndNoOtherNameHasOne) {
    EXPECT_EQ(RaceMapFor("Challenge 1"), "map_run_1.json");
    EXPECT_EQ(RaceMapFor("Challenge 5"), "map_run_5.json");
    EXPECT_EQ(RaceMapFor("Challenge 6"), std::nullopt);
    EXPECT_EQ(RaceMapFor("challenge 1"), std::nullopt);
    EXPECT_EQ(RaceMapFor(""), std::nullopt);
}

class GoHomeTest : public CampScreensTest {};

TEST_F(GoHomeTest, TheWorldBecomesTheCampAndTheItemWorldIsLeftAsItWas) {
    auto piece = std::make_shared<ItemRecord>();
    piece->Name = "Saber";
    // The lambdas capture nothing, so they convert to plain function pointers and the table can
    // stay a simple array.
    struct Case {
        const char* name;
        void (*set)(WorldStateRecord&);
    };
    const Case cases[] = {
        {"a race", [](WorldStateRecord& w) { w.WorldMapName = "map_run_3.json"; }},
        {"a tower", [](WorldStateRecord& w) {
             w.WorldisTower = true;
             w.WorldTower = TowerId::Reticent;
             w.TowerFloor = 7;
         }},
        {"a bounty", [](WorldStateRecord& w) {
             w.WorldisQuest = true;
             w.WorldQuest = std::make_shared<BountyRecord>();
             w.QuestFloor = 3;
         }},
        {"the Dark", [](WorldStateRecord& w) {
             w.WorldisDark = true;
             w.DarkFloor = 12;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldStateRecord& w = WorldState;
        // Starts every case from a blank record, so the tower's fields cannot linger into the
        // bounty's case and hide a field that GoHome misses.
        w = WorldStateRecord{};
        w.WorldMapName = "map_a2_4.json";
        w.WorldMap = nlohmann::json::object();
        w.WorldMusic = "Race";
        w.WorldisItem = true;
        w.WorldItem = piece;
        w.ItemFloor = 4;
        // Runs after the shared values, so the race can replace the map's name with its own while
        // the other cases keep map_a2_4.json. A tower, for example, goes in at floor 7 and must
        // come out at 0 with its flag and id cleared.
        c.set(w);
        Quest::GoHome();
        EXPECT_FALSE(w.WorldisTower);
        EXPECT_FALSE(w.WorldTower);
        EXPECT_EQ(w.TowerFloor, 0);
        EXPECT_FALSE(w.WorldisQuest);
        EXPECT_EQ(w.WorldQuest, nullptr);
        EXPECT_EQ(w.QuestFloor, 0);
        EXPECT_FALSE(w.WorldisDark);
        EXPECT_EQ(w.DarkFloor, 0);
        EXPECT_EQ(w.WorldMapName, "map_camp.json");
        EXPECT_EQ(w.WorldMap, loadMap("map_camp.json").value());
        // The race's music must go as well, or it would remain set for the camp.
        EXPECT_FALSE(w.WorldMusic);
        // Not among the fields the way home sets.
        EXPECT_TRUE(w.WorldisItem);
        EXPECT_EQ(w.WorldItem, piece);
        EXPECT_EQ(w.ItemFloor, 4);
    }
}

TEST_F(GoHomeTest, ACampMapThatCannotBeReadLeavesTheSceneToFallBackAndSaysSo) {
    // Takes the file away so that the load inside GoHome fails.
    std::filesystem::remove(resPath("map_camp.json"));
    WorldState.WorldMapName = "map_run_1.json";
    // An empty object is not null, so the check below proves that the old map was cleared and not
    // just left in place. The name is still set to the camp's, and the failure is logged exactly
    // once.
    WorldState.WorldMap = nlohmann::json::object();
    Quest::GoHome();
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
    EXPECT_TRUE(WorldState.WorldMap.is_null());
    EXPECT_EQ(logCount("the camp's map could not be read on the way home"), 1);
}

}  // namespace
