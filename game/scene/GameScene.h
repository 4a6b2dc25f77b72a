#pragma once
// The scene "game": the camp and every dungeon floor. Every entry builds a fresh
// instance from the world state, the saved player record and the settings:
//
//   create()      the physics world, the layers, the defaults; the save repairs
//                 and patches; Initialize 1 ms later
//   Initialize()  banking at the camp, the floor count and its map switches, the
//                 camp reset, the vision shadow, the floor (CreateLevel), the music
//   update()      the scene's per-frame steps, in their fixed order
//
//   eng.scenes().registerScene("game", [] { return std::make_unique<game::GameScene>(); });
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/CallbackList.h"
#include "engine/display/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/scene/FloorPieces.h"
#include "game/scene/GameplayState.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/SceneLayers.h"

namespace game {

class GameScene : public engine::Scene {
public:
    // The scene's per-frame work runs in this order every frame, whatever the
    // order it was added in: the loop that answers the flag board first, then
    // the monsters, then the spawners (the stairs, the monsters' spawner).
    enum class FrameStep { RuntimeControl, MonsterAI, Spawners, kCount };

    GameScene();
    ~GameScene() override;

    void create() override;
    void update(const engine::FrameEvent& e) override;
    void destroy() override;

    engine::Subscription addFrameStep(FrameStep step, std::function<void(const engine::FrameEvent&)> fn);

    // The start of the floor, run 1 ms after create().
    void Initialize();
    // The vision shadow over the world.
    void CreateAmbience();
    // The floor from the current map, its level script and the touch surface.
    void CreateLevel();
    // Whether something takes the floor position (x, y) (see SpawnCells.h).
    bool SpawnBlocked(float x, float y) const;
    // Hides or shows the HUD and the d-pad.
    void HideUI(HideMode mode);
    // The one-time chest write-back: marks the marker opened in the map this floor
    // was built from (never another map the world moved on to), records it in the
    // documents folder and writes the map back where it can.
    void SaveMap(const std::string& markerName);

    // A listener for modal dimmers: swallows every touch and tap.
    static bool TouchProtection(engine::TouchEvent&) { return true; }
    static bool TapProtection(engine::TapEvent&) { return true; }

    const SceneLayers& layers() const { return layers_; }
    GameplayState& state() { return state_; }
    const GameplayState& state() const { return state_; }
    HeroRig& hero() { return hero_; }
    const HeroRig& hero() const { return hero_; }
    HudWidgets& hud() { return hud_; }
    FloorPieces& pieces() { return pieces_; }
    const FloorPieces& pieces() const { return pieces_; }
    engine::PhysicsWorld& physics() { return *physics_; }
    // The map this floor was built from ("map_a1_3.json"); empty before it is built.
    const std::string& builtMapName() const { return builtMapName_; }
    const nlohmann::json& builtMap() const { return builtMap_; }
    bool initialized() const { return initialized_; }
    const std::shared_ptr<engine::Text>& floorTitle() const { return title_; }

private:
    void LoadMapData();
    void loadLevelScript(const std::string& mapName);
    void makeFloorTitle();
    void buildLists();
    void initializeLevelScript();
    void SpawnStairs();
    void placeStairs(const engine::DisplayObject& cell);
    void makeItemWorldExit();
    void placeCameraOnStart();
    // A delayed call of the timer registry that does nothing once the scene is gone.
    template <class F>
    void later(double ms, bool exclude, F&& fn);

    std::unique_ptr<engine::PhysicsWorld> physics_;
    SceneLayers layers_;
    GameplayState state_;
    HeroRig hero_;
    HudWidgets hud_;
    FloorPieces pieces_;
    std::string builtMapName_;
    nlohmann::json builtMap_;
    std::shared_ptr<engine::Text> title_;
    std::array<engine::CallbackList<void(const engine::FrameEvent&)>, static_cast<std::size_t>(FrameStep::kCount)>
        steps_;
    engine::Subscription stairsStep_;
    bool initialized_ = false;
    // Cleared when the scene goes: delayed calls it started check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
