// The File menu and the map's life: the name keyboard, the settings screens, the
// map list, saving, closing and deleting, and the names that become file names.
#include "tests/game/editor/EditorFixture.h"

namespace {

using namespace game;
using dctest::EditorTest;
namespace L = game::editor_layout;

class MapFiles : public EditorTest {
protected:
    void file(EditorScene& ed, const std::string& entry, int after = 25) {
        tapText(ed, ". F i l e  / /");
        ASSERT_TRUE(ed.findText(entry)) << "no File menu entry " << entry;
        tapText(ed, entry, after);
    }
    void key(engine::Point p, int after = 1) {
        press(p);
        release(p);
        stepFrames(after);
    }
    void typeName(const std::string& chars) {
        for (char c : chars) key(L::nameKey(c));
    }
    std::string typed(EditorScene& ed) {
        for (const auto& o : ed.disposeGroup()->children())
            if (o->name() == "WorkingName" && !o->removed()) return std::static_pointer_cast<engine::Text>(o)->text();
        return "?";
    }
    // A new map through the keyboard, up to its settings screen.
    EditorScene& newMapNamed(const std::string& suffix) {
        setCurrentMap("none");
        EditorScene& ed = enter(200);
        file(ed, "New Map");
        typeName(suffix);
        key(L::kNameSave, 25);
        return ed;
    }
    // Width or height: a label of the settings screen, digits, then Save.
    void setSide(EditorScene& ed, int which, const std::string& digits) {
        key({L::kSettingX[which], L::kSettingY[0]}, 25);
        key(L::kSideDelete);
        for (char d : digits) key(L::digitKey(d));
        key(L::kSideSave, 25);
        (void)ed;
    }
};

TEST_F(MapFiles, TheKeyboardKeepsTheMapPrefix) {
    setCurrentMap("none");
    EditorScene& ed = enter(200);
    file(ed, "New Map");
    EXPECT_EQ(ed.state().status, MapStatus::Pending);
    EXPECT_EQ(typed(ed), "E n t e r   M a p   N a m e");
    // The first key of any kind only takes the prompt away.
    key(L::kNameSave);
    EXPECT_EQ(typed(ed), "map_");
    EXPECT_EQ(ed.state().status, MapStatus::Pending) << "\"map_\" alone is no name";
    typeName("ab");
    EXPECT_EQ(typed(ed), "map_ab");
    for (int i = 0; i < 3; ++i) key(L::kNameBack);
    EXPECT_EQ(typed(ed), "map_");
    typeName("x9_");
    key(L::kNameDelete);
    EXPECT_EQ(typed(ed), "map_");
    EXPECT_GE(playsOf("SFX/click.wav"), 8);
}

TEST_F(MapFiles, ANewMapIsSavedEmptyAndItsSizeIsSetOnItsSettingsScreens) {
    EditorScene& ed = newMapNamed("cave1");
    ASSERT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_TRUE(ed.findText("M a p   S e t t i n g s"));
    EXPECT_TRUE(ed.findText("W i d t h :  0"));
    EXPECT_TRUE(ed.findText("Combat Zone :  false"));
    EXPECT_TRUE(ed.findText("Width and Height go from 0 to 512"));
    const nlohmann::json created = docJson("map_cave1.json");
    EXPECT_EQ(created["Name"], "map_cave1");
    EXPECT_EQ(created["Settings"], (nlohmann::json{{"Width", 0}, {"Height", 0}, {"BGM", "none"}, {"CombatZone", false},
                                                    {"CombatBGM", "none"}, {"CombatLevel", "none"}}));
    for (const char* k : {"EventLocation", "TreasureLocation", "LevelExits", "Layer1", "Layer2", "Layer3", "PhysicsLayer"})
        EXPECT_EQ(created[k], nlohmann::json::array()) << k;
    EXPECT_TRUE(readDoc("EditorSettings.json"));
    EXPECT_EQ(propertyBag.getProperty("Current Map"), "none") << "creating does not change it";

    // Width: "0" then "1" gives "1"; the value is saved with Save.
    key({L::kSettingX[0], L::kSettingY[0]}, 25);
    EXPECT_TRUE(ed.findText("S e t   M a p   W i d t h"));
    key(L::digitKey('0'));
    key(L::digitKey('1'));
    EXPECT_TRUE(ed.findText("1"));
    key(L::digitKey('2'));
    key(L::kSideSave, 25);
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 12);
    EXPECT_EQ(docJson("map_cave1.json")["Settings"]["Width"], 12);
    // Height 6, then back: the tool bar over a grid of 12 x 5.
    setSide(ed, 1, "6");
    EXPECT_TRUE(ed.findText("H e i g h t :  6"));
    key(L::kBack, 25);
    EXPECT_TRUE(ed.findText("Layer:  Layer 1"));
    EXPECT_EQ(ed.items(CanvasItem::Kind::Cell).size(), 12u * 5u);
}

TEST_F(MapFiles, TheSidesStopAt512AndBackDiscardsWhatWasTyped) {
    EditorScene& ed = newMapNamed("big");
    key({L::kSettingX[0], L::kSettingY[0]}, 25);
    EXPECT_TRUE(ed.findText("0 to 512"));
    for (char d : std::string("51")) key(L::digitKey(d));
    const int errors = errorSounds();
    key(L::digitKey('3'));  // 513
    EXPECT_EQ(errorSounds(), errors + 1);
    EXPECT_TRUE(ed.findText("51"));
    key(L::digitKey('2'));
    EXPECT_TRUE(ed.findText("512"));
    key(L::digitKey('0'));  // 5120
    EXPECT_TRUE(ed.findText("512"));
    // Back: nothing kept, nothing written.
    key(L::kBack, 25);
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 0);
    EXPECT_EQ(docJson("map_big.json")["Settings"]["Width"], 0);
    // Delete then Save stores 0.
    setSide(ed, 0, "");
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 0);
}

TEST_F(MapFiles, AMapFileWiderThanTheCapIsShownOnACappedGrid) {
    MapFile m = blankMap("map_huge", 99999999, 3);
    EditorScene& ed = openMap(m);
    EXPECT_EQ(ed.items(CanvasItem::Kind::Cell).size(), 512u * 2u);
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 99999999) << "the file's value is kept";
}

TEST_F(MapFiles, ANewMapCannotTakeTheNameOfAStoredOne) {
    MapFile old = blankMap("map_home", 5, 5);
    old.Layer1.push_back(paintedTile(3, 240, 160, MapLayer::Layer1, 1, "tile_1"));
    writeEditorMap(old);
    EditorScene& ed = newMapNamed("home");
    EXPECT_EQ(ed.state().status, MapStatus::Pending);
    EXPECT_TRUE(ed.findText("map_home is taken: choose another name"));
    EXPECT_EQ(errorSounds(), 1);
    EXPECT_TRUE(engine::Log::contains("map_home is taken"));
    EXPECT_EQ(editorMap("map_home").Layer1.size(), 1u) << "the stored map is untouched";
    // Another name goes through.
    typeName("2");
    key(L::kNameSave, 25);
    EXPECT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_EQ(ed.state().MapLoaded.Name, "map_home2");
}

TEST_F(MapFiles, TheFileMenuShowsSaveMapOnlyWithAMapAndGreysWhatNeedsOne) {
    setCurrentMap("none");
    EditorScene& ed = enter(200);
    file(ed, "New Map");
    tapText(ed, ". F i l e  / /");
    EXPECT_FALSE(ed.findText("Save Map"));
    auto settings = ed.findText("Map Settings");
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(ed.findText("Delete Map")->alpha(), 0.25f);
    tapText(ed, "Map Settings", 25);
    EXPECT_TRUE(ed.state().ListOpen) << "a grey entry does nothing";
    EXPECT_FALSE(ed.findText("M a p   S e t t i n g s"));
    // "Editor Settings" takes the keyboard away; back leaves the File button alone.
    tapText(ed, "Editor Settings", 25);
    EXPECT_FALSE(ed.state().ListOpen);
    EXPECT_TRUE(ed.findText("E d i t o r   S e t t i n g s"));
    key(L::kBack, 25);
    EXPECT_TRUE(ed.disposeGroup()->children().empty());
    EXPECT_FALSE(ed.findText("Layer:  Layer 1"));
    tapText(ed, ". F i l e  / /");
    EXPECT_FALSE(ed.findText("Save Map"));
}

TEST_F(MapFiles, TheMusicSwitchWritesTheSettingsFileAtOnce) {
    setCurrentMap("none");
    EditorScene& ed = enter(200);
    file(ed, "Editor Settings");
    ASSERT_TRUE(ed.findText("B g m : Off"));
    tapText(ed, "B g m : Off");
    EXPECT_EQ(docJson("EditorSettings.json")["BGM"], "On");
    ASSERT_TRUE(recorder->current(1));
    EXPECT_NE(recorder->current(1)->path.find("BGM/store.mp3"), std::string::npos);
    tapText(ed, "B g m : On");
    EXPECT_EQ(docJson("EditorSettings.json")["BGM"], "Off");
    EXPECT_FALSE(recorder->current(1));
    // With "On" stored, the next entry starts the music by itself.
    tapText(ed, "B g m : Off");
    eng().scenes().gotoScene("editor");
    stepFrames(3);
    ASSERT_TRUE(recorder->current(1));
}

TEST_F(MapFiles, CloseDropsUnsavedEditsAndSaveMapWritesThem) {
    EditorScene& ed = openMap(blankMap("map_t", 5, 4));
    tap(ed.screenOf(*ed.cellAt(2, 2)), 15);
    file(ed, "Save Map", 25);
    EXPECT_EQ(editorMap("map_t").Layer1.size(), 1u);
    EXPECT_EQ(playsOf("SFX/sys_equip.wav"), 1);
    tap(ed.screenOf(*ed.cellAt(3, 2)), 15);
    file(ed, "Close Map");
    EXPECT_EQ(ed.state().status, MapStatus::None);
    EXPECT_TRUE(ed.items(CanvasItem::Kind::Cell).empty());
    EXPECT_FALSE(ed.findText("Layer:  Layer 1"));
    EXPECT_NE(readDoc("defaults").value_or("").find("Current Map=none"), std::string::npos);
    EXPECT_EQ(editorMap("map_t").Layer1.size(), 1u);
    // Reopened from the list: the map as saved.
    file(ed, "Open Map", 30);
    ASSERT_TRUE(ed.findText("Select Map"));
    tapText(ed, "map_t", 30);
    EXPECT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_EQ(ed.state().MapLoaded.Layer1.size(), 1u);
    EXPECT_EQ(propertyBag.getProperty("Current Map"), "none") << "opening does not change it";
}

TEST_F(MapFiles, SaveMapOnThePhysicsLayerKeepsThatLayerChosen) {
    EditorScene& ed = openMap(blankMap("map_t", 5, 4));
    tapText(ed, "Layer:  Layer 1");
    tapText(ed, "Physics Layer", 20);
    file(ed, "Save Map");
    EXPECT_EQ(ed.state().CurrentLayer, MapLayer::Physics);
    EXPECT_TRUE(ed.findText("Physics Type: Front"));
    tap(ed.screenOf(*ed.items(CanvasItem::Kind::PhysicsCell).front()));
    EXPECT_EQ(ed.state().MapLoaded.PhysicsLayer.size(), 1u);
}

TEST_F(MapFiles, DeleteMapRemovesTheFileAndTheNextStartOpensNothing) {
    writeEditorMap(blankMap("map_keep", 3, 3));
    EditorScene& ed = openMap(blankMap("map_t", 5, 4));
    file(ed, "Delete Map");
    EXPECT_FALSE(readDoc("map_t.json"));
    EXPECT_TRUE(readDoc("map_keep.json"));
    EXPECT_TRUE(engine::Log::contains("map_t.json removed"));
    EXPECT_EQ(propertyBag.getProperty("Current Map"), "none");
    file(ed, "Open Map", 30);
    EXPECT_FALSE(ed.findText("map_t"));
    EXPECT_TRUE(ed.findText("map_keep"));
    eng().scenes().gotoScene("editor");
    stepFrames(30);
    EXPECT_EQ(current().state().status, MapStatus::None);
}

TEST_F(MapFiles, WithNoMapFileTheListShowsOnlyItsTitle) {
    writeDoc("map_x.txt", "{}");
    setCurrentMap("none");
    EditorScene& ed = enter(200);
    file(ed, "Open Map", 30);
    EXPECT_TRUE(ed.findText("Select Map"));
    std::shared_ptr<engine::ScrollView> list;
    for (const auto& o : ed.disposeGroup()->children())
        if (o->name() == "MapList") list = std::static_pointer_cast<engine::ScrollView>(o);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->content()->numChildren(), 0);
}

// A name that becomes a file name must be a map's own: a map whose Name says
// "PlayerData" or "../x" writes nothing, and the setting is checked the same way.
TEST_F(MapFiles, NamesThatAreNoMapNamesNeverBecomeFileNames) {
    const std::string player = R"({"Name":"me"})";
    writeDoc("PlayerData.json", player);
    for (const char* bad : {"PlayerData", "../x", "map_A", "map_a/../../b"}) {
        MapFile m = blankMap("map_t", 4, 3);
        m.Name = bad;
        ASSERT_TRUE(saveTable(toJson(m), "map_t.json"));
        setCurrentMap("map_t");
        engine::Log::clear();
        EditorScene& ed = enter();
        ASSERT_EQ(ed.state().status, MapStatus::Open);
        const int errors = errorSounds();
        file(ed, "Save Map", 25);
        EXPECT_EQ(errorSounds(), errors + 1) << bad;
        EXPECT_TRUE(engine::Log::contains("save refused")) << bad;
        file(ed, "Delete Map");
        EXPECT_EQ(errorSounds(), errors + 2) << bad;
        EXPECT_EQ(ed.state().status, MapStatus::Open) << "nothing deleted, the map stays open";
        tapText(ed, ". T e s t  / /", 10);
        EXPECT_EQ(eng().scenes().currentName(), "editor") << "no play-test under that name";
        EXPECT_EQ(propertyBag.getProperty("Current Map"), "map_t");
    }
    EXPECT_EQ(readDoc("PlayerData.json"), player);
    EXPECT_FALSE(std::filesystem::exists(rootDir() / "x.json"));
    // The setting itself.
    engine::Log::clear();
    setCurrentMap("../PlayerData");
    EditorScene& ed = enter();
    EXPECT_EQ(ed.state().status, MapStatus::None);
    EXPECT_TRUE(engine::Log::contains("open refused"));
    EXPECT_GE(errorSounds(), 1);
}

TEST_F(MapFiles, AnUnreadableCurrentMapOpensNothingAndTheFileButtonStillWorks) {
    writeDoc("map_bad.json", "{ not json");
    setCurrentMap("map_bad");
    EditorScene& ed = enter();
    EXPECT_EQ(ed.state().status, MapStatus::None);
    EXPECT_FALSE(ed.findText(". I n i t i a l i z i n g  / /"));
    tapText(ed, ". F i l e  / /");
    EXPECT_TRUE(ed.state().ListOpen);
}

}  // namespace
