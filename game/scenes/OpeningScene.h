#pragma once
// The scene "intro2": the opening cutscene of a first start. The camp in a night
// storm (rain, lightning, a battle heard off-screen for ten seconds); then the hero
// drops out of the sky spinning, lands beside the fire and lies still, the view
// shakes, the screen fades to black, "Intro Seen" is saved and the scene changes
// to "game". Everything runs from delayed calls started when it is built and from
// one per-frame step; it takes no input.
//
//   0 ms        the camp (reduced builder), the intro camp's script, the shadow
//   1 ms        the hero, 400 px above the landing point; the view on that point
//   20 ms on    RuntimeControl: the hero to the front, jolts, shadow, rain, lightning
//   0.5-10 s    22 battle sounds
//   10.5 s      the fall (1.3 s), then the landing: 20 jolts
//   +2 s        the fade to black; music fades out; RuntimeControl stops 2 s on
//   +6 s        music stopped, "Intro Seen" saved, on to "game"
//
//   eng.scenes().registerScene("intro2", [] { return std::make_unique<game::OpeningScene>(); });
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/Sprite.h"
#include "game/core/ui/FlagBoard.h"
#include "game/core/ui/WorldLayer.h"
#include "game/floor/FloorPieces.h"
#include "game/floor/LevelInfo.h"
#include "game/scenes/SceneDelays.h"
#include "game/scenes/SideWorld.h"

namespace game {

struct OpeningState {
    std::optional<double> PstartX, PstartY;  // the landing point
    std::unique_ptr<LevelInfo> Level;        // the intro camp's script, when the build has it
    std::shared_ptr<engine::Image> Shadow;
    int Shake = 0;                           // jolts of the view still to come
    bool jolting = false;
    float shadowStep = 0.1f;
    bool ChangeScene = false;                // set at the very end: the rain stops
};

struct OpeningHero {
    std::shared_ptr<engine::Sprite> sprite;
    float oldx = 0, oldy = 0;                // the landing point, 17 px up
    int contact = 0;                         // depth contacts under way
};

struct RainDrop {
    std::shared_ptr<engine::Rect> object;
    int speed = 5;                           // px a frame
    int life = 0, maxlife = 100;
    std::uint64_t bornInFrame = 0;
};

class OpeningScene : public engine::Scene {
public:
    static constexpr double kFallAtMs = 10500;
    static constexpr double kFallMs = 1300;
    static constexpr int kDrops = 4;         // new drops a frame

    OpeningScene();
    ~OpeningScene() override;

    void create() override;
    void destroy() override;

    void Initialize();
    void CreateLevel();
    void EquipCheck();
    void RuntimeControl(const engine::FrameEvent& e);
    void HeroCollision(const engine::CollisionEvent& e);

    const OpeningState& state() const { return state_; }
    const OpeningHero& hero() const { return hero_; }
    const WorldLayerPtr& world() const { return world_.World; }
    const engine::GroupPtr& tiles() const { return world_.WorldTiles; }
    const engine::GroupPtr& front() const { return world_.WorldFront; }
    std::size_t drops() const { return rain_.size(); }
    bool running() const { return runtime_.active(); }

    // The battle heard off-screen: when each sound plays, in ms from the start.
    struct BattleSound {
        double ms;
        engine::SoundPtr (*sound)();
    };
    static const std::vector<BattleSound>& battleSounds();

private:
    void buildLayers();
    void LoadMap();
    void jolt();
    void pulseShadow();
    void rain(const engine::FrameEvent& e);
    void RainControl(const engine::FrameEvent& e);
    void lightning();
    void fall();
    void land();
    void fadeOut();
    void end();

    std::unique_ptr<engine::PhysicsWorld> physics_;
    OpeningState state_;
    OpeningHero hero_;
    SideWorld world_;
    engine::GroupPtr Viewport_, top_;
    FlagBoardPtr uiGroup_;
    FloorPieces pieces_;
    std::vector<RainDrop> rain_;
    // Every callback: the scene's scope (transitions, the hero's contacts), the
    // per-frame step and the rain's, the delayed calls.
    engine::Subscription runtime_, rainStep_;
    SceneDelays delays_;
};

}  // namespace game
