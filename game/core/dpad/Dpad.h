#pragma once
#include <memory>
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

// The on-screen d-pad: a finger on the left half of the screen drags a small sensor
// over four arrow sensors; the arrow it touches sets the walking direction, and
// every frame of play the hero gets an impulse that way. Two layouts, by the
// setting "Dpad Locked": a pad fixed at the lower left, or one drawn where the
// touch begins.
class DpadModule {
public:
    // The owner of an arrow's sensor body: the finger's contact answers it.
    struct Arrow : engine::BodyOwner {
        std::string type;  // "up", "down", "left", "right"
        std::shared_ptr<engine::Image> image;
    };
    using ArrowPtr = std::shared_ptr<Arrow>;

    // `eng` runs the pad's per-frame step, touch focus and vibration.
    void Initialize(engine::Engine& eng, HeroFocusPtr hero, engine::GroupPtr viewport, WorldLayerPtr world,
                    FlagBoardPtr ui);
    void FocusUpdate(HeroFocusPtr hero, engine::GroupPtr viewport, WorldLayerPtr world, FlagBoardPtr ui);
    void Destroy();
    // Takes the touch listener off the touch layer (the caller does this before
    // Destroy and before a new Initialize).
    void RemoveTouch();
    // The pad made anew when a screen over play closes: the layout the setting
    // "Dpad Locked" now asks for, no finger, the hero standing.
    void Rebuild(engine::Engine& eng, HeroFocusPtr hero, engine::GroupPtr viewport, WorldLayerPtr world,
                 FlagBoardPtr ui);
    // Lets go of the finger that drives the pad, as its end would: the hero stops,
    // a locked pad stays drawn and a floating one goes. Also when a screen comes
    // over the pad, whose "ended" may then never come.
    void LetGo();
    // Whether the pad takes touches (not while the HUD is hidden).
    bool listening() const { return touch_.active(); }

    bool Touch(engine::TouchEvent& e);
    void Movement();
    void Collision(const engine::CollisionEvent& e);
    void Create(float cx, float cy);  // the floating pad around a touch
    // Where the locked pad stands and how far out its arrows lie: keys and
    // gamepads press the pad there, whichever way it is set.
    static engine::Point LockedCentre();
    static constexpr float kArrowReach = 60;

    // "up", "down", "left", "right", "none"; empty before the first touch.
    std::string MovementType;
    bool stopped() const { return stop_; }
    bool hasFinger() const { return finger_ != nullptr; }
    const std::vector<ArrowPtr>& arrows() const { return arrows_; }
    const HeroFocusPtr& focus() const { return Focus; }

    void Reset();  // back to the state at load (tests)

private:
    void buildPad(float cx, float cy, float alpha);
    void makeFinger(float x, float y);
    void removeFinger();
    // Stops the hero, snaps the camera, clears the direction and shows the first
    // frame (unless he blocks and the block pose is to stay).
    void stopWalking(bool keepBlockPose);
    void snapCamera();
    bool padLocked() const;
    void setArrowLook(Arrow& a, bool pressed);
    void setTouchFocus(const engine::GroupPtr& layer, int touchId);

    engine::Engine* eng_ = nullptr;
    HeroFocusPtr Focus;
    FlagBoardPtr uiGroup;
    std::shared_ptr<engine::Image> finger_;
    int touchId_ = -1;  // the touch that drives the pad
    std::vector<ArrowPtr> arrows_;
    bool stop_ = false;
    engine::Subscription touch_;   // Touch on the touch layer
    engine::Subscription covered_; // LetGo when a screen comes over play
    engine::Subscription fingerStep_;  // Movement, every frame while a finger is down
    engine::Scope fingerScope_;        // the finger's contact handler
};

// The process-wide d-pad.
DpadModule& Dpad();

}  // namespace game
