/*
 * Lists the maps to be built as named jobs. allMaps adds the single maps and the races, then walks
 * a table of dungeon families and has floorOf turn each family and floor number into a full plan.
 * The plans are settled at once, but a map is built only when its job's make is called.
 */
#include "tools/mapgen/Catalogue.h"

#include "tools/mapgen/DungeonFloor.h"

namespace mapgen {

std::vector<std::string> equipmentOfTiers(const std::vector<game::ItemRecord>& items, int lo, int hi) {
    std::vector<std::string> out;
    for (const auto& it : items)
        if (it.isEquipment() && it.tier() >= lo && it.tier() <= hi) out.push_back(it.Name);
    return out;
}

namespace {

// One family of dungeon floors: how many, their look and size, and which of them
// carry a one-time chest, a pit, a maze or a hidden room.
struct Family {
    std::string prefix;  // "map_a1_"
    int count;
    Look (*look)();
    int cols, rows, rooms, minSide, maxSide;
    int treasureEvery;  // every n-th floor has a one-time chest
    int treasureLo, treasureHi;
    // Zero turns a feature off. The table in allMaps fills these fields by position, so their
    // order here matters.
    int pitEvery = 0, mazeEvery = 0, illusionEvery = 0;
    int corridorWidth = 2;
};

// Everything random about the plan follows from the floor's name, so the same name gives the same
// plan on each run.
FloorSpec floorOf(const Family& f, int n, const std::vector<game::ItemRecord>& items) {
    FloorSpec s;
    s.name = f.prefix + std::to_string(n);
    s.look = f.look();
    s.seed = seedOf(s.name);
    // The sizes use a generator seeded apart from the floor's own seed. Its draws are taken in
    // order, so a new one put in the middle changes the later values of every floor.
    Rng sizes(s.seed ^ 0x5a5a5a5aULL);
    s.layout.cols = f.cols + sizes.range(-3, 4);
    s.layout.rows = f.rows + sizes.range(-3, 3);
    s.layout.rooms = f.rooms + sizes.range(-1, 2);
    s.layout.minSide = f.minSide;
    s.layout.maxSide = f.maxSide;
    s.layout.bigRooms = sizes.range(1, 2);
    s.layout.loops = sizes.range(1, 3);
    s.layout.corridorWidth = f.corridorWidth;
    s.layout.shapes = {RoomShape::Rect, RoomShape::Rect, RoomShape::Rounded, RoomShape::Notched,
                       RoomShape::Oval, RoomShape::Cross};
    // The features fall on different floors. Treasure every 5 gives floors 5, 10, 15; pits every 2
    // give the odd floors, two pits each; a maze every 4 gives 4 and 8; a hidden room every 9
    // gives 2, 11 and 20. The remainder on the right side keeps the test valid for a period of 1.
    if (f.treasureEvery && n % f.treasureEvery == 0) s.treasure = equipmentOfTiers(items, f.treasureLo, f.treasureHi);
    if (f.pitEvery && n % f.pitEvery == 1 % f.pitEvery) s.pits = 1 + n % 2;
    if (f.mazeEvery && n % f.mazeEvery == 0) s.maze = true;
    if (f.illusionEvery && n % f.illusionEvery == 2 % f.illusionEvery) s.illusion = true;
    return s;
}

}  // namespace

std::vector<MapJob> allMaps(const std::vector<game::ItemRecord>& items) {
    std::vector<MapJob> jobs;
    jobs.push_back({"map_camp", [] { return makeCamp(); }});
    jobs.push_back({"map_floor1_5", [] { return makeBossFloor(1); }});
    jobs.push_back({"map_tower2_boss", [] { return makeBossFloor(2); }});
    jobs.push_back({"map_tower3_boss", [] { return makeBossFloor(3); }});
    jobs.push_back({"map_itemhub", [] { return makeItemHub(); }});
    // k is captured by value, because the job outlives the loop variable.
    for (int k = 1; k <= 5; ++k) jobs.push_back({"map_run_" + std::to_string(k), [k] { return makeRace(k); }});

    Family families[] = {
        {"map_a1_", 20, genesisLook, 40, 32, 8, 4, 10, 5, 1, 1},
        {"map_a2_", 20, reticentLook, 46, 36, 10, 4, 11, 5, 2, 3, 0, 0, 9},
        {"map_a3_", 30, nightfallLook, 50, 40, 11, 4, 12, 6, 4, 5, 0, 0, 7},
        {"map_q_", 20, bountyLook, 44, 34, 9, 4, 11, 5, 1, 3},
        {"map_item_", 20, itemWorldLook, 44, 36, 9, 4, 11, 5, 2, 4, 0, 0, 6},
        {"map_d1_", 10, darkLook, 56, 44, 13, 4, 12, 3, 6, 10, 2, 4, 3},
    };
    for (const Family& f : families)
        for (int n = 1; n <= f.count; ++n) {
            FloorSpec spec = floorOf(f, n, items);
            // The job holds its own copy of the plan, so it needs neither the table nor the item
            // list later.
            jobs.push_back({spec.name, [spec] { return makeDungeonFloor(spec); }});
        }
    return jobs;
}

}  // namespace mapgen
