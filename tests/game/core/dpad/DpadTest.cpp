#include <cmath>

#include <gtest/gtest.h>

#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sprite/Sprite.h"
#include "game/core/GameState.h"
#include "game/core/dpad/Dpad.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TouchPhase;
using game::Dpad;

// The game scene's layers as the d-pad sees them: the world (camera-moved) with
// the hero in it, the touch layer above it and the flag board on top.
class DpadTest : public dctest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::ResetGameState();
        Dpad().Reset();
        game::propertyBag.setProperty("Dpad Locked", "true");
        game::propertyBag.setProperty("Dpad Vibrate", "false");
        game::PlayerData.MoveSpeed = 0.5;
        physics = std::make_unique<engine::PhysicsWorld>();
        world = game::WorldLayer::create(stage());
        viewport = engine::Group::create(stage());
        auto catcher = engine::Rect::create(viewport, 240, 160, 1000, 1000);
        catcher->setVisible(false);
        catcher->setHitTestable(true);
        ui = game::FlagBoard::create(stage());
        hero = std::make_shared<game::HeroFocus>();
        auto sheet = engine::ImageSheet::create("GFX/none.png", {engine::SheetFrameRect{0, 0, 8, 8}});
        std::vector<engine::SequenceData> seqs;
        for (const char* n : {"WalkDown", "WalkUp", "WalkLeft", "WalkRight"}) {
            engine::SequenceData s;
            s.name = n;
            s.count = 1;
            seqs.push_back(s);
        }
        hero->sprite = engine::Sprite::create(world, sheet, seqs);
        hero->sprite->setPosition(300, 200);
        engine::BodyDef def;
        def.type = engine::BodyType::Dynamic;
        def.fixtures = {engine::FixtureDef::circle(13).withDensity(1).withFriction(0).withBounce(0)};
        def.isFixedRotation = true;
        def.linearDamping = 125;
        ASSERT_TRUE(physics->addBody(hero->sprite, def));
        world->lx = 300;
        world->ly = 200;
    }
    void TearDown() override {
        Dpad().Reset();
        physics.reset();
        game::ResetGameState();
        EngineFixture::TearDown();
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

    std::unique_ptr<engine::PhysicsWorld> physics;
    game::WorldLayerPtr world;
    engine::GroupPtr viewport;
    game::FlagBoardPtr ui;
    game::HeroFocusPtr hero;
};

// Locked pad centre: (W - 180, H + 60).
constexpr float kCx = 60, kCy = 220;

TEST_F(DpadTest, ASlideOntoAnArrowWalksTheHeroAtTheImpulseSpeedAndALiftStopsHim) {
    init();
    ASSERT_EQ(Dpad().arrows().size(), 4u);
    touch(TouchPhase::Began, 0, kCx, kCy);
    stepFrames(3);
    EXPECT_EQ(fingers(), 1);
    EXPECT_EQ(Dpad().MovementType, "") << "the centre touches no arrow";
    EXPECT_FLOAT_EQ(heroY(), 200);

    touch(TouchPhase::Moved, 0, kCx, kCy - 60);
    stepFrames(2);
    EXPECT_EQ(Dpad().MovementType, "up");
    EXPECT_EQ(hero->sprite->sequence(), "WalkUp");
    EXPECT_TRUE(hero->sprite->isPlaying());
    EXPECT_FLOAT_EQ(Dpad().arrows()[0]->image->alpha(), 0.75f);

    // Back to the uncovered middle: the hero walks on up.
    touch(TouchPhase::Moved, 0, kCx, kCy);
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
    touch(TouchPhase::Moved, 0, 400, 100);
    touch(TouchPhase::Ended, 0, 400, 100);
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
}

TEST_F(DpadTest, NoPushWhilePausedAttackingOrBlocking) {
    init();
    touch(TouchPhase::Began, 0, kCx + 60, kCy);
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
    touch(TouchPhase::Began, 1, 240, 100);  // x == W
    stepFrames(2);
    EXPECT_EQ(fingers(), 0);

    touch(TouchPhase::Began, 0, kCx, kCy);
    stepFrames(1);
    touch(TouchPhase::Began, 2, 100, 50);
    stepFrames(1);
    EXPECT_EQ(fingers(), 1);
    touch(TouchPhase::Ended, 2, 100, 50);
    stepFrames(1);
    EXPECT_EQ(fingers(), 1) << "the second touch's release leaves the pad's own finger";
    touch(TouchPhase::Ended, 0, kCx, kCy);
    stepFrames(1);
    EXPECT_EQ(fingers(), 0);
}

TEST_F(DpadTest, FloatingPadIsDrawnAroundTheTouchAndTakenDownOnRelease) {
    game::propertyBag.setProperty("Dpad Locked", "false");
    game::propertyBag.setProperty("Dpad Vibrate", "true");
    init();
    EXPECT_TRUE(Dpad().arrows().empty());
    touch(TouchPhase::Began, 0, 100, 150);
    stepFrames(1);
    ASSERT_EQ(Dpad().arrows().size(), 4u);
    EXPECT_FLOAT_EQ(Dpad().arrows()[0]->image->alpha(), 0.1f);
    EXPECT_FLOAT_EQ(Dpad().arrows()[0]->image->y(), 90);

    const int buzz = eng().device().vibrations();
    touch(TouchPhase::Moved, 0, 100 - 60, 150);  // onto left
    stepFrames(2);
    touch(TouchPhase::Moved, 0, 100, 150);  // off again
    stepFrames(2);
    EXPECT_EQ(eng().device().vibrations(), buzz + 1);
    EXPECT_EQ(Dpad().MovementType, "left");
    EXPECT_FLOAT_EQ(Dpad().arrows()[2]->image->alpha(), 0.25f) << "entered and left";

    touch(TouchPhase::Ended, 0, 100, 150);
    stepFrames(1);
    EXPECT_TRUE(Dpad().arrows().empty());
    EXPECT_EQ(fingers(), 0);
    EXPECT_EQ(Dpad().MovementType, "none");
}

}  // namespace
