// An entry into the game scene: the floor count and its map switches, the camp's
// banking and reset, hit points, the fall-backs of a map that cannot be built,
// the vision shadow, the title, the music and the volume.
#include "engine/audio/Audio.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/sound/Music.h"
#include "game/scene/FloorTitle.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Fixture for entries into the scene. A test sets the shared globals (WorldState, PlayerData,
// propertyBag), enters through enterTower, enterCamp or setMap with enter, then reads both the
// scene and the globals, because an entry changes both.
class SceneStart : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        // An entry whose map cannot be read lands in the camp instead, so a room that a test means
        // to enter has to be written here. map_a1_404, map_a1_2 and map_a1_3 stay out on purpose:
        // the fall-back test needs them missing, broken or empty.
        for (const char* name : {"map_camp", "map_a1_1", "map_a2_1", "map_a3_1", "map_floor1_5", "map_tower2_boss",
                                 "map_tower3_boss", "map_item_1", "map_itemhub", "map_d1_1", "map_q_1"})
            writeMap(room(name, 4, 4));
    }
    // Saved is text, not a bool: "false" marks loot not yet banked and "true" marks it banked,
    // which decides what a camp entry does with the piece.
    ItemPtr piece(const std::string& name, const char* saved) {
        ItemPtr it = Compendium.copyItem(name);
        it->Saved = saved;
        return it;
    }
};

TEST_F(SceneStart, TheLastFloorOfEachTowerIsItsBossMapWhateverTheStairsCarried) {
    struct Case {
        TowerId tower;
        int before;
        const char* built;
    };
    // The entry counts the floor first and picks the map from the new count. Genesis at 4 becomes
    // floor 5 and builds map_floor1_5 although the stairs named map_a1_1; at 3 it becomes floor 4
    // and keeps map_a1_1.
    for (const Case& c : {Case{TowerId::Genesis, 4, "map_floor1_5.json"}, Case{TowerId::Reticent, 9, "map_tower2_boss.json"},
                          Case{TowerId::Nightfall, 19, "map_tower3_boss.json"}, Case{TowerId::Genesis, 3, "map_a1_1.json"}}) {
        GameScene& s = enterTower(c.tower, c.before, "map_a1_1");
        EXPECT_EQ(WorldState.TowerFloor, c.before + 1);
        EXPECT_EQ(WorldState.WorldMapName, c.built);
        EXPECT_EQ(s.builtMapName(), c.built);
        // Wrapped in std::string because built is a char pointer, and a plain comparison would
        // compare addresses instead of text.
        const bool boss = std::string(c.built) != "map_a1_1.json";
        EXPECT_EQ(s.state().HasLevelScript, boss) << c.built;
        EXPECT_EQ(s.state().RandomSpawning, !boss);
        // The budget is the same 150 on boss floors; what keeps random monsters away there is
        // RandomSpawning, not an empty budget.
        EXPECT_EQ(s.state().SpawnBudget, 150);
    }
}

TEST_F(SceneStart, AnItemWorldEndsOnItsExitTheFloorAfterTheItemsLevel) {
    ItemPtr sword = piece("Wood Sword", "true");
    sword->Level = NumberOrText("3");  // a level held as text counts as its number
    PlayerData.Weapon = sword;
    WorldState.setCampKinds();
    WorldState.WorldisItem = true;
    WorldState.WorldItem = sword;
    // With the item at level 3 and the count starting at 0, entries 1 to 3 build the ordinary
    // room, and the fourth counts to 4, which is past the level, so it builds the hub.
    WorldState.ItemFloor = 0;
    std::vector<std::string> built;
    for (int entry = 1; entry <= 4; ++entry) {
        // The ordinary room is named before the fourth entry too, so the hub in the result can
        // come from nothing but the scene's own choice.
        setMap("map_item_1");
        built.push_back(enter().builtMapName());
    }
    EXPECT_EQ(built, (std::vector<std::string>{"map_item_1.json", "map_item_1.json", "map_item_1.json", "map_itemhub.json"}));
    EXPECT_EQ(WorldState.ItemFloor, 4);
    // This compares pointers, not contents: a copied record with equal fields would fail here.
    EXPECT_EQ(WorldState.WorldItem, PlayerData.Weapon) << "the world's item is the worn record itself";
    // The exit shows the item 300 px above the hero, who has no sprite yet.
    GameScene& s = current();
    ASSERT_TRUE(s.state().Item);
    EXPECT_EQ(s.state().Item->parent(), s.layers().WorldFront);
    EXPECT_FLOAT_EQ(s.state().Item->x(), static_cast<float>(*s.state().PstartX + 17));
    EXPECT_FLOAT_EQ(s.state().Item->y(), static_cast<float>(*s.state().PstartY - 17 - 300));
    // The shown item's meaning hangs on its physics body: the body's owner is a MapPiece, and its
    // Type marks the touch as the way out of the item world.
    auto exit = engine::Body::of(*s.state().Item)->owner<MapPiece>();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->Type, "ItemWorldWin");
}

TEST_F(SceneStart, EachKindCountsItsOwnFloorAndAHeroWithoutHitPointsIsHealed) {
    PlayerData.MaxHp = 25;
    // The entry fills a hero at 0 up to MaxHp, here 25. The second half of the test enters with 3
    // and must leave with 3, so the healing depends on being at 0, not on being hurt.
    PlayerData.Hp = 0;
    WorldState.setCampKinds();
    WorldState.WorldisDark = true;
    WorldState.DarkFloor = 6;
    setMap("map_d1_1");
    GameScene& s = enter();
    EXPECT_EQ(WorldState.DarkFloor, 7);
    EXPECT_EQ(s.state().SpawnBudget, 200);
    EXPECT_EQ(PlayerData.Hp, 25);
    // The vectors are compared element by element, so the order of the names in the table counts
    // as well as the names themselves.
    EXPECT_EQ(s.state().SpawnTable, (std::vector<std::string>{"Slime", "Bat", "Big Slime", "Cold Slime", "Frost Slime"}));

    PlayerData.Hp = 3;
    // The kind is set back before the quest flag goes up, since the Dark flag from the first half
    // would otherwise still be set beside it.
    WorldState.setCampKinds();
    WorldState.WorldisQuest = true;
    WorldState.WorldQuest = std::make_shared<BountyRecord>();
    setMap("map_q_1");
    enter();
    EXPECT_EQ(WorldState.QuestFloor, 1);
    EXPECT_EQ(PlayerData.Hp, 3) << "only a hero at 0 is healed outside the camp";
}

TEST_F(SceneStart, TheCampHealsAndStripsTheHeroAndABareHeroGetsTheBaseValuesBack) {
    PlayerData.MaxHp = 14;
    PlayerData.Hp = 2;
    PlayerData.Str = 5;
    PlayerData.Condition = "Poisoned";
    // Buffs, debuffs, the bag and the cooldowns each get one record, so the checks after the entry
    // can tell a list that was emptied from one that had been empty all along.
    PlayerData.Buffs = {BuffRecord{"Stealth", 100, nlohmann::json::object()}};
    PlayerData.Debuffs = {DebuffRecord{}};
    PlayerData.Bag = {BagRecord{"Potion", 2.0, nlohmann::json::object()}};
    PlayerData.SkillCD = {CooldownRecord{"Thrust", 3, 60, nlohmann::json::object()}};
    WorldState.WorldMusic = "Tower 1";
    GameScene& bare = enterCamp();
    EXPECT_EQ(PlayerData.MaxHp, 10);
    EXPECT_EQ(PlayerData.Hp, 10);
    EXPECT_EQ(PlayerData.Str, 1);
    EXPECT_EQ(PlayerData.Condition, "Normal");
    EXPECT_TRUE(PlayerData.Buffs.empty());
    EXPECT_TRUE(PlayerData.Debuffs.empty());
    EXPECT_TRUE(PlayerData.Bag.empty());
    EXPECT_EQ(PlayerData.SkillCD.size(), 1u) << "cooldowns survive the camp";
    EXPECT_EQ(bare.layers().uiGroup->NoShadow, true);
    EXPECT_TRUE(bare.state().HasLevelScript);
    EXPECT_FALSE(bare.state().RandomSpawning);
    EXPECT_FALSE(WorldState.WorldMusic) << "the camp values";
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
    // The stored document already holds 10, not the 14 from before the entry, so the save has to
    // come after the reset to the base values.
    EXPECT_EQ(docJson("PlayerData.json")["MaxHp"], 10) << "saved";

    // Dressed, the hero keeps his totals and is healed to them.
    PlayerData.Armor = piece("Brown Shirt", "true");
    // The totals are set by hand and do not follow from the shirt. That they come back as 14 and 5
    // shows that the entry does not work them out again; Hp alone rises, from 1 to 14.
    PlayerData.MaxHp = 14;
    PlayerData.Hp = 1;
    PlayerData.Str = 5;
    enterCamp();
    EXPECT_EQ(PlayerData.MaxHp, 14);
    EXPECT_EQ(PlayerData.Hp, 14);
    EXPECT_EQ(PlayerData.Str, 5);
}

// The property steers the camp entry: "true" drops unbanked loot and turns the property to
// "false", "false" banks the loot, and another text such as "maybe" leaves it as it is.
TEST_F(SceneStart, TheFirstCampEntryOfALaunchDropsTheUnbankedLootAndEveryLaterOneBanksIt) {
    auto shirt = piece("Brown Shirt", "false");
    PlayerData.Armor = shirt;
    PlayerData.Inventory = {piece("Wood Sword", "false")};
    propertyBag.setProperty("First Run Of The Day", "true");
    enterCamp();
    // An emptied armor slot still holds a record, named "Bday", so the slot is tested by name and
    // not for null.
    EXPECT_EQ(PlayerData.Armor->Name, "Bday") << "the unbanked armor came off";
    EXPECT_TRUE(PlayerData.Inventory.empty());
    EXPECT_EQ(propertyBag.getProperty("First Run Of The Day"), "false");

    // The entry before emptied the inventory, so a new unbanked sword is needed to see what the
    // second entry does.
    PlayerData.Inventory = {piece("Wood Sword", "false")};
    enterCamp();
    ASSERT_EQ(PlayerData.Inventory.size(), 1u);
    EXPECT_EQ(PlayerData.Inventory[0]->Saved, "true") << "banked";

    // Any other value does neither.
    PlayerData.Inventory = {piece("Wood Sword", "false")};
    propertyBag.setProperty("First Run Of The Day", "maybe");
    enterCamp();
    ASSERT_EQ(PlayerData.Inventory.size(), 1u);
    EXPECT_EQ(PlayerData.Inventory[0]->Saved, "false");

    // Outside the camp nothing is banked.
    propertyBag.setProperty("First Run Of The Day", "false");
    // The property is "false", the value that banks in the camp, so the sword staying unbanked is
    // owed to the tower entry and not to the property.
    enterTower(TowerId::Genesis, 0, "map_a1_1");
    EXPECT_EQ(PlayerData.Inventory[0]->Saved, "false");
}

TEST_F(SceneStart, AMapThatCannotBeBuiltGivesTheCampNeverACrash) {
    struct Case {
        const char* what;
        // A callable, because two of the cases write a file of their own before they name the map.
        std::function<void()> setMapUp;
        const char* log;
    };
    const Case cases[] = {
        {"missing", [&] { setMap("map_a1_404"); }, "map map_a1_404.json could not be read; going to the camp instead"},
        {"not JSON",
         [&] {
             std::ofstream(resPath("map_a1_2.json")) << "{ not json";
             setMap("map_a1_2");
         },
         "map map_a1_2.json could not be read"},
        {"empty",
         [&] {
             // The file is valid JSON and can be read, but describes no tiles or pieces. It takes
             // a different path from a broken file, with a log line of its own.
             writeMapJson("map_a1_3", mapJson(newMap("map_a1_3")));
             setMap("map_a1_3");
         },
         "map map_a1_3.json holds nothing to build; going to the camp instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the count of 1 below belongs to this entry alone.
        engine::Log::clear();
        WorldState.setCampKinds();
        // The case before ended in the camp with the world's kind changed to match, so the tower
        // has to be chosen again.
        WorldState.WorldisTower = true;
        WorldState.WorldTower = TowerId::Genesis;
        c.setMapUp();
        GameScene& s = enter();
        EXPECT_EQ(s.builtMapName(), "map_camp.json");
        // The fall-back changes the world's kind along with the map. A camp map in a world still
        // marked as a tower would be counted and titled as a floor.
        EXPECT_EQ(WorldState.kind(), WorldKind::Camp);
        EXPECT_GT(s.layers().WorldTiles->numChildren(), 0);
        EXPECT_EQ(logCount(c.log), 1);
    }
    // A boss map that will not load sends the hero to the camp too.
    std::filesystem::remove(resPath("map_floor1_5.json"));
    // Floor 4 becomes 5, which calls for the boss map just removed, so this reaches the fall-back
    // through the scene's own choice of map instead of the one the stairs carried.
    GameScene& s = enterTower(TowerId::Genesis, 4, "map_a1_1");
    EXPECT_EQ(s.builtMapName(), "map_camp.json");
    // With no camp either, the scene still stands, empty (the camp's own props aside).
    std::filesystem::remove(resPath("map_camp.json"));
    // Registering no script for the camp keeps the script's props out of the layers, so the tile
    // count below speaks for the map alone.
    LevelScripts().add("map_camp", nullptr);
    GameScene& empty = enterTower(TowerId::Genesis, 0, "map_a1_404");
    EXPECT_EQ(empty.layers().WorldTiles->numChildren(), 0);
    // The log was last cleared inside the loop, so a count of 1 also shows that the earlier falls
    // into a working camp did not write this line.
    EXPECT_EQ(logCount("the camp's map map_camp.json cannot be built either"), 1);
}

TEST_F(SceneStart, TheVisionShadowLiesOverTheWholeWorld) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    const auto& world = s.layers().World;
    ASSERT_TRUE(s.state().Shadow);
    // Later children are drawn over earlier ones. The shadow has to be the last child, with the
    // skill layer right beneath it, or skill effects would shine through the dark.
    EXPECT_EQ(world->child(world->numChildren() - 1), s.state().Shadow);
    EXPECT_EQ(world->indexOf(s.layers().WorldSkill.get()), world->numChildren() - 2);
    EXPECT_EQ(s.state().Shadow->path(), "GFX/shadow.png");
    EXPECT_FALSE(s.layers().uiGroup->NoShadow) << "only the camp sets it";
}

TEST_F(SceneStart, TheFloorTitleNamesTheWorldAndComesAndGoesOnlyAfterTheTutorial) {
    struct Case {
        std::function<void(WorldStateRecord&)> set;
        std::optional<std::string> title;
    };
    auto bounty = std::make_shared<BountyRecord>();
    bounty->Name = "Hungry Skeleton";
    auto sword = Compendium.copyItem("Wood Sword");
    const Case cases[] = {
        {[](WorldStateRecord& w) { w.WorldMapName = "map_camp.json"; }, "Adventurer's Camp"},
        {[](WorldStateRecord& w) {
             w.WorldisTower = true;
             w.WorldTower = TowerId::Reticent;
             w.TowerFloor = 3;
         },
         "R e t i c e n t  -  Floor  3"},
        {[&](WorldStateRecord& w) {
             w.WorldisQuest = true;
             w.WorldQuest = bounty;
             w.QuestFloor = 2;
         },
         "Hungry Skeleton  -  Floor  2"},
        {[](WorldStateRecord& w) {
             w.WorldisDark = true;
             w.DarkFloor = 12;
         },
         "The Dark  -  Floor  12"},
        {[&](WorldStateRecord& w) {
             w.WorldisItem = true;
             w.WorldItem = sword;
             w.ItemFloor = 2;
         },
         "Wood Sword World  -  Floor  2"},
        {[&](WorldStateRecord& w) {
             w.WorldisItem = true;
             w.WorldItem = sword;
             w.WorldMapName = "map_itemhub.json";
         },
         "Wood Sword World"},
        {[](WorldStateRecord&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        WorldStateRecord w;
        // A map name that is neither the camp nor the item hub, so that a case which sets no kind
        // gets no title. It is given before the case runs, because the camp and hub cases replace
        // it.
        w.WorldMapName = "map_x.json";
        c.set(w);
        EXPECT_EQ(FloorTitleText(w), c.title);
    }

    // Shown: fades in from 500 ms, holds 1500 ms once whole, fades out and goes;
    // a cancel of every delayed call on the way does not stop it.
    GameScene& s = enterTower(TowerId::Genesis, 1, "map_a1_1");
    // The pointer is held by the test, so removed() can still be asked once the title has left the
    // scene.
    auto title = s.floorTitle();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "G e n e s i s  -  Floor  2");
    EXPECT_EQ(title->parent(), s.layers().uiGroup);
    EXPECT_FLOAT_EQ(title->x(), 240);
    EXPECT_FLOAT_EQ(title->y(), 45);
    EXPECT_FLOAT_EQ(title->alpha(), 0);
    // At 60 frames a second 30 frames are 500 ms and 42 are 700 ms; the 3 extra let the last step
    // of the fade land.
    stepFrames(30 + 42 + 3);  // 500 + 700 ms
    EXPECT_FLOAT_EQ(title->alpha(), 1);
    CancelTimers();
    // 90 frames cover the 1500 ms hold, and 45 more leave 750 ms for the fade out and the removal.
    stepFrames(90 + 45);
    EXPECT_TRUE(title->removed());

    propertyBag.setProperty("Tutorial", "false");
    GameScene& quiet = enterTower(TowerId::Genesis, 1, "map_a1_1");
    // 300 frames are five seconds, longer than the whole run of a shown title. With the tutorial
    // property at "false" the title is made but stays invisible and in place.
    stepFrames(300);
    EXPECT_FALSE(quiet.floorTitle()->removed());
    EXPECT_FLOAT_EQ(quiet.floorTitle()->alpha(), 0);
}

TEST_F(SceneStart, TheDungeonThemeStartsOnceAndPlaysOnOverTheFloorsOfOneDungeon) {
    enterTower(TowerId::Genesis, 0, "map_a1_1");
    ASSERT_TRUE(recorder->current(1));
    EXPECT_NE(recorder->current(1)->path.find("BGM/dungeon5.mp3"), std::string::npos);
    EXPECT_EQ(recorder->current(1)->loops, -1);
    EXPECT_NE(recorder->current(2)->path.find("BGM/cave.mp3"), std::string::npos);
    EXPECT_EQ(WorldState.WorldMusic, "Tower 1");
    // The count takes in both the theme on channel 1 and the cave sound on channel 2, which is why
    // a restart adds 2 below.
    const auto plays = recorder->plays().size();

    // The stairs keep the world as it is, its music tag included.
    for (int floor = 2; floor <= 3; ++floor) {
        setMap("map_a1_1");
        enter();
        EXPECT_EQ(WorldState.TowerFloor, floor);
    }
    EXPECT_EQ(recorder->plays().size(), plays) << "the same dungeon's next floors start nothing";
    // An exit that clears the tag starts the theme again.
    WorldState.WorldMusic.reset();
    setMap("map_a1_1");
    enter();
    EXPECT_EQ(recorder->plays().size(), plays + 2);

    // Another dungeon's theme replaces it; the Dark from floor 5 names none.
    WorldState.setCampKinds();
    WorldState.WorldisDark = true;
    // The entry raises 4 to 5 before the theme is chosen, so this tests floor 5. The tag of the
    // tower is cleared even though no new track starts.
    WorldState.DarkFloor = 4;
    setMap("map_d1_1");
    enter();
    EXPECT_EQ(WorldState.WorldMusic, std::nullopt) << "floor 5 of the Dark names no theme";
    EXPECT_EQ(recorder->plays().size(), plays + 2);

    // Maps with a script play their own: the scene starts nothing for the camp and
    // the boss floors (their scripts, which would play their own, left out).
    LevelScripts().add("map_camp", nullptr);
    LevelScripts().add("map_tower3_boss", nullptr);
    enterCamp();
    enterTower(TowerId::Nightfall, 19, "map_a3_1");
    EXPECT_EQ(recorder->plays().size(), plays + 2);
}

TEST_F(SceneStart, ALostOrBrokenVolumeIsTheFirstRunFiftyNeverSilence) {
    struct Case {
        std::optional<std::string> setting;
        float want;
        std::string stored;
    };
    // "nan" needs its own case, because common number parsers accept it as a valid number, unlike
    // "loud".
    for (const Case& c : {Case{"30", 0.3f, "30"}, Case{std::nullopt, 0.5f, "50"}, Case{"loud", 0.5f, "50"},
                          Case{"nan", 0.5f, "50"}}) {
        if (c.setting) propertyBag.setProperty("Game Volume", *c.setting);
        else propertyBag.removeProperty("Game Volume");
        enterTower(TowerId::Genesis, 0, "map_a1_1");
        EXPECT_FLOAT_EQ(engine::Audio::get().masterVolume(), c.want) << c.setting.value_or("(missing)");
        EXPECT_FLOAT_EQ(engine::Audio::get().volume(4), c.want);
        // The entry also repairs the setting: after a missing or unreadable value "50" is stored,
        // while a good "30" stays as it was.
        EXPECT_EQ(propertyBag.getProperty("Game Volume"), c.stored);
    }
}

}  // namespace
