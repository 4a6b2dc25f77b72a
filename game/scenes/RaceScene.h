#pragma once
// The scene "run": one of Rerir I's race challenges, a side view in which the hero
// runs right by himself and a touch anywhere jumps (higher while held). It plays
// the course of the current world (WorldState.WorldMapName, one of
// "map_run_1.json" to "map_run_5.json", and WorldState.WorldMap), and never loads
// the map itself; a world whose map is missing or unreadable goes back to the camp.
//
//   create()         the physics world (gravity down), the backdrop, the layers,
//                    Initialize()
//   Initialize()     the volume, the course (CreateLevel), full hit points,
//                    RuntimeControl, the start of the run 1 s later, TouchControl
//   RuntimeControl   every frame: the run, the fall band, the camera
//   TouchControl     the jump; JumpDistance its hold
//   HeroCollision    Blinker, Gravity, Fall and WIN
//   Win / CleanUpExit / Retry / CleanAll   the endings and the ways out (RaceResults.cpp)
//
//   eng.scenes().registerScene("run", [] { return std::make_unique<game::RaceScene>(); });
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ui/FlagBoard.h"
#include "game/core/ui/HeroFocus.h"
#include "game/core/ui/WorldLayer.h"
#include "game/floor/LevelInfo.h"
#include "game/scenes/RaceCourse.h"
#include "game/scenes/SceneDelays.h"
#include "game/scenes/SideWorld.h"

namespace game {

// The race's own state, rebuilt at every entry.
struct RaceSceneState {
    std::optional<double> PstartX, PstartY;  // the start tile; none until one is found
    std::unique_ptr<LevelInfo> Level;        // the map's level script; none when the map has none
    int Press = 0;                           // frames the jump touch has been held
    bool RunStarted = false;                 // from 1 s after the start the hero runs
    bool GravityDown = true;                 // decides the jump's direction
    bool RaceOver = false;                   // set once, by the win or the fall
    std::optional<float> FinishX;            // the finish marker's x
    float LastX = 0;                         // the hero's x at the fall
    std::shared_ptr<engine::Text> Percent;   // the result line
};

class RaceScene : public engine::Scene {
public:
    // The hero runs this far right each frame.
    static constexpr float kRunStep = 5;
    static constexpr double kRunStartsAfterMs = 1000;
    // Frames a runner resting at a wall stands before he tries the way on again.
    static constexpr int kWallRetryFrames = 15;

    RaceScene();
    ~RaceScene() override;

    void create() override;
    void destroy() override;

    void Initialize();
    void CreateLevel();
    void EquipCheck();
    void RuntimeControl();
    bool TouchControl(const engine::TouchEvent& e);
    void JumpDistance();
    void HeroCollision(const engine::CollisionEvent& e);

    // The endings (RaceResults.cpp).
    void Win();
    void CleanUpExit();
    void Retry();
    void DestroyObjects();
    void CleanAll();

    const RaceSceneState& state() const { return state_; }
    // The challenge played (1 to 5), or none on a map of another name.
    std::optional<int> challenge() const { return challenge_; }
    const HeroFocusPtr& hero() const { return hero_; }
    engine::PhysicsWorld& physics() { return *physics_; }
    const std::shared_ptr<engine::Rect>& backdrop() const { return backdrop_; }
    const WorldLayerPtr& world() const { return world_.World; }
    const engine::GroupPtr& tiles() const { return world_.WorldTiles; }
    const FlagBoardPtr& ui() const { return ui_; }
    const std::shared_ptr<engine::Text>& title() const { return title_; }
    const std::vector<RaceBlockPtr>& blocks() const { return blocks_; }
    // The buttons of the result screen, by their label; nullptr when not shown.
    engine::DisplayObjectPtr button(const std::string& label) const;
    bool holding() const { return hold_.active(); }
    bool running() const { return runtime_.active(); }
    bool listening() const { return touch_.active(); }

private:
    bool leaveWhenUnplayable();
    void buildLayers();
    void LoadMapData();
    void showTitle();
    void centreCamera();
    // Whether this frame's run step is taken, from where the runner stands.
    bool runStep(float x, bool resting);
    void endHold();
    void stopTouches();
    void startJump();
    void flipGravity();
    void crumble(const RaceBlockPtr& block);
    void blink(const RaceBlock& block);
    // The result screen's buttons: `labels` side by side (one alone in the middle).
    void showButtons(const std::vector<std::string>& labels);
    void showResult(const std::string& line);
    void press(const std::string& label);
    void leave(const std::string& scene);

    std::unique_ptr<engine::PhysicsWorld> physics_;
    RaceSceneState state_;
    std::optional<int> challenge_;
    std::shared_ptr<engine::Rect> backdrop_;
    SideWorld world_;
    FlagBoardPtr ui_;
    std::shared_ptr<engine::Text> title_;
    HeroFocusPtr hero_;
    std::vector<RaceBlockPtr> blocks_;
    std::vector<engine::DisplayObjectPtr> buttons_;
    float vyAFrameAgo_ = 0;       // the runner's vertical speed one step before the last
    float progressX_ = 0;         // the farthest the runner has got
    int framesWithoutProgress_ = 0;
    std::optional<float> stepFrom_;  // where the last run step started; none when none was taken
    int waitAtWall_ = 0;             // frames the runner stands at a wall before trying it again
    bool jumpStarted_ = false;       // a touch started a jump since the last run step
    bool unloaded_ = false;
    // Every callback of the scene: the scene's scope (transitions, buttons, the
    // hero's contacts), the three listeners that end on their own, the delayed calls.
    engine::Subscription runtime_, touch_, hold_;
    SceneDelays delays_;
};

}  // namespace game
