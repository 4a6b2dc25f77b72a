#pragma once
// What the rules share on one floor, and nothing else: the layers, the physics
// world, the flag board (the layers' uiGroup), the hero's rig, the state of the
// floor with its spawn budget and awake list, the built pieces with their spawn
// cells, the per-frame steps in their fixed order, and handles to the rules'
// own objects (the roster, the loot, the hit boxes, the hero's actions) so one
// rule can reach another. The game scene owns it and attaches the rules'
// objects. The random generator and the clock are the engine's one of each
// (random(), engine()), so a floor draws what the whole game draws.
//
//   Floor floor(host);
//   floor.makePhysics();
//   floor.layers() = SceneLayers::build(view);
//   MonsterRoster roster(floor);
//   floor.attach(roster);
//   auto step = floor.addFrameStep(Floor::FrameStep::Spawners, [](const engine::FrameEvent&) { ... });
//   floor.runFrameSteps(e);   // the scene's update
#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Random.h"
#include "engine/core/Scope.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/FrameListeners.h"
#include "game/floor/FloorHost.h"
#include "game/floor/FloorPieces.h"
#include "game/floor/GameplayState.h"
#include "game/floor/SceneLayers.h"

namespace game {

class MonsterRoster;
class LootFloor;
class HitBoxes;
class HeroActions;

class Floor {
public:
    // The floor's per-frame work runs in this order every frame, whatever the
    // order it was added in: the loop that answers the flag board first, then
    // the monsters, then the spawners (the stairs, the monsters' spawner).
    enum class FrameStep { RuntimeControl, MonsterAI, Spawners, kCount };

    explicit Floor(FloorHost& host) : host_(host) {}
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    FloorHost& host() { return host_; }
    engine::Engine& engine() const { return host_.engine(); }
    engine::Random& random() const;
    engine::Scope& scope() { return host_.scope(); }

    // The world has no gravity: the floor is seen from above.
    void makePhysics() { physics_ = std::make_unique<engine::PhysicsWorld>(0.f, 0.f); }
    engine::PhysicsWorld& physics() { return *physics_; }
    SceneLayers& layers() { return layers_; }
    const SceneLayers& layers() const { return layers_; }
    GameplayState& state() { return state_; }
    const GameplayState& state() const { return state_; }
    HeroRig& hero() { return hero_; }
    const HeroRig& hero() const { return hero_; }
    FloorPieces& pieces() { return pieces_; }
    const FloorPieces& pieces() const { return pieces_; }
    // Whether something takes the floor position (x, y) (see SpawnCells.h).
    bool SpawnBlocked(float x, float y) const;

    engine::Subscription addFrameStep(FrameStep step, std::function<void(const engine::FrameEvent&)> fn);
    // Ends every listener of one step (the monsters stand still once the hero is down).
    void stopFrameStep(FrameStep step);
    // The monsters' step runs no more on this floor.
    void stopMonsterAI() { monsterAIStopped_ = true; }
    // Every step's listeners, in the steps' order.
    void runFrameSteps(const engine::FrameEvent& e);

    // The rules' objects, attached by the owner of the floor before it is played.
    void attach(MonsterRoster& monsters) { monsters_ = &monsters; }
    void attach(LootFloor& loot) { loot_ = &loot; }
    void attach(HitBoxes& hitBoxes) { hitBoxes_ = &hitBoxes; }
    void attach(HeroActions& heroActions) { heroActions_ = &heroActions; }
    MonsterRoster& monsters() { return *monsters_; }
    const MonsterRoster& monsters() const { return *monsters_; }
    LootFloor& loot() { return *loot_; }
    const LootFloor& loot() const { return *loot_; }
    HitBoxes& hitBoxes() { return *hitBoxes_; }
    const HitBoxes& hitBoxes() const { return *hitBoxes_; }
    HeroActions& heroActions() { return *heroActions_; }

private:
    FloorHost& host_;
    // First, so it goes last: the layers' bodies and the rules' go before it.
    std::unique_ptr<engine::PhysicsWorld> physics_;
    SceneLayers layers_;
    GameplayState state_;
    HeroRig hero_;
    FloorPieces pieces_;
    std::array<engine::CallbackList<void(const engine::FrameEvent&)>, static_cast<std::size_t>(FrameStep::kCount)>
        steps_;
    bool monsterAIStopped_ = false;
    MonsterRoster* monsters_ = nullptr;
    LootFloor* loot_ = nullptr;
    HitBoxes* hitBoxes_ = nullptr;
    HeroActions* heroActions_ = nullptr;
};

}  // namespace game
