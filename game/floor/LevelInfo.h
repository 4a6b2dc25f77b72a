#pragma once
// The level-script contract: what the game scene (and the race scene and the
// opening cutscene) call on the script of a map that has one.
//
//   class CampScript : public LevelInfo {
//       void Initialize(const LevelArgs& a) override { /* props around a.PstartX, a.PstartY */ }
//       void Update(const HeroFocusPtr& hero) override { hero_ = hero; }
//       void Unload() override { /* listeners go with the script's own scope */ }
//   };
//
// A script talks back only through the flag board, dialogue lines, the world
// state and the objects it places.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "game/core/ui/FlagBoard.h"
#include "game/core/ui/HeroFocus.h"
#include "game/core/ui/WorldLayer.h"

namespace engine {
class Engine;
class PhysicsWorld;
}

namespace game {

class GameBoard;

// What a script's Initialize is handed. The game scene fills every layer; the race
// scene its world, back, HUD and three more groups.
struct LevelArgs {
    WorldLayerPtr World;               // the camera-moved world group
    double PstartX = 0, PstartY = 0;   // the start tile; the hero stands 17 px above it
    engine::GroupPtr WorldBack;
    FlagBoardPtr uiGroup;
    GameBoard* board = nullptr;        // uiGroup as the game scene's board (null elsewhere)
    engine::GroupPtr WorldTiles, WorldFront, WorldMiddle, WorldSkill;
    // Where a boss floor puts its spell effects: WorldTiles on the second tower's,
    // WorldSkill elsewhere.
    engine::GroupPtr effects;
    engine::PhysicsWorld* physics = nullptr;
    // Whose frames, tweens and random draws the script's scenes run on.
    engine::Engine* engine = nullptr;
};

class LevelInfo {
public:
    virtual ~LevelInfo() = default;
    // Once per visit, after the floor's lists are built and before the hero exists.
    virtual void Initialize(const LevelArgs& args) = 0;
    // Every time the hero sprite is built or rebuilt.
    virtual void Update(const HeroFocusPtr& hero) { (void)hero; }
    // When the floor is left, by any way.
    virtual void Unload() {}

    std::string MapName;                 // the map's display title
    std::vector<std::string> ItemList;   // the race scene's random chests
    std::vector<std::string> RareItemList;
};

}  // namespace game
