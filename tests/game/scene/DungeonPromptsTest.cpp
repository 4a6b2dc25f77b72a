// The screens before another world: the stairs down into the Dark, the end of a
// bounty, and the warning before a boss floor answered by touch.
#include "engine/display/Text.h"
#include "game/floor/CampObject.h"
#include "game/core/Constants.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Walks the hero through questions and endings that lead out of a scene: the Dark's stairs, the
// dungeon board, a finished bounty and the boss warning. A test enters a scene, starts the event
// by a contact or a direct call, presses at a button's position and steps until the change is
// over. WorldState and current() then tell where the hero ended up. Both are read after the wait,
// since the scene that asked may have been replaced.
class DungeonPrompts : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        LoadSoundTables();
        for (const char* name : {"map_camp", "map_floor1_5"}) writeMap(room(name, 6, 6));
        // A floor is drawn from a numbered set, so each name that can come up needs a file: twenty
        // each for the tower and the bounty, ten for the Dark.
        for (int i = 1; i <= 20; ++i) {
            writeMap(room("map_a1_" + std::to_string(i), 6, 6));
            writeMap(room("map_q_" + std::to_string(i), 6, 6));
            if (i <= 10) writeMap(room("map_d1_" + std::to_string(i), 6, 6));
        }
    }
    // The hero's body begins to touch a camp object of that kind.
    void touchCampObject(GameScene& s, CampObjectType type) {
        auto view = engine::Rect::create(s.layers().WorldTiles, 0, 0, 10, 10);
        auto prop = std::make_shared<CampObject>(type, view);
        props_.push_back(prop);
        heroTouches(s, view, prop);
    }
    void press(float x, float y) {
        touch(engine::TouchPhase::Began, x, y);
        touch(engine::TouchPhase::Ended, x, y);
        stepFrames(1);
    }
    bool shows(const std::string& text) {
        const auto texts = SnapshotTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Reads the board of the scene now on screen and skips texts with zero alpha, since a faded
    // text can still be a child of the board.
    std::vector<std::string> SnapshotTexts() {
        std::vector<std::string> out;
        for (const auto& c : current().layers().uiGroup->children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(c); t && t->alpha() > 0) out.push_back(t->text());
        return out;
    }
    // Counts over the whole test, so the expected numbers below add up: the Dark's question beeps
    // once and "No" brings the count to 2.
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& p : recorder->plays())
            if (p.path.find(file) != std::string::npos) ++n;
        return n;
    }
    std::vector<CampObjectPtr> props_;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
};

TEST_F(DungeonPrompts, TheStairsDownAskFirstAndNoKeepsTheHeroAtTheCamp) {
    GameScene& s = enterCamp();
    touchCampObject(s, CampObjectType::TheDark);
    ASSERT_TRUE(s.promptOpen());
    EXPECT_EQ(s.layers().uiGroup->mode, "Action") << "the Dark's question does not pause";
    EXPECT_EQ(played("sys_beep.wav"), 1);
    press(w + 80, h + 30);
    EXPECT_FALSE(s.promptOpen());
    EXPECT_EQ(played("sys_beep.wav"), 2);
    stepFrames(40);
    // The same board group means the camp was not rebuilt, which the map name alone would not
    // show.
    EXPECT_EQ(current().layers().uiGroup, s.layers().uiGroup);
    EXPECT_FALSE(WorldState.WorldisDark);
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
    touchCampObject(s, CampObjectType::TheDark);
    EXPECT_TRUE(s.promptOpen()) << "each touch of the stairs asks again";
}

TEST_F(DungeonPrompts, YesGoesDownToTheFirstFloorOfTheDark) {
    GameScene& s = enterCamp();
    const GameBoardPtr campBoard = s.layers().uiGroup;  // held, so no new scene takes its place in memory
    touchCampObject(s, CampObjectType::TheDark);
    press(w - 80, h + 30);
    EXPECT_FALSE(s.promptOpen());
    EXPECT_EQ(played("stairs.wav"), 1);
    stepFrames(40);
    GameScene& dark = current();
    ASSERT_NE(dark.layers().uiGroup, campBoard);
    EXPECT_TRUE(WorldState.WorldisDark);
    EXPECT_EQ(WorldState.DarkFloor, 1);
    EXPECT_FALSE(WorldState.WorldisTower || WorldState.WorldisQuest || WorldState.WorldisItem);
    const std::string& map = dark.builtMapName();
    ASSERT_EQ(map.rfind("map_d1_", 0), 0u) << map;
    // The prefix is seven characters long and stoi stops at the first non-digit, so
    // "map_d1_4.json" gives "4.json" and then 4.
    const int n = std::stoi(map.substr(7));
    EXPECT_TRUE(n >= 1 && n <= 10) << map;
    EXPECT_TRUE(shows("Dark - 1"));
}

// Only one exit per floor: the stairs down answered, a door touched in the same
// moment leads nowhere.
TEST_F(DungeonPrompts, AnExitUnderWayRefusesEveryOther) {
    GameScene& s = enterCamp();
    touchCampObject(s, CampObjectType::TheDark);
    press(w - 80, h + 30);
    EXPECT_TRUE(s.exitUnderway());
    // A valid target with a loaded map, so the refusal below can only come from the exit already
    // under way.
    ExitTarget door;
    door.mapName = "map_a1_3.json";
    door.map = loadMap("map_a1_3.json").value_or(nlohmann::json());
    EXPECT_FALSE(s.LeaveScene(ExitVariant::MapChange, door));
    EXPECT_FALSE(s.LeaveScene(ExitVariant::ReturnToCamp));
    // The third way out is the board's own return flag, which the running exit must outlast as
    // well.
    s.layers().uiGroup->Return = true;
    stepFrames(40);
    EXPECT_TRUE(WorldState.WorldisDark);
    EXPECT_EQ(current().builtMapName().rfind("map_d1_", 0), 0u);
}

TEST_F(DungeonPrompts, TheCampArchOfTheCampScriptOpensTheBoard) {
    GameScene& s = enterCamp();
    touchCampObject(s, CampObjectType::MapSelect);
    EXPECT_TRUE(s.state().MapSelectOn);
    // The board lists its dungeons by their displayed names, where the letters are spaced out.
    EXPECT_EQ(s.dungeonBoardEntries(), std::vector<std::string>{"G e n e s i s"});
    press(w - 195, h + 125);  // the close button
    EXPECT_FALSE(s.state().MapSelectOn);
    // Closing must empty the list as well as clear the flag.
    EXPECT_TRUE(s.dungeonBoardEntries().empty());
}

TEST_F(DungeonPrompts, ABountyEndsWithItsTextsAndATapHome) {
    auto bounty = std::make_shared<BountyRecord>();
    bounty->Name = "Slimy Hunt";
    bounty->Accepted = true;
    bounty->Floors = 3;
    PlayerData.Bounties = {bounty};
    WorldState.setCampKinds();
    // Set after setCampKinds, so the bounty's fields are the ones the scene is built from.
    WorldState.WorldisQuest = true;
    WorldState.WorldQuest = bounty;
    WorldState.QuestFloor = 2;
    setMap("map_q_4");
    GameScene& s = enter();
    s.QuestComplete();
    EXPECT_TRUE(bounty->Completed);
    EXPECT_EQ(played("bossclear.wav"), 1);
    EXPECT_EQ(docJson("PlayerData.json")["Bounties"][0]["Completed"], true) << "saved at once";
    // One second at about 60 frames a second, time enough for the first text to be visible.
    stepFrames(60);
    EXPECT_TRUE(shows("Quest Complete!"));
    EXPECT_EQ(s.layers().uiGroup->mode, "Action");
    // 60 + 115 = 175 frames, about 2.9 s. The twenty below make it 195, about 3.25 s, so the
    // change of texts is pinned between the two.
    stepFrames(115);  // 2.9 s after the kill
    EXPECT_FALSE(shows("Tap to return"));
    stepFrames(20);
    EXPECT_FALSE(shows("Quest Complete!"));
    EXPECT_TRUE(shows("Tap to return"));
    // The tap lands far from the centre of the screen and still counts as the way home.
    press(w + 190, h - 100);
    EXPECT_TRUE(s.layers().uiGroup->Return);
    EXPECT_EQ(played("item_return.wav"), 1);
    stepFrames(90);
    EXPECT_EQ(current().builtMapName(), "map_camp.json");
    EXPECT_TRUE(PlayerData.Bounties[0]->Completed);
}

TEST_F(DungeonPrompts, TheBossWarningIsAnsweredByItsButtons) {
    struct Case {
        float x;
        int floorAfter;
        const char* mapAfter;
    };
    // The three buttons sit 120 apart around W: the left one ends on floor 5 and the boss map, the
    // middle one on floor 4 of the same map, the right one at the camp with the floor back at 0.
    for (const Case& c : {Case{w - 120, 5, "map_floor1_5.json"}, Case{w, 4, "map_a1_1.json"},
                          Case{w + 120, 0, "map_camp.json"}}) {
        SCOPED_TRACE(c.mapAfter);
        GameScene& s = enterTower(TowerId::Genesis, 3, "map_a1_1");
        s.BossWarning();
        EXPECT_EQ(s.layers().uiGroup->mode, "Pause");
        press(c.x, h + 30);
        EXPECT_EQ(s.layers().uiGroup->mode, "Action");
        // The same 90 frames, about 1.5 s, are waited for each button, so the middle case also
        // shows that no late scene change follows.
        stepFrames(90);
        EXPECT_EQ(WorldState.TowerFloor, c.floorAfter);
        EXPECT_EQ(current().builtMapName(), c.mapAfter);
    }
}

}  // namespace
