#pragma once
// The physics markers of a race map as the race builds them: every marker a solid
// static block of the tile layer, at the record's place, with the block behind it
// (RaceBlock) as its body's owner; the finish found on the way.
//
//   RaceCourse course(tiles, physics, random, script);
//   course.build(map.PhysicsLayer);                      // walked last to first
//   std::optional<float> finish = course.finishX();
//   scope += hero->addCollisionListener([](const engine::CollisionEvent& e) {
//       if (auto b = e.otherOwner<RaceBlock>(); b && b->kind == RaceBlockKind::Gravity) flip();
//   });
//
//   marker                               block
//   "GFX/front.png", no loot            Wall (invisible)
//   "GFX/front.png", loot "Grass"       Wall: a tuft of grass, its first frame
//   "GFX/front.png", loot "One Time"    Wall: a chest, open when the record says so
//   "GFX/front.png", loot "Random"      Wall: a rare chest (r <= 50 of 10000), a chest
//                                       (r <= 300) or nothing at all
//   "GFX/front2.png"                    Fall: crumbles under the runner
//   "GFX/front3.png"                    WIN: the finish
//   "GFX/back.png"                      Gravity: turns gravity over
//   "GFX/death.png"                     Blinker: fades the tiles under it
//   anything else                       nothing
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Compendium.h"
#include "game/map/MapFile.h"

namespace game {

enum class RaceBlockKind { Wall, Fall, Win, Gravity, Blinker };

// The game's own name of a kind ("Wall", "Fall", "WIN", "Gravity", "Blinker").
const char* RaceBlockType(RaceBlockKind kind);

struct RaceBlock : engine::BodyOwner {
    RaceBlockKind kind = RaceBlockKind::Wall;
    std::string Name;
    std::weak_ptr<engine::DisplayObject> object;
    // Chests and grass carry their loot, though nothing in the race opens them.
    std::optional<LootKind> LootType;
    std::string ChestType;  // "1" a chest, "2" a rare one
    std::string LootItem;
    bool crumbling = false;  // a Fall block already on its way out
};

using RaceBlockPtr = std::shared_ptr<RaceBlock>;

// The item names a race map's random chests may hold (its level script's lists).
struct ChestLists {
    std::vector<std::string> common, rare;
};

class RaceCourse {
public:
    RaceCourse(engine::GroupPtr tiles, engine::PhysicsWorld& physics, engine::Random& random, ChestLists lists,
               const CompendiumDB& db);

    void build(const std::vector<PhysicsRecord>& list);

    // The x of the first finish marker of the list; none on a map without one.
    const std::optional<float>& finishX() const { return finishX_; }
    // Every block, in the order built; the course owns them.
    const std::vector<RaceBlockPtr>& blocks() const { return blocks_; }

    // What a "Random" spot's roll of 1 to 10000 holds.
    enum class ChestRoll { Rare, Common, Nothing };
    static ChestRoll chestRoll(long long r);

private:
    RaceBlockPtr block(RaceBlockKind kind, const PhysicsRecord& rec, const engine::DisplayObjectPtr& obj);
    RaceBlockPtr invisibleBlock(RaceBlockKind kind, const PhysicsRecord& rec, const std::string& image);
    void loot(const PhysicsRecord& rec);
    void randomChests(const PhysicsRecord& rec);

    engine::GroupPtr tiles_;
    engine::PhysicsWorld& physics_;
    engine::Random& random_;
    ChestLists lists_;
    const CompendiumDB& db_;
    std::optional<float> finishX_;
    std::vector<RaceBlockPtr> blocks_;
};

}  // namespace game
