#pragma once
// The camp services' screens in the real game scene: a small camp room whose
// level script builds the inhabitants, the dialogue box and the camp's events
// running, and helpers that talk to an inhabitant as the Attack button's probe
// does and then play the screens by touches at what they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"
#include "game/camp/CampEvents.h"
#include "game/camp/ServiceScreen.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/GameState.h"
#include "game/levels/CampScript.h"
#include "game/menu/MenuLook.h"
#include "game/core/sound/SoundTables.h"
#include "game/menu/WornBonuses.h"
#include "game/floor/GameBoard.h"
#include "game/anim/MonsterBinding.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace campscreens_test {

class CampScreensTest : public dctest::SceneEntryFixture {
protected:
    static constexpr double kStartX = 600, kStartY = 500;
    // A corner no screen puts anything on: taps there only move the dialogue box on.
    static constexpr float kFreeX = 470, kFreeY = 312;

    // A device clock that stays where it is set: the bounty board's hour is read from it.
    engine::EngineOptions options() override {
        engine::EngineOptions o = SceneEntryFixture::options();
        o.date = kDate;
        return o;
    }
    void SetUp() override {
        SceneEntryFixture::SetUp();
        game::MapFile m = room("map_camp", 3, 3, kStartX, kStartY);
        m.Layer1[0].PlayerStart = true;
        writeMap(m);
        // The camp of a player past the tutorial and the story's first scenes.
        game::propertyBag.setProperty("Intro Seen", "true");
        game::propertyBag.setProperty("Intro Self", "true");
        game::propertyBag.setProperty("Tutorial", "true");
        game::propertyBag.SaveToFile();
        game::PlayerData.CompassUnlocked = true;
        // What the start-up does besides: the sounds, and the monsters' looks.
        game::LoadSoundTables();
        // Sounds end as the frames pass, so channels free themselves.
        recorder->setClock([this] { return eng().nowMs(); });
        game::BindMonsterSprites();
        game::Event.Initiate(eng());
        game::InitiateCampServices(eng());
    }

    game::GameScene& camp() {
        game::GameScene& s = enterCamp();
        stepFrames(2);
        return s;
    }
    // The board the screens are played on: the scene's own, or one laid over the
    // scene (useLooseBoard) whose requests no frame of the scene answers, so a
    // test can read them.
    game::GameBoardPtr board() { return loose_ ? loose_ : current().layers().uiGroup; }
    void useLooseBoard() { loose_ = game::GameBoard::create(stage()); }
    game::CampObjectPtr inhabitant(game::CampObjectType type) {
        auto* script = dynamic_cast<game::CampScript*>(current().state().Level.get());
        if (!script) return nullptr;
        for (const auto& p : script->props())
            if (p->Type == type) return p;
        return nullptr;
    }
    // What the Attack button's probe does when it touches the inhabitant.
    void talkTo(game::CampObjectType type) {
        game::CampObjectPtr o = inhabitant(type);
        ASSERT_NE(o, nullptr);
        o->ObjectGroup = board();
        if (type == game::CampObjectType::RerirI) o->Group = board();
        game::Event.Scanned(o);
        stepFrames(1);
    }

    // Reads `count` lines as a player does: a tap shows the line whole, the next
    // one takes it away.
    void readLines(int count) {
        for (int i = 0; i < 2 * count; ++i) tapAt(kFreeX, kFreeY);
        stepFrames(1);
    }
    // Taps the queued lines away, one a frame, until the queue is empty (lines
    // queued as the last goes are read too).
    void readLines() {
        for (int i = 0; i < 200 && !game::TypeText().Text.empty(); ++i) tapAt(kFreeX, kFreeY);
        ASSERT_TRUE(game::TypeText().Text.empty()) << "the lines would not go";
        stepFrames(1);
    }
    // The piece put on as the menu does: the old one's bonuses off, the new one's on.
    static void wear(game::EquipSlot slot, const game::ItemPtr& piece) {
        game::TakeOffPiece(game::PlayerData, slot);
        game::slotPiece(game::PlayerData, slot) = piece;
        game::AddWornBonuses(game::PlayerData, *piece);
    }
    // A fresh copy of the item database's piece of that name.
    static game::ItemPtr piece(const std::string& name) {
        game::ItemPtr p = game::Compendium.copyItem(name);
        EXPECT_TRUE(p) << name;
        return p;
    }
    std::vector<std::string> queuedTexts() const {
        std::vector<std::string> out;
        for (const auto& l : game::TypeText().Text) out.push_back(l.Text);
        return out;
    }

    // The first object of that name on the board, drawn and not removed.
    static engine::DisplayObjectPtr find(const engine::GroupPtr& g, const std::string& name) {
        if (!g) return nullptr;
        for (const auto& c : g->children()) {
            if (c->removed() || !c->isVisible()) continue;
            if (c->name() == name) return c;
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(c))
                if (auto hit = find(sub, name)) return hit;
        }
        return nullptr;
    }
    engine::DisplayObjectPtr shown(const std::string& name) { return find(board(), name); }
    static engine::Point centre(const engine::DisplayObjectPtr& o) {
        const engine::Bounds b = o->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // A finger put down and lifted on what carries that name.
    void tapOn(const std::string& name, const engine::GroupPtr& in = nullptr) {
        engine::DisplayObjectPtr o = in ? find(in, name) : shown(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        engine::Point p = centre(o);
        if (p.x < 0 || p.x > 480) {
            // A card beyond the strip's edge: the player drags it into view first.
            for (auto g = o->parent(); g; g = g->parent())
                if (auto strip = std::dynamic_pointer_cast<engine::ScrollView>(g)) {
                    strip->scrollToX(strip->contentPosition().x + 240 - p.x);
                    break;
                }
            p = centre(o);
        }
        tapAt(p.x, p.y);
    }
    // Every text drawn on the board, in drawing order.
    std::vector<std::string> texts() { return textsIn(board()); }
    static std::vector<std::string> textsIn(const engine::GroupPtr& g) {
        std::vector<std::string> out;
        collectTexts(g, out);
        return out;
    }
    static void collectTexts(const engine::GroupPtr& g, std::vector<std::string>& out) {
        if (!g) return;
        for (const auto& c : g->children()) {
            if (c->removed() || !c->isVisible()) continue;
            if (auto t = std::dynamic_pointer_cast<engine::Text>(c)) out.push_back(t->text());
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(c)) collectTexts(sub, out);
        }
    }
    bool showsText(const std::string& text) {
        for (const auto& t : texts())
            if (t == text) return true;
        return false;
    }
    std::shared_ptr<engine::Text> textObject(const std::string& text) { return textIn(board(), text); }
    // A label shown with its value as a text of its own, green: a figure that grows.
    bool showsGrowth(const std::string& label, const std::string& value) {
        auto l = textObject(label), v = textObject(value);
        return l && v && l->color() == game::ColourOf(game::PanelColour::White) &&
               v->color() == game::ColourOf(game::PanelColour::Green);
    }
    static std::shared_ptr<engine::Text> textIn(const engine::GroupPtr& g, const std::string& text) {
        if (!g) return nullptr;
        for (const auto& c : g->children()) {
            if (c->removed()) continue;
            if (auto t = std::dynamic_pointer_cast<engine::Text>(c); t && t->text() == text) return t;
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(c))
                if (auto hit = textIn(sub, text)) return hit;
        }
        return nullptr;
    }
    int playsOf(const std::string& path) const {
        int n = 0;
        for (const auto& p : recorder->plays())
            if (p.path.find(path) != std::string::npos) ++n;
        return n;
    }
    nlohmann::json savedPlayer() const { return docJson("PlayerData.json"); }

private:
    game::GameBoardPtr loose_;
};

}  // namespace campscreens_test
