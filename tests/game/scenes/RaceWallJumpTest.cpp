// A runner who stops against a wall two blocks high on a real course and then
// touches the screen jumps at once and gets over it, as a touch at rest does
// anywhere; he is not left pressed at its foot until the stuck rule ends his run.
// The pilot plays the course up to before the wall comes into its view, then the runner is
// let run into it and stand there before the player's touch.
#include <cmath>

#include "tests/game/scenes/RaceFixture.h"
#include "tests/game/scenes/RacePilot.h"

namespace {

using namespace game;
using scenes_test::RaceFixture;
using scenes_test::RacePilot;

struct WallCase {
    const char* map;
    float wallX;  // the wall's blocks' centre
};

class RaceWallJump : public RaceFixture, public ::testing::WithParamInterface<WallCase> {
protected:
    float heroX() { return race().hero()->sprite->x(); }
};

TEST_P(RaceWallJump, ATouchAfterStoppingAtATwoBlockWallJumpsOverIt) {
    const WallCase& c = GetParam();
    RaceScene& r = enterRace(c.map);
    RacePilot pilot(r);
    bool held = false;
    int f = 1;
    for (; f < 3000 && !r.state().RaceOver && (held || heroX() < c.wallX - 190); ++f) {
        pilot.beforeFrame(f, [&](engine::TouchPhase p) {
            touch(p, 240, 160);
            held = p == engine::TouchPhase::Began;
        });
        stepFrames(1);
    }
    ASSERT_FALSE(r.state().RaceOver) << "the pilot lost before the wall";

    // Into the wall, and still there for a while: he has stopped at its foot.
    float stoppedAt = 0;
    int still = 0;
    for (int i = 0; i < 120 && still < 12; ++i) {
        const float before = heroX();
        stepFrames(1);
        still = std::fabs(heroX() - before) < 1 ? still + 1 : 0;
        stoppedAt = heroX();
    }
    ASSERT_EQ(still, 12) << "he never stopped at the wall";
    ASSERT_LT(stoppedAt, c.wallX - 16) << "he stops in front of the wall";
    ASSERT_GT(stoppedAt, c.wallX - 40);
    ASSERT_FALSE(r.state().RaceOver);

    // The player's touch, held for the whole jump.
    touch(engine::TouchPhase::Began, 240, 160);
    stepFrames(kHoldFrames + 1);
    touch(engine::TouchPhase::Ended, 240, 160);
    ASSERT_TRUE(runUntil([&] { return r.state().RaceOver || heroX() > c.wallX + 40; }, 120))
        << "he stayed at the wall's foot, at x " << heroX();
    EXPECT_FALSE(r.state().RaceOver) << "the run ended at the wall";
    EXPECT_GT(heroX(), c.wallX + 40) << "over the wall";
}

INSTANTIATE_TEST_SUITE_P(Courses, RaceWallJump,
                         ::testing::Values(WallCase{"map_run_2", 1643}, WallCase{"map_run_3", 3472}),
                         [](const auto& info) { return std::string(info.param.map); });

}  // namespace
