#pragma once
// Turns the lists of a map into the floor's objects: tiles into WorldTiles and
// WorldMiddle, markers into walls, doors, chests, grass, death zones and "Back"
// sensors, each with its piece (MapPiece) and, for markers, a static body.
//
//   LevelBuilder b(layers, pieces, physics, random);
//   b.loadTiles(map.Layer1);  b.loadTiles(map.Layer2);  b.loadTiles(map.Layer3);
//   b.loadMarkers(map.PhysicsLayer, {pools, Compendium, OpenedChestsOf("map_a1_3")});
//   engine::Point start = b.start().value_or(...);
//
// Lists are walked from their last record to their first, and every object goes
// on top of its layer, so the object of a list's first record ends on top.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Treasure.h"
#include "game/core/Compendium.h"
#include "game/floor/FloorPieces.h"
#include "game/floor/SceneLayers.h"
#include "game/map/MapFile.h"

namespace game {

// What the markers need beyond the map.
struct MarkerInputs {
    const TreasurePools& pools;
    const CompendiumDB& db;
    // Names of the one-time chests opened in play (the documents folder's record).
    std::set<std::string> openedChests;
};

class LevelBuilder {
public:
    LevelBuilder(const SceneLayers& layers, FloorPieces& pieces, engine::PhysicsWorld& physics,
                 engine::Random& random);

    void loadTiles(const std::vector<TileRecord>& list);
    void loadMarkers(const std::vector<PhysicsRecord>& list, const MarkerInputs& in);

    // The start found so far: a PlayerStart tile of any list, else the middle
    // record of the first tile list that has a tile-sheet record there.
    const std::optional<engine::Point>& start() const { return start_; }
    // The hint lines of the violet markers, in the order they were met.
    const std::vector<std::string>& violetLines() const { return violet_; }
    // Grass and closed chests, for their collision handler.
    const std::vector<MapPiecePtr>& lootPieces() const { return loot_; }

    // The chest a "Random" marker rolls: 1 to 1000 a locked chest from the rare
    // pool, 1001 to 2000 a common chest from the common pool, else nothing.
    enum class ChestRoll { Rare, Common, Nothing };
    static ChestRoll chestRoll(long long r);

private:
    MapPiecePtr marker(PieceKind kind, const PhysicsRecord& rec, const std::string& image, bool visible,
                       bool sensor = false);
    void lootMarker(const PhysicsRecord& rec, const MarkerInputs& in);
    void randomChest(const PhysicsRecord& rec, const MarkerInputs& in);
    void wallOrDoor(const PhysicsRecord& rec);
    void addBody(const MapPiecePtr& piece, const engine::DisplayObjectPtr& obj, bool sensor);
    // Whether the map a door leads to is a file, asked once per target and floor.
    // Whether it decodes is learnt when the door is taken (HeroContacts.cpp), so
    // each neighbour is decoded once and a floor holds no copy of it.
    bool doorTargetExists(const std::string& fileName);

    const SceneLayers& layers_;
    FloorPieces& pieces_;
    engine::PhysicsWorld& physics_;
    engine::Random& random_;
    std::optional<engine::Point> start_;
    std::vector<std::string> violet_;
    std::vector<MapPiecePtr> loot_;
    std::map<std::string, bool> targets_;
};

// The lines the violet markers queue.
inline constexpr const char* kVioletWallLine = "I sense illusion magic somewhere on this floor...it stinks!";
inline constexpr const char* kVioletMazeLine =
    "There is a ''Dark Maze'' here! Be careful, we have to align ourselves to the right pattern or we'll fall!";

}  // namespace game
