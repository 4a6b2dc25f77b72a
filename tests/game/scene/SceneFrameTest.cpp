// The frame every part of the scene works in: its layers and flag board, the
// order of its per-frame steps, the level-script contract, the HUD's hiding and
// the one-time chest write-back.
#include "game/scene/OpenedChests.h"
#include "game/scene/SceneSnapshot.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Fixture for the scene's frame: each test writes the maps it needs, enters a floor or the camp,
// and checks layers, step order, script calls, widgets or files from outside. roomWithGift()
// serves the chest test, where the marker's name "gift" is the key under which the chest is
// recorded as opened.
class SceneFrame : public SceneEntryFixture {
protected:
    // A room with one closed one-time chest, "gift".
    static MapFile roomWithGift() {
        MapFile m = room("map_a1_1", 3, 3);
        PhysicsRecord chest = paintedMarker(MarkerKind::Front, 500, 500, "gift");
        setOneTimeLoot(chest, "Potion");
        m.PhysicsLayer.push_back(chest);
        return m;
    }
};

TEST_F(SceneFrame, LayersStandInTheirOrderAndTheBoardStartsAtItsDefaults) {
    writeMap(room("map_a1_1", 3, 3));
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    const SceneLayers& l = s.layers();
    // The count is checked along with the order, so a fourth group added to the view fails here.
    ASSERT_EQ(s.view->numChildren(), 3);
    EXPECT_EQ(s.view->child(0), l.World);
    EXPECT_EQ(s.view->child(1), l.Viewport);
    EXPECT_EQ(s.view->child(2), l.uiGroup);
    const engine::GroupPtr inWorld[] = {l.WorldBack, l.WorldTiles, l.WorldMiddle, l.WorldFront, l.WorldSkill};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l.World->child(i), inWorld[i]) << i;
    // The touch surface covers the whole screen for the d-pad's layer.
    ASSERT_TRUE(s.hero().Screen);
    EXPECT_EQ(s.hero().Screen->parent(), l.Viewport);
    // Nothing of the surface is seen, but it must still take touches; alpha 0 alone must not
    // switch off hit testing.
    EXPECT_FLOAT_EQ(s.hero().Screen->alpha(), 0);
    EXPECT_TRUE(s.hero().Screen->isHitTestable());
    EXPECT_FLOAT_EQ(s.hero().Screen->width(), 1000);

    const nlohmann::json board = l.uiGroup->toJson();
    // The whole board is compared, so a field added, renamed or given another default has to be
    // changed here too. Some defaults are written as words: StartRace is set as a flag in code but
    // appears as "None", and WorldSkill appears as a name although the member is a layer.
    const nlohmann::json want = {{"mode", "Action"},      {"reset", false},         {"Return", false},
                                 {"Atk", "none"},         {"SpawnRandom", 0},       {"LootDropped", "None"},
                                 {"ClearMobs", "false"},  {"QuakeOn", false},       {"StartRace", "None"},
                                 {"Projectile", nlohmann::json::array()}, {"ProjectileFire", nlohmann::json::array()},
                                 {"BossTeleport", false}, {"WorldSkill", "WorldSkill"}, {"CheckScreen", false},
                                 {"skillreset", false},   {"checkequip", false},    {"DmgFlash", false},
                                 {"GoneFishing", false},  {"SleepingBag", false},   {"MoveSpeed", false},
                                 {"changeMap", false}};
    EXPECT_EQ(board, want);
    EXPECT_EQ(l.uiGroup->WorldSkill, l.WorldSkill);
}

TEST_F(SceneFrame, TheLoopRunsFirstThenTheMonstersThenTheSpawnersWhateverTheOrderTheyCameIn) {
    writeMap(room("map_a1_1", 3, 3));
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    std::vector<std::string> order;
    using Step = GameScene::FrameStep;
    // The steps are added in the reverse of the order expected, so the result can only come from
    // the FrameStep value.
    s.scope() += s.addFrameStep(Step::Spawners, [&](const engine::FrameEvent&) { order.push_back("spawner"); });
    s.scope() += s.addFrameStep(Step::MonsterAI, [&](const engine::FrameEvent&) { order.push_back("MonsterAI"); });
    s.scope() += s.addFrameStep(Step::RuntimeControl, [&](const engine::FrameEvent&) { order.push_back("RuntimeControl"); });
    // This one is added to the engine's frames directly, without a FrameStep, and must come after
    // all the scene's own steps.
    s.scope() += eng().frames().add([&](const engine::FrameEvent&) { order.push_back("a script's listener"); });
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"RuntimeControl", "MonsterAI", "spawner", "a script's listener"}));
}

// A level script that remembers what it was given and when.
struct ProbeScript : LevelInfo {
    // Static, because the scene makes the script through a factory and the test never holds the
    // instance. It must point to a live vector whenever a ProbeScript is initialised or unloaded.
    static inline std::vector<std::string>* calls = nullptr;
    static inline LevelArgs seen;
    void Initialize(const LevelArgs& a) override {
        // A copy of the arguments, so the test can compare them after Initialize has returned.
        seen = a;
        calls->push_back("Initialize");
        // Built before the hero, around the start.
        a.WorldFront->insert(engine::Rect::create(nullptr, static_cast<float>(a.PstartX), static_cast<float>(a.PstartY) - 100, 10, 10));
    }
    void Unload() override { calls->push_back("Unload"); }
};

TEST_F(SceneFrame, AScriptedMapGetsItsScriptWithTheStartAndLayersAndUnloadsItWhenLeft) {
    std::vector<std::string> calls;
    ProbeScript::calls = &calls;
    for (const char* name : {"map_camp", "map_tower2_boss", "map_tower3_boss"}) {
        // The last two numbers are the start at 300, 400, which the script must receive as PstartX
        // and PstartY.
        MapFile m = room(name, 3, 3, 300, 400);
        m.Layer1[0].PlayerStart = true;
        writeMap(m);
        // One kind of script stands behind all three maps, so calls and seen describe whichever
        // was entered last.
        LevelScripts().add(name, [] { return std::make_unique<ProbeScript>(); });
    }
    GameScene& camp = enterCamp();
    ASSERT_EQ(calls, std::vector<std::string>{"Initialize"});
    EXPECT_EQ(ProbeScript::seen.PstartX, 300);
    EXPECT_EQ(ProbeScript::seen.PstartY, 400);
    EXPECT_EQ(ProbeScript::seen.World, camp.layers().World);
    EXPECT_EQ(ProbeScript::seen.uiGroup, camp.layers().uiGroup);
    EXPECT_EQ(ProbeScript::seen.board, camp.layers().uiGroup.get());
    EXPECT_EQ(ProbeScript::seen.WorldTiles, camp.layers().WorldTiles);
    EXPECT_EQ(ProbeScript::seen.effects, camp.layers().WorldSkill);
    EXPECT_EQ(ProbeScript::seen.physics, &camp.physics());

    // The second tower's boss floor puts its spell effects into the tile layer.
    GameScene& boss = enterTower(TowerId::Reticent, 9, "map_a2_1");
    // The old script is unloaded before the new one is initialised, so the two are never active
    // together.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "Unload", "Initialize"}));
    EXPECT_EQ(ProbeScript::seen.effects, boss.layers().WorldTiles);
    // The third tower's boss floor uses the ordinary effects layer again; the tile layer belongs
    // to the second tower's boss alone among these maps.
    enterTower(TowerId::Nightfall, 19, "map_a3_1");
    EXPECT_EQ(ProbeScript::seen.effects, current().layers().WorldSkill);

    // A boss map entered on another floor is an ordinary floor: no script.
    calls.clear();
    writeMap(room("map_a2_1", 3, 3));
    GameScene& plain = enterTower(TowerId::Reticent, 2, "map_tower2_boss");
    // The one call comes from the boss floor being left; the floor entered adds none.
    EXPECT_EQ(calls, std::vector<std::string>{"Unload"});
    EXPECT_FALSE(plain.state().Level);
    EXPECT_FALSE(plain.state().HasLevelScript);

    // The camp without a script of its own builds all the same.
    LevelScripts().add("map_camp", nullptr);
    GameScene& bare = enterCamp();
    EXPECT_FALSE(bare.state().Level);
    EXPECT_GT(bare.layers().WorldTiles->numChildren(), 0);
    // The vector ends with this test. By now the scene has no script, so no Unload will still look
    // for it.
    ProbeScript::calls = nullptr;
}

TEST_F(SceneFrame, HidingTheHudHidesEveryWidgetThatExistsAndTheFaerieStaysUnderViolet) {
    writeMap(room("map_a1_1", 3, 3));
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    HudWidgets& hud = s.hud();
    // Plain rectangles take the place of the real widgets, so the test depends only on which slots
    // HideUI goes through.
    auto widget = [&] { return engine::Rect::create(s.layers().uiGroup, 10, 10, 10, 10); };
    hud.AttackButton = widget();
    hud.Status = widget();
    hud.Violet = widget();
    hud.Skill[0] = widget();
    hud.PauseButton = widget();
    // The menu button's state during play: not drawn, yet open to touches. Hiding the HUD may
    // therefore change only its hit testing, and showing the HUD must not make it visible.
    hud.PauseButton->setVisible(false);
    hud.PauseButton->setHitTestable(true);

    s.HideUI(HideMode::Violet);
    EXPECT_FALSE(hud.AttackButton->isVisible());
    EXPECT_FALSE(hud.AttackButton->isHitTestable());
    EXPECT_FALSE(hud.Status->isVisible());
    EXPECT_FALSE(hud.Skill[0]->isVisible());
    EXPECT_TRUE(hud.Violet->isVisible()) << "the faerie stays";
    EXPECT_FALSE(hud.PauseButton->isHitTestable());

    // A full hide takes the faerie as well, even when it follows a hide that spared her.
    s.HideUI(HideMode::Hide);
    EXPECT_FALSE(hud.Violet->isVisible());
    s.HideUI(HideMode::Show);
    for (const auto& w : {hud.AttackButton, hud.Status, hud.Violet, hud.Skill[0]}) EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(hud.PauseButton->isVisible()) << "the menu button stays an invisible surface";
    EXPECT_TRUE(hud.PauseButton->isHitTestable());
}

TEST_F(SceneFrame, AOneTimeChestIsMarkedInTheMapTheFloorWasBuiltFromNeverTheNextOneNorAnyFile) {
    const MapFile m = roomWithGift();
    writeMap(m);
    writeMap(room("map_a1_2", 3, 3));
    // Read before the chest is opened, to show afterwards that the map file has not changed.
    const nlohmann::json fileBefore = *loadMap("map_a1_1.json");
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    // The stairs were touched and the warning answered "Stay": the world has moved on.
    WorldState.WorldMapName = "map_a1_2.json";
    // WorldState now describes the next floor while the scene still stands on the old one, so
    // SaveMap has to go by the map the scene was built from.
    WorldState.WorldMap = *loadMap("map_a1_2.json");
    const nlohmann::json next = WorldState.WorldMap;
    s.SaveMap("gift");

    EXPECT_EQ(WorldState.WorldMap, next) << "the next map is not touched";
    EXPECT_EQ(*loadMap("map_a1_2.json"), mapJson(room("map_a1_2", 3, 3)));
    EXPECT_EQ(*loadMap("map_a1_1.json"), fileBefore) << "the resources are never written";
    // Opened chests are filed under the map's name without ".json".
    EXPECT_EQ(OpenedChestsOf("map_a1_1"), std::set<std::string>{"gift"});

    // Built again, it is an opened chest, and so on every later visit.
    for (int visit = 0; visit < 2; ++visit) {
        // The second visit shows that reading the record does not use it up.
        GameScene& again = enterTower(TowerId::Genesis, 0, "map_a1_1");
        int opened = 0, closed = 0;
        for (const auto& p : again.pieces().all()) {
            // Each comparison adds 1 or 0, so the sums count the pieces of each kind.
            opened += p->kind == PieceKind::OpenedChest;
            closed += p->kind == PieceKind::OneTimeChest;
        }
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(closed, 0);
    }
}

TEST_F(SceneFrame, ADamagedRecordOfOpenedChestsIsKeptAsideAndStartedAfresh) {
    // An array cut off in the middle, which cannot be parsed. The temporary stream closes at the
    // end of the statement, so the file is fully written before it is read.
    std::ofstream(docPath(kOpenedChestsFile)) << "[1, 2";
    EXPECT_TRUE(OpenedChestsOf("map_a1_1").empty());
    EXPECT_TRUE(RecordOpenedChest("map_a1_1", "gift"));
    EXPECT_EQ(OpenedChestsOf("map_a1_1"), std::set<std::string>{"gift"});
    // The unreadable file is kept under its own name with ".damaged" added, so the new record does
    // not destroy it.
    EXPECT_TRUE(std::filesystem::exists(docPath(std::string(kOpenedChestsFile) + ".damaged")));
}

TEST_F(SceneFrame, TheSnapshotTellsTheSceneTheMapTheWorldTheBoardAndTheLayers) {
    writeMap(room("map_a1_1", 3, 3));
    GameScene& s = enterTower(TowerId::Genesis, 2, "map_a1_1");
    // The title is still fading at this point and is part of the texts expected below, so another
    // number of frames may change that list.
    stepFrames(40);
    const nlohmann::json j = SnapshotGame(eng());
    EXPECT_EQ(j["scene"], "game");
    EXPECT_EQ(j["map"], "map_a1_1.json");
    EXPECT_EQ(j["world"]["WorldTower"], "G e n e s i s");
    EXPECT_EQ(j["world"]["TowerFloor"], 3);
    // The snapshot leaves out the map data held in WorldState and gives only the map's name.
    EXPECT_FALSE(j["world"].contains("WorldMap"));
    EXPECT_EQ(j["board"]["mode"], "Action");
    EXPECT_EQ(j["layers"]["WorldTiles"], s.layers().WorldTiles->numChildren());
    EXPECT_EQ(j["texts"], nlohmann::json::array({"G e n e s i s  -  Floor  3", "Menu", "Floor 3 / 5", "Hp: 10 / 10"}))
        << "the title, fading in, and the HUD's labels";
    EXPECT_EQ(j["frame"], eng().frame());
    EXPECT_TRUE(j.contains("hero"));

    // The scene ends here, so s must not be used below. With no scene running its name is empty,
    // and the keys that describe one are absent altogether, not null.
    eng().scenes().shutdown();
    const nlohmann::json outside = SnapshotGame(eng());
    EXPECT_EQ(outside["scene"], "");
    for (const char* key : {"map", "board", "monsters", "drops", "layers"}) EXPECT_FALSE(outside.contains(key)) << key;
}

}  // namespace
