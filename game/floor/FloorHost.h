#pragma once
// What the rules of a floor ask of the scene that plays it, and nothing more: the
// engine and the scope it runs them in, and what only the scene can do (it keeps
// the built map and the HUD, and hands the camp's events their board). The game
// scene answers them; a test of the rules answers them with a bare engine.
//
//   class GameScene : public engine::Scene, public FloorHost { ... };
//   floor.host().SaveMap(chest->Name);   // a one-time chest opened for good
#include <string>

#include "engine/core/Scope.h"

namespace engine {
class Engine;
}

namespace game {

class FloorHost {
public:
    virtual ~FloorHost() = default;
    virtual engine::Engine& engine() const = 0;
    // Cancelled when the floor's scene goes.
    virtual engine::Scope& scope() = 0;
    // A one-time chest opened for good: recorded in the documents folder and in
    // the map the floor was built from.
    virtual void SaveMap(const std::string& markerName) = 0;
    // The hit-point label shows the hero's hit points as they now are.
    virtual void showHeroHp() = 0;
    // A camp event by its code (CampEvents.h), raised on the floor's flag board.
    virtual void activateEvent(int code) = 0;
};

}  // namespace game
