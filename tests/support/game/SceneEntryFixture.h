#pragma once
// The real game scene entered on maps a test writes: a headless engine whose resource folder
// holds the build's art, sound, fonts and tables (linked) and the test's own maps; the
// catalogue built, the databases loaded, the scenes "game" and "intro" registered.
//
//   class MyTest : public dctest::SceneEntryFixture {};
//   TEST_F(MyTest, Something) {
//       MapFile m = newMap("map_a1_1");
//       m.Layer1.push_back(paintedTile(1, 240, 160, MapLayer::Layer1, 1, "tile_1"));
//       writeMap(m);
//       GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");   // counts floor 1
//   }
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "game/anim/LoadAnim.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/dialogue/TypeText.h"
#include "game/floor/MapPiece.h"
#include "game/levels/CampScript.h"
#include "game/levels/LevelScripts.h"
#include "game/scene/GameScene.h"
#include "game/map/MapFile.h"
#include "game/map/MapPainting.h"
#include "game/startup/GameScenes.h"
#include "tests/support/game/GameFixture.h"

namespace dctest {

// What a text object of the HUD shows; "<none>" for anything else.
inline std::string textOf(const engine::DisplayObjectPtr& o) {
    auto t = std::dynamic_pointer_cast<engine::Text>(o);
    return t ? t->text() : "<none>";
}

class SceneEntryFixture : public dctest::GameFixture {
protected:
    bool ownResources() const override { return true; }

    void SetUp() override {
        GameFixture::SetUp();
        game::LoadAnim.reset();
        game::LevelScripts().reset();
        namespace fs = std::filesystem;
        const fs::path built = DC_DEFAULT_RESOURCE_DIR;
        for (const char* dir : {"GFX", "SFX", "BGM", "fonts", "content"})
            fs::create_directory_symlink(built / dir, resDir() / dir);
        recorder = &engine::Audio::get().useRecorder();
        engine::Fonts::registerFont("minecraft", "fonts/DotGothic16-Regular.ttf");
        game::propertyBag.init();
        for (const auto& [k, v] : game::FirstRunSettings()) game::propertyBag.setProperty(k, v);
        // The fixes a new install runs on its first entry are done.
        for (const char* k : {"Quest Bug Fix", "Quest Level Fix", "New Raredav Inventory"})
            game::propertyBag.setProperty(k, "true");
        game::propertyBag.setProperty("Tutorial", "true");
        game::propertyBag.setProperty("First Run Of The Day", "false");
        game::LoadAnim.Open();
        ASSERT_TRUE(game::Compendium.load(eng().files().resourcePath("content")));
        game::PlayerData = game::FirstRunPlayerData();
        game::TypeText().Initiate(eng());
        game::RegisterGameScenes(eng().scenes());
        // The camp's story scenes hide the HUD and take the hero: only the tests
        // of those scenes play them (CampScript::setSceneStarter(nullptr)).
        game::CampScript::setSceneStarter([](game::CampScript&, game::CampScene) {});
    }
    void TearDown() override {
        eng().scenes().shutdown();
        game::ResetGameState();
        game::LoadAnim.reset();
        game::LevelScripts().reset();
        engine::Audio::get().useSilent();
        GameFixture::TearDown();
    }

    void writeMap(const game::MapFile& m) { writeMapJson(m.Name, game::toJson(m)); }
    void writeMapJson(const std::string& name, const nlohmann::json& j) {
        ASSERT_TRUE(game::saveMap(j, name + ".json")) << name;
    }
    static nlohmann::json mapJson(const game::MapFile& m) { return game::toJson(m); }

    // Enters the scene on the world as set, and runs until the floor is built.
    game::GameScene& enter() {
        eng().scenes().gotoScene("game");
        stepFrames(2);  // the scene is made, then Initialize runs 1 ms later
        auto* s = dynamic_cast<game::GameScene*>(eng().scenes().current());
        EXPECT_TRUE(s && s->initialized());
        return *s;
    }
    // The world set to a map (loaded from the test's resources) and a world kind.
    void setMap(const std::string& name) {
        game::WorldState.WorldMapName = name + ".json";
        game::WorldState.WorldMap = game::loadMap(name + ".json").value_or(nlohmann::json());
    }
    game::GameScene& enterCamp(const std::string& name = "map_camp") {
        game::WorldState.setCampKinds();
        setMap(name);
        return enter();
    }
    game::GameScene& enterTower(game::TowerId t, int floorBefore, const std::string& name) {
        game::WorldState.setCampKinds();
        game::WorldState.WorldisTower = true;
        game::WorldState.WorldTower = t;
        game::WorldState.TowerFloor = floorBefore;
        setMap(name);
        return enter();
    }
    game::GameScene& current() { return *dynamic_cast<game::GameScene*>(eng().scenes().current()); }

    // Runs frames until the condition holds (true) or `limit` frames have run (false).
    bool runUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            stepFrames(1);
        }
        return done();
    }
    // Reads the dialogue box to its end as a player does, a tap that types each line
    // out and one that takes it away; answers how many lines were shown.
    int tapAwayLines() {
        int lines = 0;
        for (int i = 0; i < 100 && !game::TypeText().Text.empty(); ++i) {
            if (!game::TypeText().boxShown()) {
                stepFrames(1);
                continue;
            }
            ++lines;
            tapAt(240, 160);
            tapAt(240, 160);
        }
        return lines;
    }

    // A small closed room: w x h floor tiles on the lattice from (x0, y0), walled
    // by "GFX/front.png" markers all round, its start at the top-left floor tile.
    static game::MapFile room(const std::string& name, int w, int h, double x0 = 100, double y0 = 100) {
        game::MapFile m = game::newMap(name);
        int n = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                m.Layer1.push_back(game::paintedTile(1, x0 + 31 * i, y0 + 31 * j, game::MapLayer::Layer1, 1,
                                                     "tile_" + std::to_string(++n)));
        for (int i = -1; i <= w; ++i)
            for (int j : {-1, h}) {
                m.PhysicsLayer.push_back(game::paintedMarker(game::MarkerKind::Front, x0 + 31 * i, y0 + 31 * j,
                                                             "marker_" + std::to_string(++n)));
            }
        for (int j = 0; j < h; ++j)
            for (int i : {-1, w})
                m.PhysicsLayer.push_back(game::paintedMarker(game::MarkerKind::Front, x0 + 31 * i, y0 + 31 * j,
                                                             "marker_" + std::to_string(++n)));
        return m;
    }

    // `view` gets a static body owned by `owner` (which the caller keeps alive), and
    // the hero's contact with it begins, as the physics world would report it.
    static void heroTouches(game::GameScene& s, const engine::DisplayObjectPtr& view,
                            const std::shared_ptr<engine::BodyOwner>& owner) {
        engine::BodyDef def;
        def.type = engine::BodyType::Static;
        def.owner = owner;
        engine::CollisionEvent e;
        e.phase = engine::CollisionPhase::Began;
        e.self = s.hero().Object->sprite;
        e.selfBody = s.hero().Object->body();
        e.other = view;
        e.otherBody = s.physics().addBody(view, def);
        s.HeroCollision(e);
    }

    // Stairs to `mapName` where the hero stands, taken: their piece (kept for the
    // test's length) and the contact beginning.
    void heroTakesStairs(game::GameScene& s, const std::string& mapName) {
        auto piece = std::make_shared<game::MapPiece>();
        piece->kind = game::PieceKind::Stairs;
        piece->Type = "Map Change";
        piece->MapName = mapName;
        stairsKept_.push_back(piece);
        heroTouches(s, engine::Rect::create(s.layers().WorldTiles, 0, 0, 10, 10), piece);
    }

    // How often a sound has played since the recording began.
    int plays(const engine::SoundPtr& sound) const {
        if (!sound) return 0;
        const auto& all = recorder->plays();
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](const engine::PlayRecord& p) { return p.path == sound->path(); }));
    }

    engine::RecordingBackend* recorder = nullptr;

private:
    std::vector<std::shared_ptr<game::MapPiece>> stairsKept_;
};

}  // namespace dctest
