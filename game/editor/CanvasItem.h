#pragma once
// What the editor keeps of each thing on its canvas: a cell, a tile, a marker.
// An item outlives its object: the canvas makes objects only of the items the
// screen shows and lets them go when the view moves on, so an item carries
// what its object showed (place, scale, turn) to build it again as it was.
//
//   CanvasItemPtr t = ...;          // a tile of the map
//   if (t->shown()) t->object->x(); // on the canvas now
//   t->position();                  // where it lies either way
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scope.h"
#include "engine/display/DisplayObject.h"
#include "game/map/MapCodes.h"

namespace game {

struct CanvasItem {
    enum class Kind { Cell, PhysicsCell, Tile, Marker };
    Kind kind = Kind::Cell;
    engine::DisplayObjectPtr object;        // while shown; a removed one once taken off the map
    MapLayer table = MapLayer::Layer1;      // tiles and markers
    std::string Name;                       // its record's Name
    int Tile = 0;                           // tiles: the frame shown
    std::optional<engine::Point> origin;    // Ox, Oy: only on what was painted since the grid was built
    bool PlayerStart = false;
    bool snapped = false;
    int across = 0, down = 0;               // lattice cells: column and row from 1
    engine::Scope scope;                    // its touch, tap and contact handlers

    // What its object shows, kept while it is not shown.
    engine::Point at{};
    float xScale = 1, yScale = 1, rotation = 0;
    std::string image;                      // markers: the picture
    bool sensor = false;                    // a painted tile's snap sensor
    std::uint64_t order = 0;                // drawing order within its layer: higher on top
    std::int64_t bucket = 0;                // where its layer's store files it

    bool shown() const { return object && !object->removed(); }
    engine::Point position() const { return object ? engine::Point{object->x(), object->y()} : at; }
    // A cell of a grid's lattice (not one put back by a deletion).
    bool latticeCell() const { return across > 0; }
};
using CanvasItemPtr = std::shared_ptr<CanvasItem>;

}  // namespace game
