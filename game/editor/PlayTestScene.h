#pragma once
// The scene "area51": the editor's play-test. It walks the map the setting
// "Current Map" names, as the editor last saved it in the documents folder:
//
//   root
//   ├── world         moved by the camera (the d-pad's World)
//   │   ├── ground    Layer 1 tiles, then the walls and "Back" sensors
//   │   ├── decor     Layer 2 tiles
//   │   ├── front     Layer 3 tiles, then the hero
//   │   └── body outlines, while "Physics Show" is on
//   ├── touch layer   the d-pad's Viewport, a full-screen touch surface under its arrows
//   └── interface     the top band, ". Editor //" and "Physics Show: Off"
//
// Walls and "Back" sensors come from the markers; a marker with the event "Map
// Change" is a door that plays its map next. No monsters, loot or death: only
// walking. It writes no map and no player record.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ui/FlagBoard.h"
#include "game/core/ui/HeroFocus.h"
#include "game/core/ui/WorldLayer.h"
#include "game/map/MapFile.h"

namespace game {

// The game object behind a wall or a "Back" sensor of the play-test.
struct ArenaPiece : engine::BodyOwner {
    bool back = false;       // a "Back" sensor (Ploc "Back")
    MarkerEvent event = MarkerEvent::None;
    std::string Map;         // a door's target map
    bool isDoor() const { return event == MarkerEvent::MapChange; }
};

class PlayTestScene : public engine::Scene {
public:
    PlayTestScene();
    ~PlayTestScene() override;
    void create() override;
    void destroy() override;

    // What tests read.
    const HeroFocusPtr& hero() const { return Focus; }
    const WorldLayerPtr& world() const { return world_; }
    const engine::GroupPtr& ground() const { return ground_; }
    const engine::GroupPtr& decor() const { return decor_; }
    const engine::GroupPtr& front() const { return front_; }
    const engine::GroupPtr& touchLayer() const { return touchLayer_; }
    const std::optional<engine::Point>& start() const { return start_; }
    const std::string& mapName() const { return mapName_; }
    int backContacts() const { return contact_; }
    engine::PhysicsWorld& physics() { return *physics_; }
    const std::shared_ptr<engine::Text>& editorButton() const { return TestDisplay; }
    const std::shared_ptr<engine::Text>& physicsButton() const { return Pdisplay; }

private:
    void Initialize();
    void CreateArena();
    void CreatedTiles(const std::vector<TileRecord>& list);
    void CreatedMarkers(const std::vector<PhysicsRecord>& list);
    void makeHero(engine::Point at);
    void CreateOverworldUI();
    void HeroCollision(const engine::CollisionEvent& e);
    void goThroughDoor(const std::string& target);
    bool TestControl(engine::TouchEvent& e);
    bool PControl(engine::TouchEvent& e);
    void later(double ms, std::function<void()> fn);
    std::shared_ptr<engine::Text> text(const std::string& s, float x, float y, bool leftAligned);

    std::unique_ptr<engine::PhysicsWorld> physics_;
    WorldLayerPtr world_;
    engine::GroupPtr ground_, decor_, front_, outlines_, touchLayer_;
    FlagBoardPtr ui_;
    std::shared_ptr<engine::Rect> Screen, ScreenProtect;
    std::shared_ptr<engine::Text> TestDisplay, Pdisplay;
    HeroFocusPtr Focus;
    std::optional<engine::Point> start_;  // PstartX, PstartY
    std::vector<std::shared_ptr<ArenaPiece>> pieces_;
    std::string mapName_;
    int contact_ = 0;      // "Back" sensors the hero is inside
    bool leaving_ = false; // one way out, whatever else fires meanwhile
};

}  // namespace game
