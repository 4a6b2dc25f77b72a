// The maps whose level scripts place things around the start (the camp, the boss
// floors, the item-world exit) and the race courses.
#include <gtest/gtest.h>

#include <cmath>

#include "game/map/MapStorage.h"
#include "tests/support/EngineFixture.h"
#include "tests/tools/maps/MapGrid.h"
#include "tests/tools/maps/RaceRun.h"

namespace {

using game::MapFile;
using game::MarkerKind;
using maptest::Built;
using maptest::MapGrid;

struct Point {
    double x, y;
};

class ScriptedMapsTest : public dctest::EngineFixture {
protected:
    void open(const std::string& name) {
        auto m = game::loadMapFile(name + ".json");
        ASSERT_TRUE(m) << name;
        grid_ = std::make_unique<MapGrid>(*m);
        map_ = *m;
        auto s = grid_->start();
        ASSERT_TRUE(s) << name;
        start_ = {grid_->x(s->column), grid_->y(s->row)};
        seen_ = grid_->reachable();
    }
    // Cells whose centre lies within `d` px of the point on both axes.
    template <class Fn>
    void eachCellNear(Point p, double d, Fn fn) const {
        for (int r = 1; r <= grid_->rows(); ++r)
            for (int c = 1; c <= grid_->columns(); ++c)
                if (std::fabs(grid_->x(c) - p.x) <= d && std::fabs(grid_->y(r) - p.y) <= d) fn(c, r);
    }
    bool reached(int c, int r) const { return seen_[static_cast<std::size_t>((r - 1) * grid_->columns() + c - 1)]; }
    int freeNear(Point p, double d) const {
        int n = 0;
        eachCellNear(p, d, [&](int c, int r) { n += grid_->isFree(c, r) && reached(c, r); });
        return n;
    }
    bool reachableNear(Point p, double d) const {
        bool any = false;
        eachCellNear(p, d, [&](int c, int r) { any = any || reached(c, r); });
        return any;
    }
    // Nothing solid and nothing but floor within `d` px of the point.
    bool standsOnFloor(Point p, double d) const {
        bool ok = true;
        eachCellNear(p, d, [&](int c, int r) { ok = ok && grid_->isOpen(c, r) && !grid_->at(c, r).marker; });
        return ok;
    }
    Point at(double dx, double dy) const { return {start_.x + dx, start_.y + dy}; }

    MapFile map_;
    std::unique_ptr<MapGrid> grid_;
    Point start_{};
    std::vector<bool> seen_;
};

// Every object the camp's script builds, by its offset from the start.
TEST_F(ScriptedMapsTest, CampHasFloorUnderEveryPropAndAWayToEach) {
    open("map_camp");
    struct Prop {
        const char* what;
        double dx, dy;
        bool talkedTo;
    };
    const Prop props[] = {
        {"arch wall", 0, -150, false},  {"campfire", 0, 20, false},       {"entrance arch", -1, -147, true},
        {"chest", 215, 0, false},       {"Raredav", 185, 0, true},        {"emissary", -205, 0, true},
        {"enchanter", 100, -98, true},  {"stairs to the Dark", -341, 31, true}, {"stash", -90, -65, true},
        {"Vero", -130, 125, true},      {"Rerir I", 180, 125, true},      {"arena sign", 330, 20, true},
        {"news board", 50, 20, true},
    };
    for (const Prop& p : props) {
        EXPECT_TRUE(standsOnFloor(at(p.dx, p.dy), 20)) << p.what;
        if (p.talkedTo) {
            EXPECT_TRUE(reachableNear(at(p.dx, p.dy), 50)) << p.what;
        }
    }
    // The pond's picture, 616 x 288 px, lies on water that the hero cannot enter.
    int water = 0, dry = 0;
    eachCellNear(at(-381, 300), 130, [&](int c, int r) {
        const auto& g = grid_->at(c, r);
        bool wet = !g.layer1 && g.layer3 && g.layer3->frame() >= 23 && g.layer3->frame() <= 28;
        (wet ? water : dry)++;
    });
    EXPECT_GT(water, 0);
    EXPECT_EQ(dry, 0);
    // The camp gives no loot of its own.
    for (const auto& p : map_.PhysicsLayer) EXPECT_NE(maptest::builtFrom(p), Built::Loot) << p.Name;
}

struct BossFloor {
    const char* map;
    double boss, stop;  // px above the start: where the boss stands, where the hero stops
    double near;        // the game finds cells for the fight within this many px of the hero
};

TEST_F(ScriptedMapsTest, BossFloorsHaveAClearWayUpAndRoomToFight) {
    for (const BossFloor& b : {BossFloor{"map_floor1_5", 840, 780, 60}, BossFloor{"map_tower2_boss", 530, 460, 80},
                               BossFloor{"map_tower3_boss", 1000, 460, 80}}) {
        SCOPED_TRACE(b.map);
        open(b.map);
        // The hero walks straight up from the start while the scene plays.
        for (double up = 0; up <= b.boss; up += 31) EXPECT_TRUE(standsOnFloor(at(0, -up), 31)) << up;
        EXPECT_TRUE(standsOnFloor(at(0, -b.boss - 60), 31));
        // Round the hero where he stops, and wherever he goes in the hall, free
        // cells to drop monsters on and to teleport to.
        EXPECT_GE(freeNear(at(0, -b.stop), b.near), 12);
        for (double dx : {-150.0, 0.0, 150.0})
            for (double dy : {-120.0, 0.0, 120.0}) EXPECT_GE(freeNear(at(dx, -b.stop + dy), b.near), 6) << dx << "," << dy;
    }
    // The first boss blinks up to 200 px to either side and 100 px up or down.
    open("map_floor1_5");
    for (double dx : {-200.0, 200.0})
        for (double dy : {-100.0, 100.0}) EXPECT_TRUE(standsOnFloor(at(dx, -780 + dy), 10)) << dx << "," << dy;
}

TEST_F(ScriptedMapsTest, ItemWorldExitLeavesTheWayToTheItemOpen) {
    open("map_itemhub");
    // The world's item floats 300 px above the hero, who stands 17 px above the start.
    for (double up = 0; up <= 330; up += 31) EXPECT_TRUE(standsOnFloor(at(0, -up), 31)) << up;
    EXPECT_GE(freeNear(at(0, 0), 80), 10);
}

TEST_F(ScriptedMapsTest, RaceCoursesCanBeRunAndGrowHarder) {
    double lastFinish = 0;
    int lastHazards = 0;
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "map_run_" + std::to_string(k);
        SCOPED_TRACE(name);
        open(name);
        EXPECT_LT(std::fabs(start_.x), 16);  // shares of the way are x over the finish's x
        EXPECT_TRUE(map_.Layer2.empty());
        EXPECT_TRUE(map_.Layer3.empty());
        double finish = -1;
        int hazards = 0;
        for (const auto& p : map_.PhysicsLayer) {
            // The race builds nothing from these two, so no course uses them.
            EXPECT_NE(p.Tile.code(), MarkerKind::Grass);
            EXPECT_NE(p.Tile.code(), MarkerKind::Chest);
            if (p.Tile == MarkerKind::Front3) {
                if (finish >= 0) {
                    EXPECT_EQ(p.X, finish);
                }
                finish = p.X;
            }
            hazards += p.Tile == MarkerKind::Front2 || p.Tile == MarkerKind::Back || p.Tile == MarkerKind::Death;
            const bool plain = p.Tile != MarkerKind::Front3 && p.Event != game::MarkerEvent::Loot;
            const maptest::GridCell* cell = grid_->cellAt(p.X, p.Y);
            if (plain) {
                EXPECT_TRUE(cell && cell->layer1) << p.Name << " is drawn by no tile";
            }
        }
        EXPECT_GT(finish, lastFinish);
        EXPECT_GE(hazards, lastHazards);
        lastFinish = finish;
        lastHazards = hazards;
        maptest::RaceResult run = maptest::runRace(map_);
        EXPECT_TRUE(run.finished) << name << " cannot be finished";
        EXPECT_GT(run.jumps, 4 + k);
    }
}

}  // namespace
