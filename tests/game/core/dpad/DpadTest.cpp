#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/dpad/Dpad.h"
#include "game/core/ui/ModalBackdrop.h"
#include "tests/support/game/GameSceneFixture.h"

namespace {

using engine::TouchPhase;
using game::Dpad;

class DpadTest : public dctest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        game::propertyBag.setProperty("Dpad Locked", "true");
        game::propertyBag.setProperty("Dpad Vibrate", "false");
        game::PlayerData.MoveSpeed = 0.5;
    }
    void init() { Dpad().Initialize(eng(), hero, viewport, world, ui); }
    int fingers() const {
        int n = 0;
        for (const auto& c : viewport->children()) {
            auto img = std::dynamic_pointer_cast<engine::Image>(c);
            if (img && img->path() == "GFX/finger_2.png") ++n;
        }
        return n;
    }
    float heroY() const { return hero->sprite->y(); }
};

// Locked pad centre: (W - 180, H + 60).
constexpr float kCx = 60, kCy = 220;

TEST_F(DpadTest, ASlideOntoAnArrowWalksTheHeroAtTheImpulseSpeedAndALiftStopsHim) {
    init();
    ASSERT_EQ(Dpad().arrows().size(), 4u);
    touch(TouchPhase::Began, kCx, kCy);
    stepFrames(3);
    EXPECT_EQ(fingers(), 1);
    EXPECT_EQ(Dpad().MovementType, "") << "the centre touches no arrow";
    EXPECT_FLOAT_EQ(heroY(), 200);

    touch(TouchPhase::Moved, kCx, kCy - 60);
    stepFrames(2);
    EXPECT_EQ(Dpad().MovementType, "up");
    EXPECT_EQ(hero->sprite->sequence(), "WalkUp");
    EXPECT_TRUE(hero->sprite->isPlaying());
    EXPECT_FLOAT_EQ(Dpad().arrows()[0]->image->alpha(), 0.75f);

    // Back to the uncovered middle: the hero walks on up.
    touch(TouchPhase::Moved, kCx, kCy);
    stepFrames(20);
    const float y0 = heroY();
    stepFrames(60);
    // Impulse 0.5 on a circle of radius 13 points (density 1) with damping 125
    // settles at about 97.6 points a second.
    const double m = M_PI * std::pow(13.0 / 60.0, 2), d = 1.0 / (1.0 + 125.0 / 60.0);
    const double expected = 0.5 / m * d / (1 - d) * 60.0;
    EXPECT_NEAR(y0 - heroY(), expected, expected * 0.03);
    EXPECT_EQ(Dpad().MovementType, "up");

    // Lifted on the right half of the screen: that still ends the push.
    touch(TouchPhase::Moved, 400, 100);
    touch(TouchPhase::Ended, 400, 100);
    stepFrames(1);
    const float stoppedAt = heroY();
    stepFrames(10);
    EXPECT_NEAR(heroY(), stoppedAt, 0.01);
    EXPECT_EQ(Dpad().MovementType, "none");
    EXPECT_EQ(fingers(), 0);
    for (const auto& a : Dpad().arrows()) {
        EXPECT_FLOAT_EQ(a->image->alpha(), 0.25f);
        EXPECT_FLOAT_EQ(a->image->xScale(), 1.f);
    }
    // The camera snapped: the world moved by as much as the hero did.
    EXPECT_NEAR(world->y(), 200 - stoppedAt, 0.01);
    EXPECT_FALSE(hero->sprite->isPlaying());
    // A step that still comes after the lift writes nothing into the player's log.
    engine::Log::clear();
    Dpad().Movement();
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front();
}

// A screen laid over play while a finger walks the hero: its "ended" may land on
// the screen or never come, so the pad lets go at once, and the next finger,
// whatever its id, drives it again once the screen is gone.
TEST_F(DpadTest, AScreenLaidOverAHeldPadLetsTheFingerGoAndTheNextFingerWalks) {
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "floating");
        game::propertyBag.setProperty("Dpad Locked", locked ? "true" : "false");
        Dpad().Reset();
        init();
        // The floating pad is drawn around the touch, here where the locked one stands.
        touch(TouchPhase::Began, kCx, kCy, 1);
        touch(TouchPhase::Moved, kCx, kCy - 60, 1);
        stepFrames(2);
        ASSERT_EQ(Dpad().MovementType, "up");
        engine::Scope screenScope;
        auto screen = game::ModalBackdrop(ui, screenScope, 0.95f);
        EXPECT_EQ(Dpad().MovementType, "none");
        EXPECT_EQ(fingers(), 0);
        EXPECT_EQ(Dpad().arrows().size(), locked ? 4u : 0u);
        screenScope.cancelAll();
        screen->removeSelf();
        for (const int id : {1, 2}) {
            touch(TouchPhase::Began, kCx, kCy, id);
            touch(TouchPhase::Moved, kCx, kCy - 60, id);
            stepFrames(2);
            EXPECT_EQ(Dpad().MovementType, "up") << "finger " << id;
            touch(TouchPhase::Ended, kCx, kCy - 60, id);
            stepFrames(1);
        }
    }
}

TEST_F(DpadTest, NoPushWhilePausedAttackingOrBlocking) {
    init();
    touch(TouchPhase::Began, kCx + 60, kCy);
    stepFrames(3);
    ASSERT_EQ(Dpad().MovementType, "right");
    struct Hold {
        const char* why;
        std::function<void(bool)> set;
    };
    const std::vector<Hold> holds = {
        {"paused", [&](bool on) { ui->mode = on ? "Pause" : "Action"; }},
        {"attacking", [&](bool on) { hero->Attacking = on; }},
        {"blocking", [&](bool on) { hero->Blocking = on; }},
    };
    for (const auto& h : holds) {
        h.set(true);
        stepFrames(3);
        const float x = hero->sprite->x();
        stepFrames(10);
        EXPECT_NEAR(hero->sprite->x(), x, 0.1) << h.why;  // what is left of the damped walk
        h.set(false);
        stepFrames(10);
        EXPECT_GT(hero->sprite->x(), x + 5) << "walks on without a new touch after " << h.why;
    }
}

TEST_F(DpadTest, OnlyTheLeftHalfStartsATouchAndASecondTouchLeavesNoFinger) {
    init();
    touch(TouchPhase::Began, 240, 100, 1);  // x == W
    stepFrames(2);
    EXPECT_EQ(fingers(), 0);

    touch(TouchPhase::Began, kCx, kCy);
    stepFrames(1);
    touch(TouchPhase::Began, 100, 50, 2);
    stepFrames(1);
    EXPECT_EQ(fingers(), 1);
    touch(TouchPhase::Ended, 100, 50, 2);
    stepFrames(1);
    EXPECT_EQ(fingers(), 1) << "the second touch's release leaves the pad's own finger";
    touch(TouchPhase::Ended, kCx, kCy);
    stepFrames(1);
    EXPECT_EQ(fingers(), 0);
}

TEST_F(DpadTest, FloatingPadIsDrawnAroundTheTouchAndTakenDownOnRelease) {
    game::propertyBag.setProperty("Dpad Locked", "false");
    game::propertyBag.setProperty("Dpad Vibrate", "true");
    init();
    EXPECT_TRUE(Dpad().arrows().empty());
    touch(TouchPhase::Began, 100, 150);
    stepFrames(1);
    ASSERT_EQ(Dpad().arrows().size(), 4u);
    EXPECT_FLOAT_EQ(Dpad().arrows()[0]->image->alpha(), 0.1f);
    EXPECT_FLOAT_EQ(Dpad().arrows()[0]->image->y(), 90);

    const int buzz = eng().device().vibrations();
    touch(TouchPhase::Moved, 100 - 60, 150);  // onto left
    stepFrames(2);
    touch(TouchPhase::Moved, 100, 150);  // off again
    stepFrames(2);
    EXPECT_EQ(eng().device().vibrations(), buzz + 1);
    EXPECT_EQ(Dpad().MovementType, "left");
    EXPECT_FLOAT_EQ(Dpad().arrows()[2]->image->alpha(), 0.25f) << "entered and left";

    touch(TouchPhase::Ended, 100, 150);
    stepFrames(1);
    EXPECT_TRUE(Dpad().arrows().empty());
    EXPECT_EQ(fingers(), 0);
    EXPECT_EQ(Dpad().MovementType, "none");
}

}  // namespace
