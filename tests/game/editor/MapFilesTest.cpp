// The File menu and the map's life: the name keyboard, the settings screens, the
// map list, saving, closing and deleting, and the names that become file names.
#include "engine/render/TextBoxes.h"
#include "tests/game/editor/EditorFixture.h"

namespace {

using namespace game;
using dctest::EditorTest;
namespace L = game::editor_layout;

// Drives the editor through its screen: helpers tap texts or key positions taken from the layout,
// then step frames so that the scene can react before a check. The longer helpers build on the
// short ones: newMapNamed goes through file, typeName and key, and openListed through pickListed.
// Results are read from the scene's state, the stored documents, the property bag, the log and the
// sounds played, so a test can tell what is held in memory from what reached a file.
class MapFiles : public EditorTest {
protected:
    // The ASSERT inside returns from this helper alone, not from the calling test, so after a
    // missing entry the test runs on with the menu left open. It can be used here only because the
    // helper returns void.
    void file(EditorScene& ed, const std::string& entry, int after = 25) {
        tapText(ed, ". F i l e  / /");
        ASSERT_TRUE(ed.findText(entry)) << "no File menu entry " << entry;
        tapText(ed, entry, after);
    }
    // Presses and releases at a bare position, without checking that a key is drawn there. One
    // frame is enough between keys of the same screen; callers pass 25 where the key leads to
    // another screen.
    void key(engine::Point p, int after = 1) {
        press(p);
        release(p);
        stepFrames(after);
    }
    void typeName(const std::string& chars) {
        for (char c : chars) key(L::nameKey(c));
    }
    // Looks for the name line among the live objects first, because a removed one may still be
    // listed in the group. The "?" tells a keyboard that is gone from one that shows a name.
    std::string typed(EditorScene& ed) {
        for (const auto& o : ed.disposeGroup()->children())
            if (o->name() == "WorkingName" && !o->removed()) return ed.typedName();
        return "?";
    }
    // The texts the frame draws that leave the 480-point screen.
    std::vector<std::string> offScreen() {
        // The comparisons are strict, so a text that ends exactly at 480 or 320 counts as on the
        // screen. The texts themselves are returned, so a failed comparison with an empty list
        // prints which ones stick out.
        std::vector<std::string> out;
        for (const engine::DrawnText& t : eng().drawnTexts())
            if (t.box.xMin < 0 || t.box.xMax > 480 || t.box.yMin < 0 || t.box.yMax > 320) out.push_back(t.text);
        return out;
    }
    // The editor entered with no map, then the map chosen from Open Map's list.
    EditorScene& openListed(const std::string& name) {
        // With the setting at "none" the entry opens nothing by itself, so the map under test can
        // come only from the list.
        setCurrentMap("none");
        EditorScene& ed = enter(200);
        pickListed(ed, name);
        return ed;
    }
    void pickListed(EditorScene& ed, const std::string& name) {
        file(ed, "Open Map", 30);
        tapText(ed, name, 30);
    }
    // A new map through the keyboard, up to its settings screen.
    EditorScene& newMapNamed(const std::string& suffix) {
        // No key is spent on the prompt first: "cave1" still gives map_cave1, so a letter pressed
        // on the prompt is typed as well. The scene comes back even when the name was refused, so
        // callers check the status.
        setCurrentMap("none");
        EditorScene& ed = enter(200);
        file(ed, "New Map");
        typeName(suffix);
        key(L::kNameSave, 25);
        return ed;
    }
    // Width or height: a label of the settings screen, digits, then Save.
    void setSide(EditorScene& ed, int which, const std::string& digits) {
        // The index which picks the label, 0 for the width and 1 for the height. Delete comes
        // before the digits so that the result does not depend on what the side's screen already
        // held; with no digits at all, Save stores 0.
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
    // Save pressed on the prompt replaces it with the bare prefix and creates no map.
    EXPECT_EQ(typed(ed), "map_");
    EXPECT_EQ(ed.state().status, MapStatus::Pending) << "\"map_\" alone is no name";
    typeName("ab");
    EXPECT_EQ(typed(ed), "map_ab");
    // Only two letters follow the prefix, so the third Back finds nothing it may take and "map_"
    // stays whole.
    for (int i = 0; i < 3; ++i) key(L::kNameBack);
    EXPECT_EQ(typed(ed), "map_");
    typeName("x9_");
    // Delete drops all three typed characters at once, where Back takes one at a time.
    key(L::kNameDelete);
    EXPECT_EQ(typed(ed), "map_");
    // Ten keys are pressed above, so eight is a floor and not an exact count.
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
    // The whole object is compared, so a setting added to or dropped from a new map's file fails
    // here too, not only a changed default.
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
    // The leading 0 gave way to the 1, so the 2 makes 12 and not 012.
    key(L::digitKey('2'));
    key(L::kSideSave, 25);
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 12);
    EXPECT_EQ(docJson("map_cave1.json")["Settings"]["Width"], 12);
    // Height 6, then back: the tool bar over a grid of 12 x 5.
    setSide(ed, 1, "6");
    EXPECT_TRUE(ed.findText("H e i g h t :  6"));
    key(L::kBack, 25);
    EXPECT_TRUE(ed.findText("Layer:  Layer 1"));
    // The grid has one row fewer than the map's Height: 6 gives 5 rows, and 12 columns make 60
    // cells.
    EXPECT_EQ(ed.items(CanvasItem::Kind::Cell).size(), 12u * 5u);
}

TEST_F(MapFiles, TheSidesStopAt512AndBackDiscardsWhatWasTyped) {
    EditorScene& ed = newMapNamed("big");
    key({L::kSettingX[0], L::kSettingY[0]}, 25);
    EXPECT_TRUE(ed.findText("0 to 512"));
    for (char d : std::string("51")) key(L::digitKey(d));
    // Error sounds add up over the whole test, so the count is taken just before the refused key
    // and compared with one more.
    const int errors = errorSounds();
    // A digit is judged by the number it would make: 51 with a 3 is 513, past the cap, so the key
    // is refused and 51 stays. The 2 that follows makes 512, which is still allowed.
    key(L::digitKey('3'));  // 513
    EXPECT_EQ(errorSounds(), errors + 1);
    EXPECT_TRUE(ed.findText("51"));
    EXPECT_TRUE(ed.findText("At most 512: 513 is too many")) << "the refusal is said, not only sounded";
    key(L::digitKey('2'));
    EXPECT_TRUE(ed.findText("512"));
    key(L::digitKey('0'));  // 5120
    EXPECT_TRUE(ed.findText("512"));
    EXPECT_TRUE(ed.findText("At most 512: 5120 is too many"));
    key(L::kSideDelete);
    EXPECT_FALSE(ed.findText("At most 512: 5120 is too many")) << "a key taken clears the refusal";
    // Back: nothing kept, nothing written.
    key(L::kBack, 25);
    // Both the open map and its file are checked, since a typed width could leak into either one.
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 0);
    EXPECT_EQ(docJson("map_big.json")["Settings"]["Width"], 0);
    // Delete then Save stores 0.
    setSide(ed, 0, "");
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 0);
}

TEST_F(MapFiles, AMapFileWiderThanTheCapIsShownOnACappedGrid) {
    MapFile m = blankMap("map_huge", 99999999, 3);
    EditorScene& ed = openMap(m);
    // The width is cut to 512 for the grid alone, and a Height of 3 gives 2 rows, so there are
    // 1024 cells. Without the cut, the stored width would ask for nearly two hundred million.
    EXPECT_EQ(ed.cellsOnGrid(), 512u * 2u);
    EXPECT_LT(ed.items(CanvasItem::Kind::Cell).size(), 512u * 2u) << "only what the screen shows is built";
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 99999999) << "the file's value is kept";
}

TEST_F(MapFiles, ANewMapCannotTakeTheNameOfAStoredOne) {
    MapFile old = blankMap("map_home", 5, 5);
    // A new map is saved empty, so this one tile shows whether the stored file was written over.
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
    // The refused name stays on the keyboard, so the single "2" typed after it makes map_home2.
    key(L::kNameSave, 25);
    EXPECT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_EQ(ed.state().MapLoaded.Name, "map_home2");
}

TEST_F(MapFiles, TheFileMenuShowsSaveMapOnlyWithAMapAndGreysWhatNeedsOne) {
    setCurrentMap("none");
    EditorScene& ed = enter(200);
    // New Map leaves the status at Pending: a keyboard is up, but there is no map yet to save or
    // delete.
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
    // With no map open there is nothing for Back to return to, so the group must end up empty,
    // without the keyboard, the settings or a tool bar.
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
    // The label shows the present state, so tapping "Off" turns the music on, and the label then
    // has to be found as "On".
    tapText(ed, "B g m : Off");
    EXPECT_EQ(docJson("EditorSettings.json")["BGM"], "On");
    ASSERT_TRUE(recorder->current(1));
    EXPECT_NE(recorder->current(1)->path.find("BGM/store.mp3"), std::string::npos);
    tapText(ed, "B g m : On");
    EXPECT_EQ(docJson("EditorSettings.json")["BGM"], "Off");
    EXPECT_FALSE(recorder->current(1));
    // With "On" stored, the next entry starts the music by itself.
    tapText(ed, "B g m : Off");
    // Going to the scene again builds a fresh entry, so what follows is read from the recorder and
    // no longer through ed.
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
    // This second tile is never saved: the file must still hold one tile after the close, and so
    // must the map when it is opened again.
    tap(ed.screenOf(*ed.cellAt(3, 2)), 15);
    file(ed, "Close Map");
    EXPECT_EQ(ed.state().status, MapStatus::None);
    EXPECT_TRUE(ed.items(CanvasItem::Kind::Cell).empty());
    EXPECT_FALSE(ed.findText("Layer:  Layer 1"));
    // The stored defaults are read, not the property bag, so the cleared setting is shown to have
    // reached the disk.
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
    // Painting after the save shows that the physics grid still takes taps, and that the layer is
    // more than a label left on the bar.
    tap(ed.screenOf(*ed.items(CanvasItem::Kind::PhysicsCell).front()));
    EXPECT_EQ(ed.state().MapLoaded.PhysicsLayer.size(), 1u);
}

TEST_F(MapFiles, DeleteMapRemovesTheFileAndTheNextStartOpensNothing) {
    // A second map shows that Delete takes one file and leaves its neighbour both on disk and in
    // the list.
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
    // The prefix is a map's but the extension is not, so this file must not be listed.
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

// A name that becomes a file name must be a map's own: a map whose stored Name
// says "PlayerData" or "../x" is opened under its file's name, so Save, Test and
// Delete act on that file alone; the setting is checked the same way.
TEST_F(MapFiles, NamesThatAreNoMapNamesNeverBecomeFileNames) {
    const std::string player = R"({"Name":"me"})";
    writeDoc("PlayerData.json", player);
    // Each name differs from the file's in its own way: no prefix, a path upwards, a capital after
    // the prefix, and a path hidden behind a proper prefix.
    for (const char* bad : {"PlayerData", "../x", "map_A", "map_a/../../b"}) {
        MapFile m = blankMap("map_t", 4, 3);
        m.Name = bad;
        // The file name is given here by hand, because the Name inside is the wrong one and must
        // not choose where the map is stored.
        ASSERT_TRUE(saveTable(toJson(m), "map_t.json"));
        setCurrentMap("map_t");
        // Cleared in each round, so that a message from an earlier name cannot satisfy the check
        // for this one.
        engine::Log::clear();
        EditorScene& ed = enter();
        ASSERT_EQ(ed.state().status, MapStatus::Open);
        EXPECT_EQ(ed.state().MapLoaded.Name, "map_t") << bad;
        EXPECT_TRUE(engine::Log::contains("map_t.json: Name: was")) << bad;
        file(ed, "Save Map", 25);
        EXPECT_EQ(docJson("map_t.json")["Name"], "map_t") << bad;
        tapText(ed, ". T e s t  / /", 10);
        EXPECT_EQ(propertyBag.getProperty("Current Map"), "map_t");
        eng().scenes().gotoScene("editor");
        stepFrames(30);
    }
    // Had Save or Test followed the stored Name "PlayerData", this text would have been replaced
    // by a map.
    EXPECT_EQ(readDoc("PlayerData.json"), player);
    EXPECT_FALSE(std::filesystem::exists(rootDir() / "x.json"));
    // The setting itself.
    engine::Log::clear();
    // Here the wrong name is the setting itself, so there is no proper file name to fall back on
    // and the open is refused.
    setCurrentMap("../PlayerData");
    EditorScene& ed = enter();
    EXPECT_EQ(ed.state().status, MapStatus::None);
    EXPECT_TRUE(engine::Log::contains("open refused"));
    EXPECT_GE(errorSounds(), 1);
}

// A map file copied under another name keeps the Name of its original inside:
// what the editor does with it must touch the copy, never the original.
TEST_F(MapFiles, SaveAndDeleteActOnTheFileTheMapWasOpenedFrom) {
    MapFile other = blankMap("map_other", 3, 3);
    other.Layer1.push_back(paintedTile(3, 240, 160, MapLayer::Layer1, 1, "tile_1"));
    writeEditorMap(other);
    const std::string original = *readDoc("map_other.json");
    // The copy is byte for byte, so its Name still says map_other while its file says
    // map_wrongname.
    writeDoc("map_wrongname.json", original);
    EditorScene& ed = openListed("map_wrongname");
    ASSERT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_EQ(ed.state().MapLoaded.Name, "map_wrongname");
    EXPECT_TRUE(engine::Log::contains("map_wrongname.json: Name: was \"map_other\", took the file's name map_wrongname"));
    EXPECT_EQ(readDoc("map_wrongname.json.repaired"), original) << "the file as it was, before any save";
    file(ed, "Save Map", 25);
    EXPECT_EQ(docJson("map_wrongname.json")["Name"], "map_wrongname");
    EXPECT_EQ(readDoc("map_other.json"), original);
    file(ed, "Delete Map");
    EXPECT_FALSE(readDoc("map_wrongname.json"));
    EXPECT_EQ(readDoc("map_other.json"), original);
}

// Every file a name becomes must fit one file name, the save's temporary and
// the copies kept beside a mended map included.
TEST_F(MapFiles, TheKeyboardTakesNoLongerNameThanASaveCanCarryAndSaysWhy) {
    setCurrentMap("none");
    EditorScene& ed = enter(200);
    file(ed, "New Map");
    key(L::kNameSave);  // the prompt goes
    // The longest ending a save or a kept copy can add is 28 characters, and a file name holds
    // 255, so a map name may have 227. Four of those are the prefix, which leaves 223 letters to
    // type.
    const std::size_t longest = 255 - std::string(".json.repaired.99.tmp-XXXXXX").size();
    typeName(std::string(longest - 4, 'a'));
    ASSERT_EQ(typed(ed).size(), longest);
    EXPECT_EQ(offScreen(), std::vector<std::string>{}) << "the longest name's line";
    EXPECT_FALSE(ed.findText("A map name holds at most " + std::to_string(longest) + " characters"));
    const int errors = errorSounds();
    typeName("b");
    EXPECT_EQ(typed(ed).size(), longest);
    EXPECT_EQ(errorSounds(), errors + 1);
    EXPECT_TRUE(ed.findText("A map name holds at most " + std::to_string(longest) + " characters"));
    key(L::kNameSave, 25);
    EXPECT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_TRUE(readDoc("map_" + std::string(longest - 4, 'a') + ".json")) << "the longest name saves";
    file(ed, "Close Map", 25);
    file(ed, "Open Map", 30);
    EXPECT_EQ(offScreen(), std::vector<std::string>{}) << "the longest name's row in the list";
    // Its row shows both ends of the name within the list, and still opens it.
    const std::string whole = "map_" + std::string(longest - 4, 'a');
    std::shared_ptr<engine::Text> row;
    // A shortened row is not drawn with the map's full name, so it is found by its dots and tapped
    // as an object. Its own name still carries the whole map name.
    for (const auto& t : eng().drawnTexts())
        if (t.text.find("...") != std::string::npos) row = ed.findText(t.text);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name(), whole);
    EXPECT_EQ(row->text().substr(0, 8), "map_aaaa");
    EXPECT_LE(row->measuredWidth(), L::kSubListW);
    tap(ed.screenOf(*row));
    stepFrames(30);
    EXPECT_EQ(ed.state().MapLoaded.Name, whole);
}

// A save that fails says so where the player looks, and nothing of the map is lost.
TEST_F(MapFiles, AFailedSaveShowsWhyAndKeepsTheMapOpenWithItsEdits) {
    // Made outside the editor: a name with no room left for the save's temporary.
    const std::string name = "map_" + std::string(240, 'z');
    // The name has 244 characters, and with ".json" 249, so the file itself can exist. The
    // temporary's ending adds 11 more and makes 260, past the 255 a file name may have, so the
    // save fails without any faked error.
    writeDoc(name + ".json", toJson(blankMap(name, 4, 3)).dump());
    // The return type is spelled out because a lambda would otherwise return the scene by value
    // instead of the one that is running.
    EditorScene& ed = [&]() -> EditorScene& {
        setCurrentMap(name);
        return enter();
    }();
    ASSERT_EQ(ed.state().status, MapStatus::Open);
    tap(ed.screenOf(*ed.cellAt(2, 1)));
    ASSERT_EQ(ed.state().MapLoaded.Layer1.size(), 1u);
    // Taken after the painting, so that only the sounds of the failed save are counted.
    const int errors = errorSounds();
    file(ed, "Save Map", 25);
    EXPECT_TRUE(ed.findText("Not saved: File name too long"));
    EXPECT_GE(errorSounds(), errors + 1);
    EXPECT_TRUE(engine::Log::contains("could not save"));
    EXPECT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_EQ(ed.state().MapLoaded.Layer1.size(), 1u);
    EXPECT_EQ(docJson(name + ".json")["Layer1"].size(), 0u);
}

// As with every save: what cannot be read is kept aside, what was mended is kept as it was.
TEST_F(MapFiles, ADamagedMapIsMovedAsideAndAMendedOneCopiedBeforeItIsSavedOver) {
    writeDoc("map_bad.json", "{ not json");
    MapFile mended = blankMap("map_mend", 4, 3);
    nlohmann::json j = toJson(mended);
    // The width is stored as text, which the load turns into the number 39; the tile record below
    // lacks most of its fields.
    j["Settings"]["Width"] = "39";
    j["Layer1"] = nlohmann::json::array({nlohmann::json{{"Tile", 3}, {"Sheet", "Tess1Sheet"}}});
    const std::string original = j.dump();
    writeDoc("map_mend.json", original);
    EditorScene& ed = openListed("map_bad");
    EXPECT_EQ(ed.state().status, MapStatus::None);
    EXPECT_FALSE(readDoc("map_bad.json"));
    EXPECT_EQ(readDoc("map_bad.json.damaged"), "{ not json");
    EXPECT_TRUE(engine::Log::contains("map_bad.json is damaged; kept it as map_bad.json.damaged"));
    // Picked in the same scene, without entering again, so a failed open must leave the menu and
    // the list working.
    pickListed(ed, "map_mend");
    ASSERT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_EQ(ed.state().MapLoaded.Settings.Width, 39);
    EXPECT_EQ(readDoc("map_mend.json.repaired"), original);
    file(ed, "Save Map", 25);
    EXPECT_EQ(docJson("map_mend.json")["Settings"]["Width"], 39);
    EXPECT_EQ(readDoc("map_mend.json.repaired"), original) << "the copy outlives the save";
}

// The play-test reads the map from its file: a map with no file yet stays in the editor and says why.
TEST_F(MapFiles, TestWithoutASavedFileSaysWhyOnScreenAndStaysInTheEditor) {
    EditorScene& ed = openMap(blankMap("map_gone", 4, 3));
    // Removed only after the map was opened, so the editor still holds a map that has no file.
    std::filesystem::remove(docPath("map_gone.json"));
    tapText(ed, ". T e s t  / /", 60);
    EXPECT_EQ(eng().scenes().currentName(), "editor");
    // Comparing addresses shows that the same scene is still running, with its map, and not a
    // newly made editor.
    EXPECT_EQ(&current(), &ed);
    EXPECT_TRUE(ed.findText("Save the map before testing it: map_gone has no file yet"));
    EXPECT_EQ(ed.state().status, MapStatus::Open);
    file(ed, "Save Map", 25);
    tapText(ed, ". T e s t  / /", 60);
    EXPECT_EQ(eng().scenes().currentName(), "area51");
}

TEST_F(MapFiles, AnUnreadableCurrentMapOpensNothingAndTheFileButtonStillWorks) {
    writeDoc("map_bad.json", "{ not json");
    setCurrentMap("map_bad");
    EditorScene& ed = enter();
    EXPECT_EQ(ed.state().status, MapStatus::None);
    // A failed load has to take its waiting text away too, or the editor would seem to be loading
    // for good.
    EXPECT_FALSE(ed.findText(". I n i t i a l i z i n g  / /"));
    tapText(ed, ". F i l e  / /");
    EXPECT_TRUE(ed.state().ListOpen);
}

}  // namespace
