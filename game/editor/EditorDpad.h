#pragma once
// The play-test's own d-pad (`editor_control`): a finger on the left half of the
// screen drags a small sensor over four arrow sensors; the arrow it enters sets
// the hero's direction, and every frame the finger is down the hero is pushed
// that way and the camera keeps him where he stands on the screen.
//
//   EditorControl().Initialize(eng, hero, touchLayer, world, ui);   // after the
//       // world's lx, ly, the touch surface and ui->mode "Action" are set
//   ...
//   EditorControl().Destroy();                                       // before leaving
//
// "Dpad Locked" "true" fixes the pad at the lower left; otherwise it is drawn
// round each touch. The state is the process's, like the game's own d-pad, and
// outlives the scenes that use it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/Image.h"
#include "engine/physics/BodyOwner.h"
#include "engine/physics/CollisionEvent.h"
#include "game/core/ui/FlagBoard.h"
#include "game/core/ui/HeroFocus.h"
#include "game/core/ui/WorldLayer.h"

namespace engine {
class Engine;
}

namespace game {

class EditorDpadModule {
public:
    enum class Direction { None, Up, Down, Left, Right };
    struct Arrow : engine::BodyOwner {
        Direction type = Direction::None;
        std::shared_ptr<engine::Image> image;
    };
    using ArrowPtr = std::shared_ptr<Arrow>;

    void Initialize(engine::Engine& eng, HeroFocusPtr focus, engine::GroupPtr touchLayer, WorldLayerPtr world,
                    FlagBoardPtr ui);
    // DpadDestroy: no finger, no arrows, the hero stopped on his standing frame.
    void Destroy();
    // DpadTouch: takes every event it is given.
    bool Touch(engine::TouchEvent& e);
    void Reset();

    Direction MovementType = Direction::None;
    bool hasFinger() const { return finger_ != nullptr; }
    const std::shared_ptr<engine::Image>& finger() const;
    // The pad on screen now.
    const std::vector<ArrowPtr>& arrows() const { return current_; }

private:
    struct Finger {
        std::shared_ptr<engine::Image> image;
        engine::Subscription step;  // Movement, every frame
        engine::Scope contacts;     // DpadCollision
    };
    void DpadCreate(float cx, float cy);
    void DpadCreateLocked();
    void buildPad(float cx, float cy, float alpha);
    void DpadCollision(const engine::CollisionEvent& e);
    void Movement();
    void makeFinger(float x, float y);
    static void removeFinger(Finger& f);
    void snapCamera();
    void standStill();
    bool locked() const;

    engine::Engine* eng_ = nullptr;
    HeroFocusPtr Focus;
    FlagBoardPtr uiGroup;
    engine::GroupPtr touchLayer_;
    std::shared_ptr<Finger> finger_;
    std::vector<ArrowPtr> current_, built_;
    std::set<int> padTouches_;          // the touches that began on the pad's half
    engine::Subscription touch_;
    engine::Scope releases_;            // the fixed pad's finger removals
};

EditorDpadModule& EditorControl();

}  // namespace game
