// The editor on the real executable, driven by touches only: a new map named on
// the keyboard, sized, painted on three layers, given markers of every kind, a
// door to another map, one-time loot and a start; saved, closed, opened again
// and found the same; then played in "area51", through the door and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/SaveFiles.h"
#include "game/editor/EditorLayout.h"
#include "game/map/MapFile.h"
#include "game/map/MapLattice.h"
#include "game/map/MapPainting.h"
#include "tests/support/GameRun.h"
#include "tests/support/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;
namespace L = game::editor_layout;
using engine::Point;

// A touch script, written as the frames go by.
class Script {
public:
    long long frame = 10;
    void at(const char* phase, Point p, int id = 0) {
        out_ << frame << ' ' << phase << ' ' << id << ' ' << p.x << ' ' << p.y << '\n';
    }
    // A press and a release a frame later, then `wait` frames.
    void tap(Point p, int wait = 8) {
        at("began", p);
        ++frame;
        at("ended", p);
        frame += wait;
    }
    // A finger put down and moved through the points, one a frame.
    void stroke(const std::vector<Point>& points, int wait = 8) {
        at("began", points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            ++frame;
            at("moved", points[i]);
        }
        ++frame;
        at("ended", points.back());
        frame += wait;
    }
    void hold(Point p, int frames, int wait = 8) {
        at("began", p);
        frame += frames;
        at("ended", p);
        frame += wait;
    }
    void wait(int n) { frame += n; }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// Where the editor shows the cell (c, r) of a map of w x h, as it first opens it:
// the centre cell at the screen's centre, at 50%.
Point cellOnScreen(int w, int h, int c, int r) {
    const game::MapLattice g{w, h};
    const game::LatticeCell centre = g.centre();
    return {static_cast<float>(240 + (g.cellX(c) - g.cellX(centre.column)) * 0.5),
            static_cast<float>(160 + (g.cellY(r) - g.cellY(centre.row)) * 0.5)};
}

Point fileEntry(int i) { return L::listEntry(L::kFileMenuX, L::kListTop, i); }
Point layerEntry(int i) { return L::listEntry(L::kLayerListX, L::kListTop, i); }
Point tileMenuEntry(int i) { return L::listEntry(240, 160 - L::kRowHeight * 7 / 2, i); }
// The marker pop-up: wider once the marker has an event, its entries on the left.
Point popupEntry(int i, bool wide = false) {
    const float left = L::kPopup.x - (wide ? L::kPopupWideW : L::kPopupW) / 2;
    return L::listEntry(left + L::kPopupW / 2, L::kPopup.y - L::kRowHeight * 7 / 2, i);
}
// An entry of a sub-list or of the map list (one column unless said).
Point subListEntry(int i, int perRow = 1) {
    const float colW = L::kSubListW / static_cast<float>(perRow);
    return {L::kSubList.x - L::kSubListW / 2 + colW * (static_cast<float>(i % perRow) + 0.5f),
            L::kSubList.y - L::kSubListH / 2 + L::kSubRow * (static_cast<float>(i / perRow) + 0.5f) + 6};
}
// Frame n of the palette, shown 20 points down (the first-run memory).
Point paletteFrame(int n) {
    return {L::kPaletteLeft + L::kPaletteInset + ((n - 1) % L::kFramesPerRow) * L::kFramePitch,
            L::kPaletteTop + L::kPaletteInset + ((n - 1) / L::kFramesPerRow) * L::kFramePitch - 20};
}
constexpr Point kFileButton{L::kFile.x, L::kFile.y};
constexpr Point kTypeLabel{L::kPhysicsType.x + 20, L::kPhysicsType.y};
constexpr Point kRightArrow{120, 220};  // the fixed d-pad of a first-run install
constexpr Point kEditorButton{30, 14};

class EditorRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-editor-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir_ = t;
        fs::create_directories(docs());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path docs() const { return dir_ / "docs"; }
    std::string p(const std::string& name) const { return (dir_ / name).string(); }
    nlohmann::json json(const fs::path& file) const {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }
    int run(const Script& s, long long frames, const std::string& extra, const std::string& name) {
        std::ofstream(dir_ / (name + ".txt")) << s.text();
        last_ = dctest::runGame("--headless --frames " + std::to_string(frames) + " --documents '" + docs().string() +
                                "' --scene editor --input '" + p(name + ".txt") + "' " + extra);
        return last_.status;
    }
    static bool has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }
    dctest::GameRun last_;
    fs::path dir_;
};

TEST_F(EditorRun, AMapMadeByTouchIsSavedReopenedAndPlayedThroughADoor) {
    // The map the door leads to is one the editor already keeps.
    game::MapFile yard = game::newMap("map_yard");
    yard.Settings.Width = 3;
    yard.Settings.Height = 4;
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            yard.Layer1.push_back(game::paintedTile(9, 237 + 31 * (c - 1), 156 + 31 * (r - 1), game::MapLayer::Layer1, 1,
                                                    "tile_" + std::to_string(c * 10 + r)));
    std::ofstream(docs() / "map_yard.json") << game::toJson(yard).dump();

    // --- Run 1: make the map.
    Script s;
    s.wait(20);  // the File button fades in
    s.tap(kFileButton);
    s.tap(fileEntry(0), 25);  // "New Map"
    for (char c : std::string("cave")) s.tap(L::nameKey(c), 3);
    s.tap(L::kNameSave, 25);
    // Width 8, height 6.
    s.tap({L::kSettingX[0], L::kSettingY[0]}, 25);
    s.tap(L::digitKey('8'), 3);
    s.tap(L::kSideSave, 25);
    s.tap({L::kSettingX[1], L::kSettingY[0]}, 25);
    s.tap(L::digitKey('6'), 3);
    s.tap(L::kSideSave, 25);
    s.tap(L::kBack, 30);
    const int W = 8, H = 6;
    auto cell = [&](int c, int r) { return cellOnScreen(W, H, c, r); };
    // Layer 1: three rows of floor, each one stroke.
    for (int r = 2; r <= 4; ++r) {
        std::vector<Point> row;
        for (int c = 1; c <= W; ++c) row.push_back(cell(c, r));
        s.stroke(row, 15);
    }
    // A decor frame from the palette.
    s.tap(L::kBrush, 10);
    s.tap({L::kPaletteLeft + L::kPaletteInset + 20, L::kPaletteTop + L::kPaletteInset - 0}, 20);  // "Tess Sheet 1"
    const long long paletteShot = s.frame;
    s.wait(5);
    s.tap(paletteFrame(20), 25);
    // Layer 2 and Layer 3, each a tap on a floor tile.
    s.tap(L::barControl(L::kLayerX), 6);
    s.tap(layerEntry(1), 25);
    s.tap(cell(2, 2), 15);
    s.tap(L::barControl(L::kLayerX), 6);
    s.tap(layerEntry(2), 25);
    s.tap(cell(8, 4), 15);
    // The start: a Layer 1 tile's menu.
    s.tap(L::barControl(L::kLayerX), 6);
    s.tap(layerEntry(0), 25);
    s.tap(cell(3, 3), 10);
    s.tap(tileMenuEntry(4), 25);  // "Player Start"
    // The physics layer: one marker of every kind along the top row.
    s.tap(L::barControl(L::kLayerX), 6);
    s.tap(layerEntry(3), 25);
    for (int c = 1; c <= 7; ++c) {
        s.tap(cell(c, 1), 4);
        s.tap(kTypeLabel, 4);  // the next kind
    }
    // The door: a wall three cells right of the start, leading to the yard.
    s.tap(cell(6, 3), 15);
    s.tap(cell(6, 3), 10);
    s.tap(popupEntry(3), 25);  // "Map Change"
    s.tap(subListEntry(1), 25);  // "map_yard" after "map_cave"
    // One-time loot in the chest.
    s.tap(cell(3, 1), 10);
    s.tap(popupEntry(1, true), 20);  // "Loot"
    s.tap(subListEntry(2), 20); // "One Time Loot"
    s.tap(subListEntry(0, 3), 25);
    const long long physicsShot = s.frame;
    s.wait(2);
    // Saved, closed.
    s.tap(kFileButton);
    s.tap(fileEntry(2), 40);  // "Save Map"
    s.tap(kFileButton);
    s.tap(fileEntry(3), 20);  // "Close Map"
    ASSERT_EQ(run(s, s.frame + 5,
                  "--screenshot " + std::to_string(paletteShot) + ":'" + p("palette.png") + "' --screenshot " +
                      std::to_string(physicsShot) + ":'" + p("physics.png") + "'",
                  "make"),
              0)
        << last_.output;

    const nlohmann::json made = json(docs() / "map_cave.json");
    ASSERT_TRUE(made.is_object()) << last_.output;
    game::RepairNotes notes;
    const game::MapFile map = game::mapFromJson(made, notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(map.Name, "map_cave");
    EXPECT_EQ(map.Settings.Width, 8);
    EXPECT_EQ(map.Settings.Height, 6);
    EXPECT_EQ(map.Layer1.size(), 24u);
    ASSERT_EQ(map.Layer2.size(), 1u);
    ASSERT_EQ(map.Layer3.size(), 1u);
    EXPECT_EQ(map.Layer2[0].Tile, 20);
    EXPECT_EQ(map.Layer3[0].Tile, 20);
    int starts = 0;
    for (const auto* l : {&map.Layer1, &map.Layer2, &map.Layer3})
        for (const auto& t : *l) starts += t.isPlayerStart();
    EXPECT_EQ(starts, 1);
    std::set<std::string> kinds;
    const game::PhysicsRecord* door = nullptr;
    const game::PhysicsRecord* chest = nullptr;
    for (const auto& m : map.PhysicsLayer) {
        kinds.insert(m.Tile.text());
        if (m.Event == game::MarkerEvent::MapChange) door = &m;
        if (m.hasLoot(game::LootKind::OneTime)) chest = &m;
    }
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_EQ(map.PhysicsLayer.size(), 8u);
    ASSERT_TRUE(door);
    EXPECT_EQ(door->target(), "map_yard");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->Tile.text(), "GFX/chest.png");
    EXPECT_FALSE(chest->LootItem.value_or("").empty());
    EXPECT_EQ(chest->Looted, false);
    std::set<std::string> names;
    for (const auto* l : {&map.Layer1, &map.Layer2, &map.Layer3})
        for (const auto& t : *l) names.insert(t.Name);
    for (const auto& m : map.PhysicsLayer) names.insert(m.Name);
    EXPECT_EQ(names.size(), 24u + 2u + 8u) << "every record has a name of its own";
    fs::copy_file(docs() / "map_cave.json", dir_ / "map_cave.saved.json");

    // --- Run 2: open it again, save it unchanged, play it.
    Script t;
    t.wait(185);  // no map open: the start-up line, then the File button
    t.tap(kFileButton);
    t.tap(fileEntry(1), 40);     // "Open Map"
    t.tap(subListEntry(0), 40);  // "map_cave"
    // A closer look: 100%.
    t.tap(L::barControl(L::kZoomX), 6);
    t.tap(L::listEntry(L::kZoomListX, L::kListTop, 1), 25);
    const long long paintedShot = t.frame;
    t.wait(3);
    t.tap(kFileButton);
    t.tap(fileEntry(2), 40);  // "Save Map"
    t.tap(L::kTest, 20);
    const long long arenaShot = t.frame + 20;
    t.hold(kRightArrow, 100, 20);
    const long long yardDump = t.frame;
    t.tap(kEditorButton, 30);
    const long long editorDump = t.frame;
    ASSERT_EQ(run(t, t.frame + 2,
                  "--screenshot " + std::to_string(paintedShot) + ":'" + p("painted.png") + "' --screenshot " +
                      std::to_string(arenaShot) + ":'" + p("arena.png") + "' --dump " +
                      std::to_string(yardDump) + ":'" + p("yard.json") + "' --dump " + std::to_string(editorDump) +
                      ":'" + p("editor.json") + "'",
                  "play"),
              0)
        << last_.output;
    const std::string out = last_.output;
    EXPECT_TRUE(dctest::formDiffs(json(dir_ / "map_cave.saved.json"), json(docs() / "map_cave.json")).empty())
        << "reopened and saved, the map is what was made";
    EXPECT_TRUE(has(out, "area51: playing map_cave")) << out;
    EXPECT_TRUE(has(out, "area51: door to map_yard")) << out;
    EXPECT_TRUE(has(out, "area51: playing map_yard")) << out;
    EXPECT_EQ(json(dir_ / "yard.json")["scene"], "area51");
    const nlohmann::json back = json(dir_ / "editor.json");
    EXPECT_EQ(back["scene"], "editor");
    const std::string texts = back["texts"].dump();
    EXPECT_TRUE(has(texts, "Layer:  Layer 1")) << "the editor has a map open again: " << texts;
    std::ifstream defaults(docs() / "defaults");
    std::stringstream d;
    d << defaults.rdbuf();
    EXPECT_TRUE(has(d.str(), "Current Map=map_yard")) << "the door's map is the one reopened";
    // Screenshots for a look by eye, where a developer asks for them.
    if (const char* keep = std::getenv("DC_EDITOR_SHOTS"))
        for (const char* shot : {"palette.png", "painted.png", "physics.png", "arena.png"})
            fs::copy_file(dir_ / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
}

TEST_F(EditorRun, SceneOptionNamesTheFirstSceneAndAnUnknownOneIsRefused) {
    auto r = dctest::runGame("--headless --frames 5 --documents '" + docs().string() + "' --scene nowhere");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.output, "--scene nowhere: there is no scene of that name")) << r.output;
    EXPECT_FALSE(fs::exists(docs() / "PlayerData.json")) << "a bad option touches nothing";
    r = dctest::runGame("--headless --frames 40 --documents '" + docs().string() + "' --scene editor --dump 30:'" +
                        p("d.json") + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(json(dir_ / "d.json")["scene"], "editor");
    EXPECT_TRUE(fs::exists(docs() / "PlayerData.json")) << "the start-up ran as ever";
    r = dctest::runGame("--headless --frames 5 --documents '" + docs().string() + "' --scene");
    EXPECT_EQ(r.status, 2);
}

}  // namespace
