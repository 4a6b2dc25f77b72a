#pragma once
// The menu's screens on the game scene's frame: the flag board is the scene's
// own kind (GameBoard), the catalogue is built, the databases and the font are
// loaded, and sounds are recorded. Helpers find texts and press what the player
// would press.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/display/Text.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"
#include "game/floor/GameBoard.h"
#include "tests/support/game/GameSceneFixture.h"

namespace dctest {

class MenuScreenTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        recorder = &engine::Audio::get().useRecorder();
        game::LoadSoundTables();
        engine::Fonts::registerFont("minecraft", "fonts/DotGothic16-Regular.ttf");
        game::LoadAnim.Open();
        ASSERT_TRUE(game::Compendium.load(contentDir()));
        ui->removeSelf();
        board = game::GameBoard::create(stage());
        ui = board;
        game::propertyBag.init();
        game::TypeText().Initiate(eng());
    }
    void TearDown() override {
        game::LoadAnim.reset();
        engine::Audio::get().useSilent();
        GameSceneFixture::TearDown();
    }

    // A fresh record of the database entry, and one with a stack's count.
    static game::ItemPtr item(const std::string& name) {
        game::ItemPtr it = game::Compendium.copyItem(name);
        EXPECT_TRUE(it) << name;
        return it ? it : std::make_shared<game::ItemRecord>();
    }
    static game::ItemPtr stack(const std::string& name, double amount) {
        game::ItemPtr it = item(name);
        it->setAmount(amount);
        return it;
    }

    // Every text under `g` that is shown, in tree order.
    static void texts(const engine::DisplayObjectPtr& o, std::vector<std::shared_ptr<engine::Text>>& out) {
        if (!o || o->removed() || !o->isVisible()) return;
        if (auto t = std::dynamic_pointer_cast<engine::Text>(o)) out.push_back(t);
        if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
            for (const auto& c : g->children()) texts(c, out);
    }
    static std::vector<std::string> textsOf(const engine::DisplayObjectPtr& o) {
        std::vector<std::shared_ptr<engine::Text>> all;
        texts(o, all);
        std::vector<std::string> out;
        for (const auto& t : all) out.push_back(t->text());
        return out;
    }
    static bool shows(const engine::DisplayObjectPtr& o, const std::string& text) {
        for (const std::string& s : textsOf(o))
            if (s == text) return true;
        return false;
    }
    // The first shown text of that content or (for a coloured value) name.
    static std::shared_ptr<engine::Text> findText(const engine::DisplayObjectPtr& o, const std::string& textOrName) {
        std::vector<std::shared_ptr<engine::Text>> all;
        texts(o, all);
        for (const auto& t : all)
            if (t->name() == textOrName) return t;
        for (const auto& t : all)
            if (t->text() == textOrName) return t;
        return nullptr;
    }
    // The first shown object of that name under `o`.
    static engine::DisplayObjectPtr findNamed(const engine::DisplayObjectPtr& o, const std::string& name) {
        if (!o || o->removed() || !o->isVisible()) return nullptr;
        if (o->name() == name) return o;
        if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
            for (const auto& c : g->children())
                if (auto f = findNamed(c, name)) return f;
        return nullptr;
    }
    void pressNamed(const std::string& name, int frames = 1) {
        auto o = findNamed(stage(), name);
        ASSERT_TRUE(o) << "nothing named " << name;
        const engine::Point p = centreOf(o);
        tapAt(p.x, p.y);
        if (frames > 1) stepFrames(frames - 1);
    }
    // Where a shown text stands on screen (its centre).
    static engine::Point centreOf(const engine::DisplayObjectPtr& o) {
        const engine::Bounds b = o->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // The player's finger on a text (a row's label, a button's): touch began, then
    // the rest of the press; frames run so delayed calls come due.
    void pressText(const std::string& text, int frames = 1, engine::DisplayObjectPtr within = nullptr) {
        auto t = findText(within ? within : engine::DisplayObjectPtr(stage()), text);
        ASSERT_TRUE(t) << "no text " << text;
        const engine::Point p = centreOf(t);
        tapAt(p.x, p.y);
        if (frames > 1) stepFrames(frames - 1);
    }
    // Taps the dialogue box's lines away, as the player does before going on.
    void dismissDialogue() {
        for (int i = 0; i < 20 && (game::TypeText().boxShown() || !game::TypeText().Text.empty()); ++i) tapAt(240, 20);
    }
    // Every sound played since the last call, by file name ("sys_beep.wav").
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> out;
        const auto& plays = recorder->plays();
        for (std::size_t i = soundsSeen_; i < plays.size(); ++i)
            out.push_back(std::filesystem::path(plays[i].path).filename().string());
        soundsSeen_ = plays.size();
        return out;
    }

    engine::RecordingBackend* recorder = nullptr;
    std::shared_ptr<game::GameBoard> board;

private:
    std::size_t soundsSeen_ = 0;
};

}  // namespace dctest
