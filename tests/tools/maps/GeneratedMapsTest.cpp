// The maps the build writes into the resources, loaded with the game's own loader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/core/Compendium.h"
#include "game/core/SaveFiles.h"
#include "game/map/MapStorage.h"
#include "tests/support/EngineFixture.h"
#include "tests/tools/maps/MapGrid.h"
#include "tests/tools/maps/RaceRun.h"

namespace {

using game::LootKind;
using game::MapFile;
using game::MarkerKind;
using maptest::Built;
using maptest::MapGrid;

// The family a map belongs to, which picks the checks and limits it gets. Six of these are
// dungeons (see isDungeon); the camp, the bosses, the item hub and the races are left out of the
// furnishing and free-space checks.
enum class Kind { Camp, Tower1, Tower2, Tower3, Boss1, Boss2, Boss3, Bounty, ItemWorld, ItemHub, Dark, Race };

struct Named {
    std::string name;
    Kind kind;
};

// The families the game asks for, each floor of each.
std::vector<Named> everyMap() {
    // Five maps stand alone, and the families below add 20 + 20 + 30 + 20 + 20 + 10 + 5 = 125,
    // which makes the 130 that the first test expects. A new map or a longer family must change
    // that number too.
    std::vector<Named> v = {{"map_camp", Kind::Camp},          {"map_floor1_5", Kind::Boss1},
                            {"map_tower2_boss", Kind::Boss2},  {"map_tower3_boss", Kind::Boss3},
                            {"map_itemhub", Kind::ItemHub}};
    // Floors count from 1, so the prefix "map_a1_" with n = 20 gives map_a1_1 to map_a1_20.
    auto family = [&](const std::string& prefix, int n, Kind k) {
        for (int i = 1; i <= n; ++i) v.push_back({prefix + std::to_string(i), k});
    };
    family("map_a1_", 20, Kind::Tower1);
    family("map_a2_", 20, Kind::Tower2);
    family("map_a3_", 30, Kind::Tower3);
    family("map_q_", 20, Kind::Bounty);
    family("map_item_", 20, Kind::ItemWorld);
    family("map_d1_", 10, Kind::Dark);
    family("map_run_", 5, Kind::Race);
    return v;
}

// Tests that look up a limit by kind with at() rely on this list: each kind accepted here needs an
// entry in their tables, or at() throws.
bool isDungeon(Kind k) {
    return k == Kind::Tower1 || k == Kind::Tower2 || k == Kind::Tower3 || k == Kind::Bounty ||
           k == Kind::ItemWorld || k == Kind::Dark;
}

// Reads in binary so that the text can be compared byte for byte, without line-end translation. A
// file that cannot be opened gives an empty string, which the caller's JSON parse then rejects.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GeneratedMapsTest : public dctest::EngineFixture {
protected:
    // A map that does not load fails the test without ending it: the caller gets an empty MapFile
    // and goes on to the remaining maps.
    MapFile load(const std::string& name) {
        auto m = game::loadMapFile(name + ".json");
        if (!m) ADD_FAILURE() << name << " did not load";
        return m ? *m : MapFile{};
    }
};

TEST_F(GeneratedMapsTest, EveryFamilyIsCompleteAndLoadsWithoutRepairs) {
    auto maps = everyMap();
    EXPECT_EQ(maps.size(), 130u);
    for (const Named& n : maps) {
        // The loader logs its repairs, so the log is emptied before each map. Whatever it holds
        // after the load concerns this map, and a single line is a failure.
        engine::Log::clear();
        MapFile m = load(n.name);
        EXPECT_EQ(m.Name, n.name);
        for (const auto& line : engine::Log::lines()) ADD_FAILURE() << line;
    }
}

// Opening a map in the editor and saving it again writes the very same file.
TEST_F(GeneratedMapsTest, EditorResavesEveryMapUnchanged) {
    for (const Named& n : everyMap()) {
        std::string text = readText(eng().files().resourcePath(n.name + ".json"));
        // With the last argument false, broken JSON gives a discarded value instead of an
        // exception, and the next line turns that into a failure with the map's name.
        auto j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << n.name;
        game::RepairNotes notes;
        MapFile m = game::mapFromJson(j, notes);
        // The streamed part of an expectation is evaluated only when it fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(notes.empty()) << n.name << ": " << notes.front();
        // Text is compared, not JSON values: 236 and 236.0 are equal as values but differ here, as
        // do spacing and key order.
        EXPECT_EQ(game::toJson(m).dump(), text) << n.name;
    }
}

TEST_F(GeneratedMapsTest, RecordsAreWhatTheEditorWrites) {
    game::CompendiumDB db;
    ASSERT_TRUE(db.load(eng().files().resourcePath("content")));
    for (const Named& n : everyMap()) {
        SCOPED_TRACE(n.name);
        MapGrid grid(load(n.name));
        const MapFile& m = grid.map();
        EXPECT_GT(m.Settings.Width, 0);
        EXPECT_GT(m.Settings.Height, 1);
        EXPECT_EQ(m.Settings.BGM, "none");
        // One set for the tiles of all three layers and the markers, because a name must be unique
        // in the whole map. insert() answers false in its second part when the name was there
        // already.
        std::set<std::string> names;
        auto tiles = [&](const std::vector<game::TileRecord>& list, game::MapLayer layer) {
            for (const auto& t : list) {
                EXPECT_TRUE(names.insert(t.Name).second) << "repeated name " << t.Name;
                // The record's own Table must agree with the list it is kept in, since a reader
                // places a tile by its Table.
                EXPECT_EQ(t.Table.code(), layer) << t.Name;
                EXPECT_TRUE(t.onTileSheet()) << t.Name;
                // frame() answers 0 for a number that is no whole frame of the sheet.
                EXPECT_NE(t.frame(), 0) << t.Name;
                // Mirrored tiles (-1) are allowed, resized ones are not.
                EXPECT_EQ(std::fabs(t.Xscale), 1) << t.Name;
                EXPECT_EQ(std::fabs(t.Yscale), 1) << t.Name;
                // Quarter turns in either direction pass, and so do angles beyond a full turn,
                // such as 450.
                EXPECT_EQ(std::fmod(t.Rotation, 90), 0) << t.Name;
                EXPECT_EQ(t.Ox, t.X) << t.Name;
                EXPECT_EQ(t.Oy, t.Y) << t.Name;
                if (t.isPlayerStart()) {
                    EXPECT_EQ(*t.PlayerStart, true);
                }
            }
        };
        tiles(m.Layer1, game::MapLayer::Layer1);
        tiles(m.Layer2, game::MapLayer::Layer2);
        tiles(m.Layer3, game::MapLayer::Layer3);
        for (const auto& p : m.PhysicsLayer) {
            EXPECT_TRUE(names.insert(p.Name).second) << "repeated name " << p.Name;
            EXPECT_NE(p.Tile.code(), MarkerKind::Other) << p.Name;
            EXPECT_EQ(p.Table.code(), game::MapLayer::Physics) << p.Name;
            EXPECT_NE(p.Event.code(), game::MarkerEvent::Other) << p.Name;
            EXPECT_EQ(p.target(), "none") << p.Name;  // stairs lead on; no map has doors
            EXPECT_EQ(p.Item, "none");
            EXPECT_EQ(p.Text, "none");
            EXPECT_EQ(p.Switch, "none");
            if (p.Event == game::MarkerEvent::Loot) {
                // Fatal, because LootType is dereferenced on the next line.
                ASSERT_TRUE(p.LootType) << p.Name;
                EXPECT_NE(p.LootType->code(), LootKind::Other) << p.Name;
            }
            if (p.hasLoot(LootKind::OneTime)) {
                // Placed closed; a game played on the build's own resources may have opened it since.
                EXPECT_TRUE(p.Looted.has_value()) << p.Name;
                EXPECT_NE(db.findItem(p.LootItem.value_or("")), nullptr) << p.Name;
            }
        }
        // The cell counts below cover the lattice only, so a record that sits off it has to be
        // caught here.
        EXPECT_TRUE(grid.strays().empty()) << "off the lattice: " << grid.strays().front();
        for (int r = 1; r <= grid.rows(); ++r)
            for (int c = 1; c <= grid.columns(); ++c) {
                // The other tests read one tile per layer and one marker from a cell. A second
                // record in the same place would escape them, so doubles are ruled out here.
                const auto& g = grid.at(c, r);
                EXPECT_LE(g.layer1Count, 1) << c << "," << r;
                EXPECT_LE(g.layer2Count, 1) << c << "," << r;
                EXPECT_LE(g.layer3Count, 1) << c << "," << r;
                EXPECT_LE(g.markerCount, 1) << c << "," << r;
            }
    }
}

TEST_F(GeneratedMapsTest, EveryMapHasOneStartOnTheFloor) {
    for (const Named& n : everyMap()) {
        MapGrid grid(load(n.name));
        const MapFile& m = grid.map();
        // Starts are counted in all three layers, while grid.start() looks for one on Layer 1.
        // Together the checks reject a second start on another layer as well as a lone start that
        // is not on the floor.
        int starts = 0;
        for (const auto* list : {&m.Layer1, &m.Layer2, &m.Layer3})
            for (const auto& t : *list) starts += t.isPlayerStart();
        EXPECT_EQ(starts, 1) << n.name;
        auto s = grid.start();
        // Ends the test at the first map without a usable start, since s is dereferenced next.
        ASSERT_TRUE(s) << n.name << ": the start is not a Layer 1 tile";
        EXPECT_TRUE(grid.isFree(s->column, s->row)) << n.name << ": something stands on the start";
    }
}

// No floor cell opens onto the void, and every cell where stairs or monsters may
// appear can be walked to from the start, grass and chests left standing.
TEST_F(GeneratedMapsTest, EveryFloorIsClosedAndWhollyReachable) {
    for (const Named& n : everyMap()) {
        if (n.kind == Kind::Race) continue;
        SCOPED_TRACE(n.name);
        MapGrid grid(load(n.name));
        int openings = 0, unreachable = 0;
        // One flag per cell, row after row, while columns and rows count from 1. In a grid of 4
        // columns the cell at column 2, row 3 has index (3 - 1) * 4 + 2 - 1 = 9.
        auto seen = grid.reachable();
        for (int r = 1; r <= grid.rows(); ++r)
            for (int c = 1; c <= grid.columns(); ++c) {
                if (!grid.isOpen(c, r)) continue;
                // Looks at the eight neighbours, diagonals included; the cell itself is open and
                // so never counts. At the rim c + dc and r + dr step to 0 or one past the last
                // cell, so isOpen and isClosed are also asked about places outside the grid. A
                // place that is neither open nor closed is void.
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (!grid.isOpen(c + dc, r + dr) && !grid.isClosed(c + dc, r + dr)) {
                            ++openings;
                            // Only the first three openings are reported one by one, to keep a
                            // badly broken map from flooding the output. The total still shows in
                            // the expectation after the loops.
                            if (openings < 4) ADD_FAILURE() << "cell " << c << "," << r << " opens onto the void";
                        }
                // Only free cells have to be reachable. An open cell with something standing on it
                // may be cut off.
                if (grid.isFree(c, r) && !seen[static_cast<std::size_t>((r - 1) * grid.columns() + c - 1)]) ++unreachable;
            }
        EXPECT_EQ(openings, 0);
        EXPECT_EQ(unreachable, 0);
    }
}

// What figuresOf counts on one map, in cells. floor counts cells with a Layer 1 tile, free those
// where isFree holds, and the other two are subsets of the free ones.
struct Figures {
    int floor = 0, free = 0, farFromStart = 0, freeWithNeighbour = 0;
};

// Goes over the grid once to collect the free cells, then compares them in pairs. Without a start,
// farFromStart stays 0 and the caller's minimum fails.
Figures figuresOf(const MapGrid& g) {
    Figures f;
    auto s = g.start();
    std::vector<std::pair<double, double>> free;
    for (int r = 1; r <= g.rows(); ++r)
        for (int c = 1; c <= g.columns(); ++c) {
            if (g.at(c, r).layer1) ++f.floor;
            if (!g.isFree(c, r)) continue;
            free.emplace_back(g.x(c), g.y(r));
            // The distance must exceed 160 on both axes at once: a cell 200 to the side but 100
            // below does not count. With a lattice step of 31 that means at least six cells each
            // way, as 5 * 31 = 155 falls short and 6 * 31 = 186 passes.
            if (s && std::fabs(g.x(c) - g.x(s->column)) > 160 && std::fabs(g.y(r) - g.y(s->row)) > 160) ++f.farFromStart;
        }
    f.free = static_cast<int>(free.size());
    for (std::size_t i = 0; i < free.size(); ++i)
        for (std::size_t j = 0; j < free.size(); ++j)
            if (i != j && std::fabs(free[i].first - free[j].first) < 125 && std::fabs(free[i].second - free[j].second) < 125) {
                ++f.freeWithNeighbour;
                // Stops at the first neighbour, so a cell is counted once and the total can be
                // compared with free.
                break;
            }
    return f;
}

TEST_F(GeneratedMapsTest, DungeonFloorsLeaveFreeCellsAllOver) {
    for (const Named& n : everyMap()) {
        if (!isDungeon(n.kind)) continue;
        SCOPED_TRACE(n.name);
        Figures f = figuresOf(MapGrid(load(n.name)));
        EXPECT_GE(f.free, 150);
        // At least 55 percent of the floor is free. Both sides are multiplied so that no integer
        // division rounds: 300 floor cells need 165 free ones, 16500 against 16500.
        EXPECT_GE(f.free * 100, f.floor * 55) << f.free << " free of " << f.floor;
        EXPECT_GE(f.farFromStart, 12);  // where a bounty's monster may stand
        // Equality, so a single isolated free cell fails the map.
        EXPECT_EQ(f.freeWithNeighbour, f.free);  // where a caster may blink to
    }
}

// Layers 2 and 3, props the hero passes behind, tufts and chests on every dungeon
// floor; one-time chests on some of each family, with items of the family's tiers;
// death zones only in the Dark, on some of its floors.
TEST_F(GeneratedMapsTest, DungeonFloorsAreFurnished) {
    game::CompendiumDB db;
    ASSERT_TRUE(db.load(eng().files().resourcePath("content")));
    struct Tiers {
        int lo, hi;
    };
    // Lowest and highest item tier allowed in a family's one-time chests, both ends included.
    const std::map<Kind, Tiers> tiers = {{Kind::Tower1, {1, 1}}, {Kind::Tower2, {2, 3}}, {Kind::Tower3, {4, 5}},
                                         {Kind::Bounty, {1, 3}}, {Kind::ItemWorld, {2, 4}}, {Kind::Dark, {6, 10}}};
    // Totals per family over all of its floors, checked after the loop. Indexing a kind for the
    // first time starts it at 0.
    std::map<Kind, int> oneTime, deadly;
    for (const Named& n : everyMap()) {
        if (!isDungeon(n.kind)) continue;
        SCOPED_TRACE(n.name);
        MapGrid grid(load(n.name));
        const MapFile& m = grid.map();
        EXPECT_FALSE(m.Layer2.empty());
        EXPECT_FALSE(m.Layer3.empty());
        int behind = 0, tufts = 0, chests = 0, death = 0, once = 0;
        for (const auto& p : m.PhysicsLayer) {
            // hasLoot gives a bool, which adds 1 or 0.
            tufts += p.hasLoot(LootKind::Grass);
            chests += p.hasLoot(LootKind::Random);
            death += maptest::builtFrom(p) == Built::Death;
            if (p.hasLoot(LootKind::OneTime)) {
                ++once;
                const game::ItemRecord* item = db.findItem(*p.LootItem);
                ASSERT_NE(item, nullptr);
                EXPECT_TRUE(item->isEquipment()) << item->Name;
                EXPECT_GE(item->tier(), tiers.at(n.kind).lo) << item->Name;
                EXPECT_LE(item->tier(), tiers.at(n.kind).hi) << item->Name;
            }
        }
        // Stops one row early because the cell below, r + 1, is read. A place to pass behind is a
        // Back marker with a Layer 2 tile directly under it.
        for (int r = 1; r < grid.rows(); ++r)
            for (int c = 1; c <= grid.columns(); ++c) {
                const auto& g = grid.at(c, r);
                if (g.marker && g.marker->Tile == MarkerKind::Back && grid.at(c, r + 1).layer2) ++behind;
            }
        EXPECT_GT(behind, 0);
        EXPECT_GT(tufts, 0);
        EXPECT_GE(chests, 3);
        // No floor holds more than one such chest, so the family total below is also the number of
        // floors that have one.
        EXPECT_LE(once, 1);
        oneTime[n.kind] += once;
        // Adds 1 for a floor with death zones, however many markers it has.
        deadly[n.kind] += death > 0;
    }
    // These limits hold for a family as a whole, so they can only be checked once every floor has
    // been counted.
    for (auto [kind, t] : tiers) {
        EXPECT_GE(oneTime[kind], 2) << static_cast<int>(kind);
        if (kind != Kind::Dark) {
            EXPECT_EQ(deadly[kind], 0) << static_cast<int>(kind);
        }
    }
    EXPECT_GE(deadly[Kind::Dark], 3);
    // The Dark has ten floors, so staying below 10 means that at least one of them is without
    // death zones.
    EXPECT_LT(deadly[Kind::Dark], 10);
}

// Each tower its own ground: grass and earth, grey stone, dark stone; the item
// worlds wood over water, the Dark cobbled caves.
TEST_F(GeneratedMapsTest, EachFamilyKeepsToItsTiles) {
    // Sheet frames that count as a family's own floor. A frame may belong to several families: 7,
    // for instance, is in four of these sets.
    const std::map<Kind, std::set<int>> floors = {
        {Kind::Tower1, {17, 18, 19, 20, 21, 5}}, {Kind::Tower2, {1, 2, 3, 4, 7}},
        {Kind::Tower3, {8, 7}},                  {Kind::ItemWorld, {29, 30, 31, 32, 6}},
        {Kind::Dark, {7, 8}},                    {Kind::Bounty, {5, 6, 17, 18, 19, 20, 21, 7, 2}}};
    // Ponds are walled by their water.
    const std::map<Kind, std::set<int>> walls = {{Kind::Tower1, {22, 23, 25, 26, 27, 28}},
                                                 {Kind::Tower2, {9, 10, 11, 12, 13}},
                                                 {Kind::Tower3, {9, 16}},
                                                 {Kind::ItemWorld, {23}},
                                                 {Kind::Dark, {9, 16}},
                                                 {Kind::Bounty, {9, 10, 11, 12, 13, 23, 25, 26, 27, 28}}};
    for (const Named& n : everyMap()) {
        if (!isDungeon(n.kind)) continue;
        SCOPED_TRACE(n.name);
        MapGrid grid(load(n.name));
        const MapFile& m = grid.map();
        int own = 0;
        for (const auto& t : m.Layer1) own += floors.at(n.kind).count(t.frame()) > 0;
        // At least 97 percent of the Layer 1 tiles are the family's own, which leaves room for a
        // few strangers: of 1000 tiles, 30 may be others.
        EXPECT_GE(own * 100, static_cast<int>(m.Layer1.size()) * 97);
        int wallTiles = 0, ownWalls = 0;
        for (int r = 1; r <= grid.rows(); ++r)
            for (int c = 1; c <= grid.columns(); ++c) {
                const auto& g = grid.at(c, r);
                // Only plain wall cells are judged: a marker built as a wall, no floor tile
                // beneath it, and a Layer 3 tile whose frame can be looked up. The marker is
                // tested first because it may be null.
                if (!g.marker || maptest::builtFrom(*g.marker) != Built::Wall || g.layer1 || !g.layer3) continue;
                ++wallTiles;
                ownWalls += walls.at(n.kind).count(g.layer3->frame()) > 0;
            }
        // Without this, a map with no wall cells would pass the next line as 0 >= 0.
        EXPECT_GT(wallTiles, 0);
        EXPECT_GE(ownWalls * 100, wallTiles * 90);
    }
}

// Where grass meets earth above or below, the grass cell shows its bank toward
// the earth (20: earth to the north, 21: earth to the south). A bank tile is half
// earth with the lip on one side, so one between earth above and below would
// draw a lip across the middle of an earth floor.
TEST_F(GeneratedMapsTest, GrassBanksFaceTheEarthOnOneSideOnly) {
    constexpr int kEarth = 5, kEarthNorth = 20, kEarthSouth = 21;
    const std::set<int> grass = {17, 18, 19};
    int banks = 0;
    for (const Named& n : everyMap()) {
        if (n.kind != Kind::Camp && n.kind != Kind::Tower1 && n.kind != Kind::Bounty) continue;
        MapGrid grid(load(n.name));
        // Answers 0 for a place outside the grid and for a cell without a Layer 1 tile, so neither
        // counts as earth. The order matters: inside() must hold before at() is called.
        auto frameAt = [&](int c, int r) {
            return grid.inside(c, r) && grid.at(c, r).layer1 ? grid.at(c, r).layer1->frame() : 0;
        };
        std::vector<std::string> wrong;
        for (int r = 1; r <= grid.rows(); ++r)
            for (int c = 1; c <= grid.columns(); ++c) {
                const int t = frameAt(c, r);
                const bool above = frameAt(c, r - 1) == kEarth, below = frameAt(c, r + 1) == kEarth;
                // Frames that are neither bank nor grass keep this value and are not judged.
                bool fits = true;
                // The comma comes last in precedence: fits takes the condition, then banks goes up
                // whether the tile fits or not. Tile 20 with earth above and below gives true &&
                // false, so it is listed as wrong and still counted as a bank.
                if (t == kEarthNorth) fits = above && !below, ++banks;
                else if (t == kEarthSouth) fits = below && !above, ++banks;
                else if (grass.count(t)) fits = !above && !below;
                if (!fits)
                    wrong.push_back(std::to_string(t) + " at " + std::to_string(c) + "," + std::to_string(r) +
                                    (above ? ", earth above" : "") + (below ? ", earth below" : ""));
            }
        // One failure per map, with the number of wrong cells and the first of them, instead of
        // one for each cell.
        EXPECT_TRUE(wrong.empty()) << n.name << ": " << wrong.size() << " cells, first " << wrong.front();
    }
    // Keeps the test from passing on maps that have no banks at all.
    EXPECT_GT(banks, 100) << "grass meets earth in the first tower, the bounties and the camp";
}

}  // namespace
