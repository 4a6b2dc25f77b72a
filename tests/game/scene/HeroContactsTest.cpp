// The hero's contacts that move him between floors: stairs and doors, the boss
// warning before a boss floor, the camp arch's dungeon board, and the way home.
#include <filesystem>
#include <fstream>

#include "engine/physics/Body.h"
#include "game/combat/RunBag.h"
#include "game/floor/MapPiece.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

class HeroContacts : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        for (const char* name : {"map_camp", "map_floor1_5"}) writeMap(room(name, 6, 6));
        for (int i = 1; i <= 20; ++i) {
            writeMap(room("map_a1_" + std::to_string(i), 6, 6));
            writeMap(room("map_q_" + std::to_string(i), 6, 6));
        }
    }
    // A body of the given kind on the floor, and its contact with the hero beginning.
    void touch(GameScene& s, const std::string& type, const std::string& mapName = "") {
        auto piece = std::make_shared<MapPiece>();
        piece->Type = type;
        piece->MapName = mapName;
        if (!mapName.empty()) piece->Map = loadMap(mapName).value_or(nlohmann::json());
        pieces_.push_back(piece);
        heroTouches(s, engine::Rect::create(s.layers().WorldTiles, 0, 0, 10, 10), piece);
    }
    std::vector<std::shared_ptr<MapPiece>> pieces_;
};

TEST_F(HeroContacts, StairsLeadToTheNextFloorAndTwoInOneStepStartOneExit) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    touch(s, "Map Change", "map_a1_7.json");
    touch(s, "Map Change", "map_a1_9.json");
    EXPECT_TRUE(s.state().ChangeScene);
    stepFrames(40);
    GameScene& next = current();
    EXPECT_FALSE(next.state().ChangeScene);
    EXPECT_EQ(WorldState.TowerFloor, 2);
    EXPECT_EQ(next.builtMapName(), "map_a1_7.json");
}

// The stairs read their floor only when taken: none is decoded while the floor
// before it is played, and one that is gone by then leads nowhere.
TEST_F(HeroContacts, StairsReadTheNextFloorWhenTakenNotBefore) {
    {
        GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
        heroTakesStairs(s, "map_a1_8.json");
        EXPECT_TRUE(s.state().ChangeScene);
        stepFrames(40);
        EXPECT_EQ(current().builtMapName(), "map_a1_8.json");
        EXPECT_EQ(current().builtMap()["Name"], "map_a1_8");
    }
    {
        GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
        std::filesystem::remove(eng().files().resourcePath("map_a1_9.json"));
        heroTakesStairs(s, "map_a1_9.json");
        EXPECT_FALSE(s.state().ChangeScene);
        EXPECT_TRUE(engine::Log::contains("the way to map_a1_9.json leads nowhere"));
    }
}

// A door reads where it leads when taken, as stairs do: a floor holds no copy
// of the maps around it.
TEST_F(HeroContacts, ADoorReadsTheMapItLeadsToWhenTaken) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    auto door = std::make_shared<MapPiece>();
    door->kind = PieceKind::Door;
    door->Type = "Map Change";
    door->MapName = "map_a1_5.json";
    pieces_.push_back(door);
    heroTouches(s, engine::Rect::create(s.layers().WorldTiles, 0, 0, 10, 10), door);
    EXPECT_TRUE(s.state().ChangeScene);
    stepFrames(40);
    EXPECT_EQ(current().builtMapName(), "map_a1_5.json");
    EXPECT_EQ(current().builtMap()["Name"], "map_a1_5");
}

// A door is built when its map file is there and decoded only when taken: one
// whose file does not decode then keeps the hero on the floor, says so once, and
// stays a wall, not decoded again at the next touch.
TEST_F(HeroContacts, ADoorWhoseMapDoesNotLoadStaysAWallAndTheHeroOnTheFloor) {
    struct Case {
        const char* what;
        const char* text;
    };
    int n = 0;
    for (const Case& c : {Case{"not JSON", "{ \"Name\": "}, Case{"empty", ""}, Case{"a list, not a map", "[1, 2, 3]"},
                          Case{"a text, not a map", "\"map_a1_2\""}}) {
        SCOPED_TRACE(c.what);
        const std::string target = "map_a2_" + std::to_string(++n);
        std::ofstream(eng().files().resourcePath(target + ".json")) << c.text;
        MapFile m = room("map_a1_3", 3, 3, 0, 0);
        PhysicsRecord door = paintedMarker(MarkerKind::Front, 200, 200, "door");
        setMapChange(door, target);
        m.PhysicsLayer.push_back(door);
        writeMap(m);
        // A bounty's last floor: no stairs, so no other way out is taken meanwhile.
        auto bounty = std::make_shared<BountyRecord>();
        bounty->Floors = 3;
        WorldState.setCampKinds();
        WorldState.WorldisQuest = true;
        WorldState.WorldQuest = bounty;
        WorldState.QuestFloor = 2;
        setMap("map_a1_3");
        GameScene& s = enter();
        std::shared_ptr<MapPiece> piece;
        for (const auto& p : s.pieces().all())
            if (p->Name == "door") piece = p;
        ASSERT_TRUE(piece);
        ASSERT_EQ(piece->Type, "Map Change") << "its file is there: a door at build";
        const int floorBefore = WorldState.QuestFloor;
        for (int touch = 0; touch < 2; ++touch) {
            heroTouches(s, engine::Rect::create(s.layers().WorldTiles, 0, 0, 10, 10), piece);
            stepFrames(40);
        }
        EXPECT_EQ(&current(), &s) << "the hero stays on the floor";
        EXPECT_FALSE(s.state().ChangeScene);
        EXPECT_EQ(WorldState.WorldMapName, "map_a1_3.json");
        EXPECT_EQ(WorldState.QuestFloor, floorBefore);
        EXPECT_EQ(piece->Type, "Wall");
        EXPECT_EQ(logCount("the way to " + target + ".json leads nowhere"), 1) << "said once, decoded once";
        EXPECT_TRUE(s.hero().Object && s.hero().Object->sprite) << "nothing of the floor was taken down";
        EXPECT_TRUE(s.hud().AttackButton && !s.hud().AttackButton->removed());
    }
}

// One copy of a floor's map, the world's; the floor takes it over only when the
// world moves on while the floor stays (the boss warning answered "Stay").
TEST_F(HeroContacts, TheFloorKeepsNoCopyOfItsMapUntilTheWorldMovesOnWithoutIt) {
    GameScene& s = enterTower(TowerId::Genesis, 3, "map_a1_1");
    EXPECT_EQ(&s.builtMap(), &WorldState.WorldMap) << "the world's own copy serves";
    touch(s, "Map Change", "map_a1_2.json");
    s.answerBossWarning(BossChoice::Stay);
    stepFrames(5);
    EXPECT_EQ(WorldState.WorldMap["Name"], "map_a1_2");
    EXPECT_NE(&s.builtMap(), &WorldState.WorldMap);
    EXPECT_EQ(s.builtMap()["Name"], "map_a1_1") << "the floor keeps the map it shows";
}

TEST_F(HeroContacts, TheBossWarningAsksBeforeTheBossFloor) {
    {
        GameScene& s = enterTower(TowerId::Genesis, 3, "map_a1_1");
        touch(s, "Map Change", "map_a1_2.json");
        ASSERT_TRUE(s.bossWarningOpen());
        EXPECT_EQ(s.layers().uiGroup->mode, "Pause");
        EXPECT_FALSE(s.state().ChangeScene);
        s.answerBossWarning(BossChoice::Stay);
        EXPECT_EQ(s.layers().uiGroup->mode, "Action");
        stepFrames(5);
        EXPECT_EQ(&current(), &s);
        EXPECT_EQ(WorldState.WorldMapName, "map_a1_2.json");  // the stairs' target stays the current map
    }
    {
        GameScene& s = enterTower(TowerId::Genesis, 3, "map_a1_1");
        touch(s, "Map Change", "map_a1_2.json");
        s.answerBossWarning(BossChoice::Boss);
        stepFrames(40);
        EXPECT_EQ(WorldState.TowerFloor, 5);
        EXPECT_EQ(current().builtMapName(), "map_floor1_5.json");
    }
    {
        GameScene& s = enterTower(TowerId::Genesis, 3, "map_a1_1");
        touch(s, "Map Change", "map_a1_2.json");
        s.answerBossWarning(BossChoice::Camp);
        EXPECT_TRUE(s.layers().uiGroup->Return);
        stepFrames(120);
        EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
        EXPECT_EQ(current().builtMapName(), "map_camp.json");
    }
}

TEST_F(HeroContacts, ReturnSpinsHomeBanksTheRunBagAndSaves) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    PlaceInBag(PlayerData, "Potion");
    PlayerData.Gold = 12;
    s.layers().uiGroup->Return = true;
    stepFrames(2);
    EXPECT_TRUE(s.state().ChangeScene);
    EXPECT_FALSE(s.hero().Object->body());  // the body goes before the spin
    stepFrames(120);
    EXPECT_EQ(current().builtMapName(), "map_camp.json");
    EXPECT_DOUBLE_EQ(bagAmount(PlayerData, "Potion"), 0);
    const auto saved = nlohmann::json::parse(std::ifstream(docPath("PlayerData.json")));
    EXPECT_EQ(saved.value("Gold", nlohmann::json()).dump(), "12");
}

TEST_F(HeroContacts, TheArchListsBountiesThenOpenTowersAndEntersTheOneChosen) {
    PlayerData.Dungeons.at(0).CanEnter = true;
    PlayerData.Dungeons.at(1).CanEnter = true;
    auto bounty = [](const char* name, bool accepted, bool completed) {
        auto b = std::make_shared<BountyRecord>();
        b->Name = name;
        b->Accepted = accepted;
        b->Completed = completed;
        return b;
    };
    PlayerData.Bounties = {bounty("Slimes", true, false), bounty("Bats", true, false), bounty("Rats", false, false),
                           bounty("Done", true, true)};
    GameScene& s = enterCamp();
    touch(s, "Map Select");
    EXPECT_TRUE(s.state().MapSelectOn);
    EXPECT_TRUE(s.layers().uiGroup->reset);
    const std::vector<std::string> expected = {"Bounty: Bats", "Bounty: Slimes", PlayerData.Dungeons[1].Name,
                                               PlayerData.Dungeons[0].Name};
    EXPECT_EQ(s.dungeonBoardEntries(), expected);
    touch(s, "Map Select");  // open already: nothing more
    EXPECT_EQ(s.dungeonBoardEntries().size(), 4u);

    ASSERT_TRUE(s.chooseDungeonBoardEntry("G e n e s i s"));
    stepFrames(40);
    GameScene& floor = current();
    EXPECT_EQ(WorldState.TowerFloor, 1);
    EXPECT_TRUE(WorldState.WorldisTower);
    EXPECT_EQ(floor.builtMapName().rfind("map_a1_", 0), 0u) << floor.builtMapName();
}

TEST_F(HeroContacts, ADeathZoneTakesEveryHitPoint) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    touch(s, "Death");
    EXPECT_DOUBLE_EQ(PlayerData.Hp, 0);
    stepFrames(3);
    EXPECT_TRUE(s.state().DeathHandled);
}

}  // namespace
