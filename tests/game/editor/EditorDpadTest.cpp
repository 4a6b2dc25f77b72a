// The play-test's d-pad: the floating and the fixed pad, entering arrows,
// walking and the camera, the right half, a second touch, and letting go.
#include "game/core/GameState.h"
#include "game/editor/EditorDpad.h"
#include "tests/support/game/GameSceneFixture.h"

namespace {

using namespace game;
using Direction = EditorDpadModule::Direction;

// Plays touches into the editor's d-pad on a live scene and checks what comes out: the arrows
// shown, the finger followed, the direction chosen and how far the hero really moves. A test calls
// bind() first to choose the floating or the fixed pad, then feeds touches through at(), which
// also runs a frame, and steps more frames where walking or a change of direction needs time.
// Direction and movement are checked apart, because the pad can hold a direction while the hero
// stands still.
class EditorDpad : public dctest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Set after the base SetUp so that nothing done there replaces it. The distances below,
        // such as more than 10 points walked, are for this speed.
        PlayerData.MoveSpeed = 0.5;
    }
    void bind(bool locked) {
        // The setting must be stored before Initialize, which builds the fixed pad at once: its
        // four arrows are there before a touch.
        propertyBag.setProperty("Dpad Locked", locked ? "true" : "false");
        EditorControl().Initialize(eng(), hero, viewport, world, ui);
    }
    void at(engine::TouchPhase p, float x, float y, int id = 0) {
        touch(p, x, y, id);
        stepFrames(1);
    }
    float heroX() const { return hero->sprite->x(); }
    float heroY() const { return hero->sprite->y(); }
    // The hero's place on the screen (the world moves under him).
    float heroScreenX() const { return world->x() + hero->sprite->x(); }
    EditorDpadModule& pad() { return EditorControl(); }
    // The fixed arrows sit 60 points from this centre, so the up arrow is at (60, 160) and the
    // right one at (120, 220).
    static constexpr float kCx = 60, kCy = 220;  // the fixed pad's centre
};

TEST_F(EditorDpad, TheFloatingPadNeedsTheFingerToTravelTowardAnArrow) {
    bind(false);
    EXPECT_TRUE(pad().arrows().empty());
    at(engine::TouchPhase::Began, 100, 200);
    ASSERT_EQ(pad().arrows().size(), 4u);
    for (const auto& a : pad().arrows()) EXPECT_FLOAT_EQ(a->image->alpha(), 0.1f);
    stepFrames(10);
    EXPECT_EQ(pad().MovementType, Direction::None) << "the finger starts 15 points from every tip";
    EXPECT_FLOAT_EQ(heroX(), kHeroX);
    at(engine::TouchPhase::Moved, 109, 200);
    stepFrames(2);
    EXPECT_EQ(pad().MovementType, Direction::None);
    // From the start at x = 100, 9 points of travel were too few and 11 are enough, which pins the
    // threshold between them.
    at(engine::TouchPhase::Moved, 111, 200);
    stepFrames(2);
    EXPECT_EQ(pad().MovementType, Direction::Right);
    EXPECT_EQ(hero->sprite->sequence(), "WalkRight");
    EXPECT_TRUE(hero->sprite->isPlaying());
    // Taken once he is already walking, so the later comparison leaves out the start of the walk.
    const float screen = heroScreenX();
    stepFrames(20);
    EXPECT_GT(heroX(), kHeroX + 10);
    // Within the one frame he walks between the camera and the physics step.
    EXPECT_NEAR(heroScreenX(), screen, 3) << "the camera keeps him in place";
    // Letting go: no pad, no finger, standing still on his first frame.
    at(engine::TouchPhase::Ended, 111, 200);
    EXPECT_TRUE(pad().arrows().empty());
    EXPECT_FALSE(pad().hasFinger());
    EXPECT_EQ(pad().MovementType, Direction::None);
    EXPECT_FALSE(hero->sprite->isPlaying());
    EXPECT_EQ(hero->sprite->frame(), 1);
    const float x = heroX();
    stepFrames(10);
    EXPECT_NEAR(heroX(), x, 0.5);
}

TEST_F(EditorDpad, OnTheFixedPadATouchWalksOnlyOnceItIsOnAnArrow) {
    bind(true);
    ASSERT_EQ(pad().arrows().size(), 4u);
    // Index 0 is the up arrow: y grows downwards, so 60 less than the centre's y is above it.
    EXPECT_FLOAT_EQ(pad().arrows()[0]->image->x(), kCx);
    EXPECT_FLOAT_EQ(pad().arrows()[0]->image->y(), kCy - 60);
    at(engine::TouchPhase::Began, kCx, kCy);
    stepFrames(5);
    EXPECT_EQ(pad().MovementType, Direction::None);
    // Up, then straight into the left arrow: it turns without stopping.
    at(engine::TouchPhase::Moved, kCx, kCy - 50);
    stepFrames(5);
    EXPECT_EQ(pad().MovementType, Direction::Up);
    EXPECT_LT(heroY(), kHeroY);
    // Kept across the next move, to check that this same arrow goes from its pressed look back to
    // its resting alpha.
    auto up = pad().arrows()[0];
    EXPECT_FLOAT_EQ(up->image->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(up->image->xScale(), 0.85f);
    at(engine::TouchPhase::Moved, kCx - 50, kCy);
    stepFrames(3);
    EXPECT_EQ(pad().MovementType, Direction::Left);
    EXPECT_FLOAT_EQ(up->image->alpha(), 0.25f) << "the arrow it left rests again";
    // Off into the middle of the pad: the direction lasts.
    at(engine::TouchPhase::Moved, kCx, kCy);
    // Read after the finger is back in the middle, so that only walking done from there counts.
    const float x = heroX();
    stepFrames(10);
    EXPECT_EQ(pad().MovementType, Direction::Left);
    EXPECT_LT(heroX(), x);
    at(engine::TouchPhase::Ended, kCx, kCy);
    EXPECT_EQ(pad().arrows().size(), 4u) << "the fixed pad stays";
    EXPECT_FALSE(pad().hasFinger());
    // A touch that begins on an arrow walks at once.
    at(engine::TouchPhase::Began, kCx + 60, kCy);
    stepFrames(2);
    EXPECT_EQ(pad().MovementType, Direction::Right);
    at(engine::TouchPhase::Ended, kCx + 60, kCy);
    stepFrames(2);
    for (const auto& a : pad().arrows()) EXPECT_FLOAT_EQ(a->image->alpha(), 0.25f);
}

TEST_F(EditorDpad, TheRightHalfIsNoBusinessOfThePad) {
    bind(false);
    at(engine::TouchPhase::Began, 300, 200);
    EXPECT_TRUE(pad().arrows().empty());
    EXPECT_FALSE(pad().hasFinger());
    // Ends the ignored touch, so that the same id can begin afresh on the left.
    at(engine::TouchPhase::Ended, 300, 200);
    // A pad touch whose moves go right stops being followed there...
    at(engine::TouchPhase::Began, 100, 200);
    at(engine::TouchPhase::Moved, 130, 200);
    stepFrames(2);
    ASSERT_EQ(pad().MovementType, Direction::Right);
    const float fx = pad().finger()->x();
    at(engine::TouchPhase::Moved, 260, 200);
    EXPECT_FLOAT_EQ(pad().finger()->x(), fx);
    // ...and lifted there it still lets go: the hero does not walk on alone.
    at(engine::TouchPhase::Ended, 260, 200);
    EXPECT_EQ(pad().MovementType, Direction::None);
    EXPECT_FALSE(pad().hasFinger());
    const float x = heroX();
    // Long enough to tell: a walking hero covers far more than the 0.5 allowed here.
    stepFrames(20);
    EXPECT_NEAR(heroX(), x, 0.5);
}

TEST_F(EditorDpad, ASecondTouchTakesThePadOverAndTheFirstToEndLetsGo) {
    bind(false);
    at(engine::TouchPhase::Began, 100, 200, 1);
    at(engine::TouchPhase::Moved, 100, 170, 1);
    stepFrames(2);
    ASSERT_EQ(pad().MovementType, Direction::Up);
    at(engine::TouchPhase::Began, 150, 250, 2);
    ASSERT_EQ(pad().arrows().size(), 4u);
    EXPECT_FLOAT_EQ(pad().arrows()[0]->image->x(), 150) << "rebuilt round the new touch";
    // The new finger has not travelled yet, so the first touch's Up is dropped rather than carried
    // over.
    EXPECT_EQ(pad().MovementType, Direction::None);
    at(engine::TouchPhase::Moved, 150, 280, 2);
    stepFrames(2);
    EXPECT_EQ(pad().MovementType, Direction::Down);
    at(engine::TouchPhase::Ended, 100, 170, 1);
    EXPECT_FALSE(pad().hasFinger());
    EXPECT_TRUE(pad().arrows().empty());
    // Touch 2 is still down, but a move alone does not bring the pad back.
    at(engine::TouchPhase::Moved, 150, 200, 2);
    EXPECT_FALSE(pad().hasFinger());
    at(engine::TouchPhase::Ended, 150, 200, 2);
}

TEST_F(EditorDpad, AnArrowEnteredVibratesWhenTheSettingSaysSo) {
    propertyBag.setProperty("Dpad Vibrate", "true");
    bind(true);
    at(engine::TouchPhase::Began, kCx, kCy - 50);
    stepFrames(2);
    // Three frames have passed on the arrow, so a count of one shows that entering it vibrates,
    // not resting on it.
    EXPECT_EQ(eng().device().vibrations(), 1);
    at(engine::TouchPhase::Ended, kCx, kCy - 50);
}

TEST_F(EditorDpad, NothingWalksWhileTheHostIsPausedOrTheHeroBlocks) {
    bind(true);
    ui->mode = "Pause";
    at(engine::TouchPhase::Began, kCx + 60, kCy);
    stepFrames(10);
    EXPECT_EQ(pad().MovementType, Direction::Right);
    EXPECT_FLOAT_EQ(heroX(), kHeroX);
    // No new touch is sent: the direction held through the pause starts to move him once the mode
    // changes.
    ui->mode = "Action";
    stepFrames(5);
    EXPECT_GT(heroX(), kHeroX);
    at(engine::TouchPhase::Ended, kCx + 60, kCy);
    // Set between touches, so the next one begins with the block in place. Unlike the pause, it
    // keeps the direction itself at None.
    hero->Blocking = true;
    at(engine::TouchPhase::Began, kCx, kCy + 60);
    stepFrames(3);
    EXPECT_EQ(pad().MovementType, Direction::None) << "a blocking hero takes no direction";
    at(engine::TouchPhase::Ended, kCx, kCy + 60);
}

TEST_F(EditorDpad, DestroyClearsThePadAndStopsTheHero) {
    bind(true);
    at(engine::TouchPhase::Began, kCx + 60, kCy);
    stepFrames(5);
    // Called with the finger still down, so the clearing cannot come from a release. It removes
    // even the fixed arrows, which a release leaves standing.
    pad().Destroy();
    EXPECT_TRUE(pad().arrows().empty());
    EXPECT_FALSE(pad().hasFinger());
    EXPECT_EQ(pad().MovementType, Direction::None);
    // No frame is stepped after Destroy, so the zero velocity must come from the call itself.
    const auto v = hero->body()->getLinearVelocity();
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 0);
}

}  // namespace
