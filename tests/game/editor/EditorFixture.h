#pragma once
// The map editor on a headless engine: the build's art, sounds and tables, the
// game's scenes registered (the editor's among them), the first-run settings and
// player record, sounds recorded. Editor maps go in the test's documents folder.
//
//   class MyTest : public dctest::EditorTest {};
//   TEST_F(MyTest, Something) {
//       game::EditorScene& ed = openMap(blankMap("map_t", 4, 3));
//       tap(ed.screenOf(*ed.cellAt(1, 1)));
//       EXPECT_EQ(ed.state().MapLoaded.Layer1.size(), 1u);
//   }
#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/editor/EditorLayout.h"
#include "game/editor/EditorMapFiles.h"
#include "game/editor/EditorScene.h"
#include "game/editor/PlayTestScene.h"
#include "game/map/MapPainting.h"
#include "game/startup/GameScenes.h"
#include "tests/support/game/GameFixture.h"

namespace dctest {

class EditorTest : public GameFixture {
protected:
    // The build's resources: art, sounds, tables and the generated maps.
    bool ownResources() const override { return false; }

    void SetUp() override {
        GameFixture::SetUp();
        recorder = &engine::Audio::get().useRecorder();
        recorder->setClock([this] { return eng().nowMs(); });
        game::LoadSoundTables(eng().files().resourceDir());
        game::propertyBag.init();
        for (const auto& [k, v] : game::FirstRunSettings()) game::propertyBag.setProperty(k, v);
        game::propertyBag.SaveToFile();
        game::LoadAnim.Open();
        ASSERT_TRUE(game::Compendium.load(eng().files().resourcePath("content")));
        game::PlayerData = game::FirstRunPlayerData();
        game::RegisterGameScenes(eng().scenes());
    }
    void TearDown() override {
        eng().scenes().shutdown();
        game::ResetGameState();
        game::LoadAnim.reset();
        engine::Audio::get().useSilent();
        GameFixture::TearDown();
    }

    static game::MapFile blankMap(const std::string& name, int w, int h) {
        game::MapFile m = game::newMap(name);
        m.Settings.Width = w;
        m.Settings.Height = h;
        return m;
    }
    void writeEditorMap(const game::MapFile& m) { ASSERT_TRUE(game::saveTable(game::toJson(m), m.Name + ".json")); }
    game::MapFile editorMap(const std::string& name) {
        auto m = game::LoadEditorMap(name + ".json");
        EXPECT_TRUE(m) << name;
        return m.value_or(game::MapFile{});
    }
    void setCurrentMap(const std::string& name) {
        game::propertyBag.setProperty("Current Map", name);
        game::propertyBag.SaveToFile();
    }

    // Enters the editor and lets its start-up fades finish.
    game::EditorScene& enter(int frames = 30) {
        eng().scenes().gotoScene("editor");
        stepFrames(frames);
        return current();
    }
    game::EditorScene& current() {
        auto* ed = dynamic_cast<game::EditorScene*>(eng().scenes().current());
        EXPECT_TRUE(ed) << "the editor is not the current scene: " << eng().scenes().currentName();
        return *ed;
    }
    // Saves the map, names it as the one to reopen, and enters the editor on it.
    game::EditorScene& openMap(const game::MapFile& m) {
        writeEditorMap(m);
        setCurrentMap(m.Name);
        return enter();
    }

    // Touches at a screen point; each helper runs the frames that deliver it.
    void press(engine::Point p, int id = 0) {
        touch(engine::TouchPhase::Began, p.x, p.y, id);
        stepFrames(1);
    }
    void moveTo(engine::Point p, int id = 0) {
        touch(engine::TouchPhase::Moved, p.x, p.y, id);
        stepFrames(1);
    }
    void release(engine::Point p, int id = 0) {
        touch(engine::TouchPhase::Ended, p.x, p.y, id);
        stepFrames(1);
    }
    // A press and release in one frame (a tap), then `after` frames.
    void tap(engine::Point p, int after = 1) {
        tapAt(p.x, p.y);
        stepFrames(after);
    }
    // Presses a text of the editor's interface (a tool bar control, a list entry).
    void tapText(game::EditorScene& ed, const std::string& text, int after = 1) {
        auto t = ed.findText(text);
        ASSERT_TRUE(t) << "no text \"" << text << "\" on screen";
        const engine::Bounds b = t->contentBounds();
        tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}, after);
    }
    // A drag through the points, one move per frame, then a release at the last.
    void stroke(std::initializer_list<engine::Point> points) {
        auto it = points.begin();
        press(*it);
        for (++it; it != points.end(); ++it) moveTo(*it);
        release(*(points.end() - 1));
    }

    int playsOf(const std::string& file) const {
        const auto& ps = recorder->plays();
        return static_cast<int>(std::count_if(ps.begin(), ps.end(), [&](const engine::PlayRecord& p) {
            return p.path.size() >= file.size() && p.path.compare(p.path.size() - file.size(), file.size(), file) == 0;
        }));
    }
    int errorSounds() const { return playsOf("SFX/error.wav"); }

    engine::RecordingBackend* recorder = nullptr;
};

}  // namespace dctest
