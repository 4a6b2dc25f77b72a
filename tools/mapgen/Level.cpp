/*
 * Holds the rules for standing on and covering cells, and turns the finished grid into map
 * records. A marker decides through blocksHero whether its cell can be walked; walkable feeds the
 * flood fill in reachable, and connected compares the two over the whole grid. wallIn works on
 * ground alone, while write reads the painted tiles, markers and start flag and ignores the
 * ground. Anything that must show up in the map therefore has to be painted first.
 */
#include "tools/mapgen/Level.h"

#include "game/map/MapPainting.h"

namespace mapgen {

using game::MarkerKind;

namespace {
MarkerDraw markerOf(MarkerKind kind, std::optional<game::LootKind> loot = std::nullopt) {
    MarkerDraw m;
    m.kind = kind;
    // Giving a loot kind also switches the event to Loot; without one the event stays None.
    if (loot) {
        m.event = game::MarkerEvent::Loot;
        m.loot = loot;
    }
    return m;
}
}  // namespace

MarkerDraw wallMarker() { return markerOf(MarkerKind::Front); }
MarkerDraw deathMarker() { return markerOf(MarkerKind::Death); }
MarkerDraw backSensor() { return markerOf(MarkerKind::Back); }
MarkerDraw grassTuft() { return markerOf(MarkerKind::Grass, game::LootKind::Grass); }
MarkerDraw randomChest() { return markerOf(MarkerKind::Chest, game::LootKind::Random); }

// The editor makes one by giving a "Random Loot" marker the one-time loot of an
// item, so its image stays the chest's.
MarkerDraw oneTimeChest(const std::string& item) {
    MarkerDraw m = markerOf(MarkerKind::Chest, game::LootKind::OneTime);
    m.lootItem = item;
    return m;
}

// The event can overrule the kind: a Front marker with a VioletWall event lets the hero through.
// Any marker not named here blocks, death markers included, so deadly cells never count as a path.
bool blocksHero(const MarkerDraw& m) {
    if (m.kind == MarkerKind::Back) return false;
    if (m.event == game::MarkerEvent::VioletWall || m.event == game::MarkerEvent::VioletDarkMaze) return false;
    return true;
}

bool Level::walkable(int c, int r) const {
    // Cells outside the grid answer false here, which is what makes the unchecked access below
    // valid.
    if (!isFloor(c, r)) return false;
    const Cell& k = at(c, r);
    return !k.marker || !blocksHero(*k.marker);
}

bool Level::isFree(int c, int r) const {
    if (!isFloor(c, r)) return false;
    const Cell& k = at(c, r);
    // Stricter than walkable: a cell with a back sensor can be walked but is not free, and neither
    // is one whose floor is still unpainted.
    return k.floor && !k.detail && !k.decor && !k.marker;
}

std::optional<Spot> Level::start() const {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (at(c, r).start) return Spot{c, r};
    return std::nullopt;
}

// A flood fill from the start, indexed like the cells, by row times column count plus column.
// Without a start, or with a blocked one, nothing is marked, and connected then fails as soon as
// there is a walkable cell.
std::vector<bool> Level::reachable() const {
    std::vector<bool> seen(cells_.size(), false);
    auto s = start();
    if (!s || !walkable(s->c, s->r)) return seen;
    std::vector<Spot> todo{*s};
    seen[static_cast<std::size_t>(s->r * cols_ + s->c)] = true;
    while (!todo.empty()) {
        Spot p = todo.back();
        todo.pop_back();
        const Spot next[] = {{p.c + 1, p.r}, {p.c - 1, p.r}, {p.c, p.r + 1}, {p.c, p.r - 1}};
        for (Spot n : next) {
            // Must come before the index is worked out: column -1 would otherwise point at the
            // last cell of the row above.
            if (!walkable(n.c, n.r)) continue;
            std::size_t i = static_cast<std::size_t>(n.r * cols_ + n.c);
            if (seen[i]) continue;
            // Marked when pushed, not when popped, so a cell reached from several sides enters the
            // list only once.
            seen[i] = true;
            todo.push_back(n);
        }
    }
    return seen;
}

bool Level::connected() const {
    std::vector<bool> seen = reachable();
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (walkable(c, r) && !seen[static_cast<std::size_t>(r * cols_ + c)]) return false;
    return true;
}

void Level::wallIn() {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            // Only empty cells change, so pits, water and floor survive. A new wall does not count
            // as floor for its neighbours, so walls stay one cell thick whatever the order of the
            // sweep.
            if (at(c, r).ground != Ground::Void) continue;
            bool nearFloor = false;
            for (int dr = -1; dr <= 1 && !nearFloor; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (isFloor(c + dc, r + dr) || ground(c + dc, r + dr) == Ground::Water) nearFloor = true;
            if (nearFloor) at(c, r).ground = Ground::Wall;
        }
}

namespace {

game::TileRecord tileRecord(const TileDraw& d, double x, double y, game::MapLayer layer, std::string name) {
    game::TileRecord t = game::paintedTile(d.frame, x, y, layer, 1, std::move(name));
    // Mirroring and flipping negate the scale instead of setting it, which keeps the size that
    // paintedTile chose. Three quarter turns become 270 degrees.
    if (d.mirror) t.Xscale = -t.Xscale;
    if (d.flip) t.Yscale = -t.Yscale;
    t.Rotation = 90.0 * d.turns;
    return t;
}

}  // namespace

// Written in the order a person paints: the floor row by row, then the details,
// the decor and last the markers, each record named as the editor names it.
game::MapFile Level::write(const std::string& name) const {
    game::MapFile map = game::newMap(name);
    map.Settings.Width = lattice().width;
    // The lattice is one higher than the number of rows, so a level of 34 rows is written with
    // height 35.
    map.Settings.Height = lattice().height;
    // One namer serves all four passes, so their order also decides the order in which names are
    // handed out.
    game::RecordNamer names(map);
    auto eachCell = [&](auto fn) {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) fn(c, r, at(c, r));
    };
    eachCell([&](int c, int r, const Cell& k) {
        if (!k.floor) return;
        map.Layer1.push_back(tileRecord(k.floor, x(c), y(r), game::MapLayer::Layer1, names.tile()));
        // The start travels on the floor record just added. A start cell without a floor tile
        // would leave the map without a player start.
        if (k.start) map.Layer1.back().PlayerStart = true;
    });
    eachCell([&](int c, int r, const Cell& k) {
        if (k.detail) map.Layer3.push_back(tileRecord(k.detail, x(c), y(r), game::MapLayer::Layer3, names.tile()));
    });
    eachCell([&](int c, int r, const Cell& k) {
        if (k.decor) map.Layer2.push_back(tileRecord(k.decor, x(c), y(r), game::MapLayer::Layer2, names.tile()));
    });
    eachCell([&](int c, int r, const Cell& k) {
        if (!k.marker) return;
        const MarkerDraw& m = *k.marker;
        game::PhysicsRecord p = game::paintedMarker(m.kind, x(c), y(r), names.marker());
        if (m.loot == game::LootKind::Grass) game::setGrassLoot(p);
        if (m.loot == game::LootKind::Random) game::setRandomLoot(p);
        if (m.loot == game::LootKind::OneTime) game::setOneTimeLoot(p, m.lootItem);
        if (m.event == game::MarkerEvent::MapChange) game::setMapChange(p, m.map);
        // These events need no further data and are copied directly, while loot and map changes go
        // through their own setters.
        if (m.event == game::MarkerEvent::VioletWall || m.event == game::MarkerEvent::VioletDarkMaze)
            p.Event = m.event;
        map.PhysicsLayer.push_back(std::move(p));
    });
    return map;
}

}  // namespace mapgen
