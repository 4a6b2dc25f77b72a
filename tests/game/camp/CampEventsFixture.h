#pragma once
// A headless engine with the game's state reset, the system sounds on the
// recorder, the dialogue box stepping, and a flag board that carries the camp's
// fields, as the game scene's will.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "engine/sprite/Sprite.h"
#include "game/floor/CampEventFlags.h"
#include "game/camp/CampEvents.h"
#include "game/floor/CampObject.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/game/Walkers.h"

namespace dc_test {

// A group the dialogue box can draw in that carries `Fields` too, as the game
// scene's flag board carries the camp's fields and the fishing tutorial's
// interface group its step.
template <class Fields>
class BoardWith : public game::FlagBoard, public Fields {
public:
    static std::shared_ptr<BoardWith> create(const engine::GroupPtr& parent) {
        auto g = std::shared_ptr<BoardWith>(new BoardWith());
        parent->insert(g);
        return g;
    }
};
using CampBoard = BoardWith<game::CampEventFlags>;
using TutorialGroup = BoardWith<game::FishTutorialStep>;

class CampEventsTest : public dctest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
        game::ResetGameState();
        recorder = &engine::Audio::get().useRecorder();
        game::LoadSoundTables();
        game::TypeText().Initiate(eng());
        game::Event.Initiate(eng());
        board = CampBoard::create(stage());
    }
    void TearDown() override {
        game::ResetGameState();
        EngineFixture::TearDown();
    }

    // An inhabitant drawn as a sprite with the four walks, standing in `group`.
    game::CampObjectPtr inhabitant(game::CampObjectType type, const engine::GroupPtr& group) {
        auto sprite = dctest::walkingSprite(group, "GFX/Npcs/skin_tiny.png", 1);
        sprite->setPosition(200, 200);
        return std::make_shared<game::CampObject>(type, sprite);
    }
    // Vero, touched by the probe.
    game::CampObjectPtr vero() {
        auto v = inhabitant(game::CampObjectType::Vero, stage());
        v->ObjectGroup = board;
        return v;
    }

    // Taps each queued line away through the box (shown whole, then removed), one
    // frame per tap, until the queue is empty.
    void readLines() {
        for (int i = 0; i < 100 && !game::TypeText().Text.empty(); ++i) tapAt(game::W, game::H);
        ASSERT_TRUE(game::TypeText().Text.empty()) << "the lines would not go";
    }
    std::vector<std::string> queuedSpeakers() const {
        std::vector<std::string> out;
        for (const auto& l : game::TypeText().Text) out.push_back(l.Name);
        return out;
    }
    std::vector<std::string> queuedTexts() const {
        std::vector<std::string> out;
        for (const auto& l : game::TypeText().Text) out.push_back(l.Text);
        return out;
    }
    int playsOf(const std::string& path) const {
        int n = 0;
        for (const auto& p : recorder->plays())
            if (p.path.find(path) != std::string::npos) ++n;
        return n;
    }
    static bool holdsText(const engine::GroupPtr& g, const std::string& text) {
        for (const auto& c : g->children()) {
            if (auto t = std::dynamic_pointer_cast<engine::Text>(c); t && t->text() == text) return true;
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(c); sub && holdsText(sub, text)) return true;
        }
        return false;
    }
    static int logCount(const std::string& needle) {
        int n = 0;
        for (const auto& l : engine::Log::lines())
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }

    engine::RecordingBackend* recorder = nullptr;
    std::shared_ptr<CampBoard> board;
};

}  // namespace dc_test
