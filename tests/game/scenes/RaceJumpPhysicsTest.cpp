// The jump's test on vertical speed against the real physics, over many frames of
// a runner moved along rows of blocks as the race moves him. What it shows:
//  - running on flat ground the runner's vertical speed is exactly 0, frame after
//    frame, however long he runs;
//  - at the top of a tapped jump it is exactly 0 too, for one frame (580 points a
//    second up, less 60 a frame), so a test of "exactly 0" alone jumps in mid-air;
//  - after a landing he hops for a few frames (the blocks' bounce of 0.2 wins over
//    his 0) before he rests;
//  - standing at the foot of a wall two blocks high (a 30-point runner between the
//    ground and the wall's second block, 30 points apart) he rests, and a touch
//    lifts him there as anywhere: he is not shoved into the wall's corner, whose
//    contact would take the jump's push.
#include <cmath>

#include "game/scenes/RaceRules.h"
#include "tests/game/scenes/RaceFixture.h"

namespace {

using namespace game;
using scenes_test::RaceFixture;

class RaceJumpPhysics : public RaceFixture {
protected:
    float vy() { return race().hero()->body()->getLinearVelocity().y; }
    float y() { return race().hero()->sprite->y(); }
};

TEST_F(RaceJumpPhysics, RunningOnFlatGroundTheSpeedStaysExactlyZeroAndEveryTouchJumps) {
    writeMap(flatCourse("map_run_9", 600));
    RaceScene& r = enterRace("map_run_9");
    ASSERT_TRUE(runUntil([&] { return r.state().RunStarted; }));
    int resting = 0, jumps = 0;
    float before = vy();
    for (int frame = 0; frame < 3000; ++frame) {
        stepFrames(1);
        const float now = vy();
        if (std::fabs(y() - kRestY) < 1.5f && now == 0 && before == 0) {
            ++resting;
            EXPECT_TRUE(JumpAccepted(now, before, true));
            // Every 50 frames of rest, a tap: it must lift him.
            if (resting % 50 == 0) {
                touch(engine::TouchPhase::Began, 240, 160);
                touch(engine::TouchPhase::Ended, 240, 160);
                stepFrames(1);
                EXPECT_LT(vy(), -500) << "a touch at rest jumps, frame " << frame;
                jumps += vy() < -500;
            }
        }
        before = vy();
    }
    EXPECT_GT(resting, 1500);
    EXPECT_GE(jumps, 30);
    EXPECT_GT(race().hero()->sprite->x(), 31 * 400) << "he ran the whole way";
}

TEST_F(RaceJumpPhysics, AtTheTopOfATappedJumpTheSpeedIsZeroForOneFrameAndATouchThereDoesNotJump) {
    writeMap(flatCourse("map_run_9", 60));
    RaceScene& r = enterRace("map_run_9");
    int still = 0;
    ASSERT_TRUE(runUntil([&] { return (still = vy() == 0 ? still + 1 : 0) >= 3; }, 200));
    touch(engine::TouchPhase::Began, 240, 160);
    touch(engine::TouchPhase::Ended, 240, 160);
    stepFrames(1);
    float before = vy();
    ASSERT_LT(before, -500);
    ASSERT_TRUE(runUntil([&] {
        const float now = vy();
        const bool top = now == 0;
        if (!top) before = now;
        return top;
    }, 30));
    EXPECT_EQ(before, -60) << "one frame of gravity before the top";
    EXPECT_FALSE(JumpAccepted(0, before, true));
    const float top = y();
    touch(engine::TouchPhase::Began, 240, 160);
    stepFrames(1);
    EXPECT_FALSE(r.holding());
    EXPECT_GT(vy(), 0) << "he comes down";
    EXPECT_GE(y(), top);
    touch(engine::TouchPhase::Ended, 240, 160);
    stepFrames(1);
}

TEST_F(RaceJumpPhysics, AfterALandingTheRunnerHopsAFewFramesBeforeHeRests) {
    writeMap(flatCourse("map_run_9", 60));
    enterRace("map_run_9");
    int still = 0;
    ASSERT_TRUE(runUntil([&] { return (still = vy() == 0 ? still + 1 : 0) >= 3; }, 200));
    touch(engine::TouchPhase::Began, 240, 160);
    touch(engine::TouchPhase::Ended, 240, 160);
    stepFrames(1);
    // Down again: from the first frame back on the ground until he rests.
    ASSERT_TRUE(runUntil([&] { return vy() > 400; }, 60));
    ASSERT_TRUE(runUntil([&] { return vy() < 400; }, 10));
    // Until he is still two frames running (the top of a hop is still for one).
    int hopping = 0;
    float upward = 0, before = vy();
    while (!(vy() == 0 && before == 0) && hopping < 30) {
        upward = std::min(upward, vy());
        ++hopping;
        before = vy();
        stepFrames(1);
    }
    EXPECT_GE(hopping, 3);
    EXPECT_LE(hopping, 12);
    EXPECT_LT(upward, -60) << "the bounce sends him up again";
}

TEST_F(RaceJumpPhysics, AtTheFootOfATwoBlockWallTheRunnerRestsAndATouchLiftsHimOverIt) {
    MapFile m = flatCourse("map_run_9", 20);
    for (int h = 1; h <= 2; ++h)
        m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, 31.0 * 8, kGroundY - 31 * h, "wall_" + std::to_string(h)));
    writeMap(m);
    RaceScene& r = enterRace("map_run_9");
    ASSERT_TRUE(runUntil([&] { return r.state().RunStarted && race().hero()->sprite->x() > 31 * 8 - 32; }, 200));
    // Every frame of his standing there counts as rest, those on which he tries the
    // way on again too; then a touch lifts him at once, and over the wall.
    for (int frame = 0; frame < 40; ++frame) {
        stepFrames(1);
        ASSERT_NEAR(y(), kRestY, 2.5f) << "he stands at the wall's foot, frame " << frame;
        EXPECT_LT(std::fabs(vy()), kRestingSpeed) << frame;
    }
    touch(engine::TouchPhase::Began, 240, 160);
    stepFrames(1);
    EXPECT_LT(vy(), -500) << "a touch at rest jumps";
    stepFrames(kHoldFrames);
    touch(engine::TouchPhase::Ended, 240, 160);
    EXPECT_TRUE(runUntil([&] { return race().hero()->sprite->x() > 31 * 8 + 31; }, 60)) << "over the wall";
    EXPECT_FALSE(r.state().RaceOver);
}

}  // namespace
