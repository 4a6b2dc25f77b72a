/*
 * Builds the camp from a small map and checks what stands in it, which opening scene is chosen and
 * started, and which music plays. The tests that enter the camp first write their settings, since
 * these decide what gets built. Two tables give each object's offset from the hero's start, its
 * layer and its body, and expectPlaced holds them against the finished scene. The scene choice and
 * the start of the music are also called on their own, without building a camp.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "game/core/sound/Music.h"
#include "game/levels/CampScript.h"
#include "game/levels/CampSceneChoice.h"
#include "game/levels/CampMusic.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// The hero's start, from which the tables measure: the Shop at offset 185, 0 must stand at 785,
// 500.
constexpr double kStartX = 600, kStartY = 500;

class CampScriptTest : public SceneEntryFixture {
protected:
    // Writes a three by three room with the start on its first tile, and sets both intro
    // properties to "true" so that a test changes only what it is about.
    void SetUp() override {
        SceneEntryFixture::SetUp();
        MapFile m = room("map_camp", 3, 3, kStartX, kStartY);
        m.Layer1[0].PlayerStart = true;
        writeMap(m);
        propertyBag.setProperty("Intro Seen", "true");
        propertyBag.setProperty("Intro Self", "true");
        PlayerData.CompassUnlocked = true;
    }
    // The settings as the file holds them: the camp reads them back at entry.
    void settings(const std::string& tutorial, const std::string& introSeen = "true") {
        propertyBag.setProperty("Tutorial", tutorial);
        propertyBag.setProperty("Intro Seen", introSeen);
        propertyBag.SaveToFile();
    }
    CampScript& camp(GameScene& s) {
        auto* c = dynamic_cast<CampScript*>(s.state().Level.get());
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Searches one layer only and gives null when the name is not there, which the tests also use
    // to show that something was not built.
    static engine::DisplayObjectPtr named(const engine::GroupPtr& g, const std::string& name) {
        for (int i = 0; i < g->numChildren(); ++i)
            if (g->child(i)->name() == name) return g->child(i);
        return nullptr;
    }
};

// One row of the tables below. The offsets are added to the start point, so a negative dy stands
// above the hero.
struct Expected {
    const char* name;   // the camp object's Type, or the prop's name
    const char* layer;  // "back", "tiles", "front"
    double dx, dy;
    std::optional<engine::BodyType> body;  // none: no body
    bool sensor;
};

// Present whatever the tutorial setting says.
const Expected kFixed[] = {
    {"arch wall", "back", 0, -150, engine::BodyType::Static, false},
    {"campfire", "front", 0, 20, engine::BodyType::Static, false},
    {"depth sensor", "tiles", 30, 13, engine::BodyType::Static, true},
    {"Map Select", "front", -1, -147, engine::BodyType::Kinematic, true},
};
// Present only when the tutorial setting is "true".
const Expected kInhabitants[] = {
    {"merchant's chest", "tiles", 215, 0, engine::BodyType::Static, false},
    {"Shop", "tiles", 185, 0, engine::BodyType::Static, false},
    {"Quest", "tiles", -205, 0, engine::BodyType::Static, false},
    {"Enchanter", "tiles", 100, -98, engine::BodyType::Static, false},
    {"The Dark", "tiles", -341, 31, engine::BodyType::Static, false},
    {"The Stash", "tiles", -90, -65, engine::BodyType::Static, false},
    {"Vero", "tiles", -130, 125, engine::BodyType::Static, false},
    {"Rerir I", "tiles", 180, 125, engine::BodyType::Static, false},
    {"Arena Sign", "front", 330, 20, engine::BodyType::Static, false},
    {"pond", "front", -381, 300, std::nullopt, false},
    {"News", "front", 50, 20, engine::BodyType::Static, false},
};

// Returns nothing because the ASSERT checks need a void function; a failed one leaves this row,
// and the caller goes on to the next.
void expectPlaced(const SceneLayers& l, const Expected& e) {
    SCOPED_TRACE(e.name);
    const engine::GroupPtr layer = std::string(e.layer) == "back" ? l.WorldBack
                                   : std::string(e.layer) == "tiles" ? l.WorldTiles : l.WorldFront;
    engine::DisplayObjectPtr obj;
    for (int i = 0; i < layer->numChildren(); ++i)
        if (layer->child(i)->name() == e.name) obj = layer->child(i);
    ASSERT_NE(obj, nullptr);
    EXPECT_FLOAT_EQ(obj->x(), kStartX + e.dx);
    EXPECT_FLOAT_EQ(obj->y(), kStartY + e.dy);
    auto body = engine::Body::of(*obj);
    // The pond is the one row of this kind: it must have no body at all, and the check ends before
    // a type could be read from it.
    if (!e.body) {
        EXPECT_EQ(body, nullptr);
        return;
    }
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), *e.body);
    EXPECT_EQ(body->isSensor(), e.sensor);
}

// Checks every row of both tables, then the list of camp objects, which holds ten entries: the
// arch wall, the fire, the chest, the depth sensor and the pond are scenery and not in it.
TEST_F(CampScriptTest, AfterTheTutorialEveryObjectStandsAtItsOffsetWithItsBodyAndItsType) {
    settings("true");
    GameScene& s = enterCamp();
    for (const Expected& e : kFixed) expectPlaced(s.layers(), e);
    for (const Expected& e : kInhabitants) expectPlaced(s.layers(), e);

    std::vector<std::string> types;
    for (const auto& p : camp(s).props()) {
        types.push_back(std::string(campObjectTypeText(p->Type)));
        auto view = p->view;
        ASSERT_NE(view, nullptr) << campObjectTypeText(p->Type);
        // A handler that touches the body reaches the camp object behind it.
        EXPECT_EQ(engine::Body::of(*view)->owner<CampObject>(), p) << campObjectTypeText(p->Type);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"Map Select", "Shop", "Quest", "Enchanter", "The Dark", "The Stash",
                                               "Vero", "Rerir I", "Arena Sign", "News"}));
    const auto& props = camp(s).props();
    EXPECT_EQ(props[1]->yy, kStartY);
    EXPECT_EQ(props[7]->Group, s.layers().uiGroup);
    // The depth sensor puts the hero behind the decor, as a map's own "Back" sensor does.
    auto depth = named(s.layers().WorldTiles, "depth sensor");
    auto piece = engine::Body::of(*depth)->owner<MapPiece>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Ploc, "Back");
    // The inhabitants stand still facing down; the fire, the enchanter and the pond move.
    auto sprite = [&](const engine::GroupPtr& g, const char* n) {
        return std::dynamic_pointer_cast<engine::Sprite>(named(g, n));
    };
    EXPECT_EQ(sprite(s.layers().WorldTiles, "Shop")->sequence(), "WalkDown");
    EXPECT_FALSE(sprite(s.layers().WorldTiles, "Shop")->isPlaying());
    EXPECT_FALSE(sprite(s.layers().WorldTiles, "Vero")->isPlaying());
    EXPECT_TRUE(sprite(s.layers().WorldTiles, "Enchanter")->isPlaying());
    EXPECT_TRUE(sprite(s.layers().WorldFront, "campfire")->isPlaying());
    EXPECT_TRUE(sprite(s.layers().WorldFront, "pond")->isPlaying());
}

TEST_F(CampScriptTest, ANewSaveHasOnlyTheArchAndTheFireAndNothingToTalkTo) {
    settings("false");
    GameScene& s = enterCamp();
    for (const Expected& e : kFixed) expectPlaced(s.layers(), e);
    for (const Expected& e : kInhabitants) EXPECT_EQ(named(s.layers().WorldTiles, e.name), nullptr) << e.name;
    EXPECT_EQ(named(s.layers().WorldFront, "pond"), nullptr);
    // The one left is Map Select. The count also rules out Arena Sign and News, which belong to
    // the front layer and not to the one searched above.
    ASSERT_EQ(camp(s).props().size(), 1u);
    EXPECT_EQ(camp(s).scene(), CampScene::Tutorial);
}

// A value that is neither "true" nor "false" counts as no finished tutorial for the inhabitants
// and as no known state for the scenes.
TEST_F(CampScriptTest, AnUnknownTutorialValueBuildsTheFixedPropsAndNoScene) {
    settings("maybe");
    GameScene& s = enterCamp();
    EXPECT_EQ(camp(s).props().size(), 1u);
    EXPECT_EQ(camp(s).scene(), CampScene::None);
    EXPECT_EQ(named(s.layers().WorldTiles, "Shop"), nullptr);
}

TEST_F(CampScriptTest, TheSceneChoiceFollowsTheSettingsAndTheCompass) {
    struct Case {
        const char* tutorial;
        const char* introSelf;
        bool compass;
        CampScene scene;
    };
    // "false" gives the tutorial whatever the rest says. With "true", an unseen self intro gives
    // the wake-up, and only after that does the compass decide between the faerie and nothing. The
    // match is exact, so "True" and an empty value choose no scene.
    for (const Case& c : {Case{"false", "false", false, CampScene::Tutorial}, Case{"false", "true", true, CampScene::Tutorial},
                          Case{"true", "false", false, CampScene::WakeUp}, Case{"true", "false", true, CampScene::WakeUp},
                          Case{"true", "true", false, CampScene::FaerieIntro}, Case{"true", "true", true, CampScene::None},
                          Case{"", "true", false, CampScene::None}, Case{"True", "false", false, CampScene::None}})
        EXPECT_EQ(ChooseCampScene(c.tutorial, c.introSelf, c.compass), c.scene) << c.tutorial << " " << c.introSelf;
}

TEST_F(CampScriptTest, TheChosenSceneStartsOneMillisecondAfterTheBuildAndNotAfterTheCampHasGone) {
    std::vector<CampScene> started;
    // Puts a recorder in place of the real start of a scene. It is shared by all camps and refers
    // to a local list, so it must be taken out again before the test ends.
    CampScript::setSceneStarter([&](CampScript&, CampScene sc) { started.push_back(sc); });
    settings("true");
    propertyBag.setProperty("Intro Self", "false");
    enterCamp();
    EXPECT_TRUE(started.empty());
    // Nothing has started at entry itself; two frames, about 33 ms, are well past the one
    // millisecond.
    stepFrames(2);
    EXPECT_EQ(started, std::vector<CampScene>{CampScene::WakeUp});
    // A camp left before its choice falls due starts nothing.
    started.clear();
    GameScene& s = enterCamp();
    // Unloaded before any frame has run, so the choice is still waiting and has to lapse.
    s.state().Level->Unload();
    stepFrames(2);
    EXPECT_TRUE(started.empty());
    CampScript::setSceneStarter(nullptr);
}

TEST_F(CampScriptTest, TheMusicTable) {
    struct Case {
        const char* tutorial;
        const char* introSeen;
        bool theme;
    };
    for (const Case& c : {Case{"true", "true", true}, Case{"false", "true", false}, Case{"true", "false", false},
                          Case{"false", "false", false}}) {
        SCOPED_TRACE(std::string(c.tutorial) + " " + c.introSeen);
        // Silence before each case, so that no channel can pass on a track left over from the case
        // before.
        StopMusic();
        settings(c.tutorial, c.introSeen);
        enterCamp();
        EXPECT_EQ(MusicOn(1), "BGM/fire.wav");
        EXPECT_EQ(MusicOn(2), "BGM/forest.mp3");
        // The fire and the forest play in all four cases; the theme needs both settings to be
        // "true".
        EXPECT_EQ(MusicOn(3), c.theme ? "BGM/camp.mp3" : "");
        EXPECT_EQ(WorldState.WorldMusic, c.theme ? std::optional<std::string>("camp") : std::nullopt);
    }
}

TEST_F(CampScriptTest, TheThemeIsNotRestartedWhileTheCampTagStands) {
    settings("true");
    StopMusic();
    // A track the camp does not use on this channel serves as a marker: had the music been started
    // again, the fire would have replaced it.
    PlayMusic(1, "BGM/cave.mp3");
    WorldState.WorldMusic = "camp";
    StartCampMusic(propertyBag, WorldState);
    // What plays goes on: nothing was stopped nor started.
    EXPECT_EQ(MusicOn(1), "BGM/cave.mp3");
    EXPECT_EQ(MusicOn(2), "");
    EXPECT_EQ(WorldState.WorldMusic, "camp");
}

TEST_F(CampScriptTest, LeavingTheCampClearsTheMusicTag) {
    settings("true");
    enterCamp();
    ASSERT_EQ(WorldState.WorldMusic, "camp");
    // Closing the scenes has to clear the tag; if it stayed, the next entry would take the theme
    // as already playing and start nothing.
    eng().scenes().shutdown();
    EXPECT_FALSE(WorldState.WorldMusic.has_value());
}

}  // namespace
