// Vero's fishing invitation, stage by stage, played through the dialogue box and
// the prompt's buttons as a player would.
#include "engine/display/Shapes.h"
#include "game/camp/FishingInvitation.h"
#include "tests/game/camp/CampEventsFixture.h"

namespace {

using namespace game;
using dc_test::CampEventsTest;

// Plays Vero's talk from the scan to its end: lines are tapped away, the prompt comes up, and Yes
// or No decides what follows. The talk moves on in frame steps once the line queue is empty, which
// is why the tests step a frame after reading. Dressing the hero is a handshake over the board's
// FishingOutfit field, in which the tests play the scene's part. The stored "Seen Fishing
// Tutorial" setting picks the first-time or the returning path, so it must be set before the scan.
class FishingInvitationTest : public CampEventsTest {
protected:
    const FishingInvitation& talk() const { return Event.invitation(); }
    // Began and Ended at the same spot make one press; the frame afterwards lets the talk act on
    // it before the caller checks.
    void press(float x) {
        touch(engine::TouchPhase::Began, x, FishingPrompt::kButtonY);
        touch(engine::TouchPhase::Ended, x, FishingPrompt::kButtonY);
        stepFrames(1);
    }
    void pressYes() { press(FishingPrompt::kYesX); }
    void pressNo() { press(FishingPrompt::kNoX); }
    // Scans Vero and reads the invitation: the prompt is up.
    CampObjectPtr toThePrompt(const std::string& seen) {
        propertyBag.setProperty("Seen Fishing Tutorial", seen);
        CampObjectPtr v = vero();
        Event.Scanned(v);
        readLines();
        // readLines stops as soon as the queue is empty; this frame gives the talk its chance to
        // notice that and put up the prompt.
        stepFrames(1);
        EXPECT_EQ(talk().stage(), InviteStage::Asking);
        EXPECT_TRUE(talk().promptShown());
        return v;
    }
    // The pose at the end of a talk: the first frame of the downward walk, standing still.
    static void expectFacingDown(const CampObjectPtr& v) {
        auto s = v->sprite();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->sequence(), "WalkDown");
        EXPECT_EQ(s->frame(), 1);
        EXPECT_FALSE(s->isPlaying());
    }
};

TEST_F(FishingInvitationTest, AFirstTimeFisherIsDressedAfterFourLinesAndLeavesAfterTwoMore) {
    propertyBag.setProperty("Seen Fishing Tutorial", "false");
    CampObjectPtr v = vero();
    v->sprite()->setSequence("WalkRight");  // the probe turned him toward the hero
    v->sprite()->play();

    Event.Scanned(v);
    EXPECT_EQ(talk().stage(), InviteStage::Invited);
    EXPECT_TRUE(talk().talking());
    EXPECT_EQ(TypeText().Finished, false);
    EXPECT_EQ(queuedSpeakers(), (std::vector<std::string>{"Vero"}));
    EXPECT_EQ(TypeText().Text[0].Group, board);
    EXPECT_FALSE(talk().promptShown()) << "not before the line is read";

    readLines();
    stepFrames(1);
    ASSERT_TRUE(talk().promptShown());
    EXPECT_TRUE(holdsText(board, "Would you like to go fishing?"));
    EXPECT_TRUE(holdsText(board, "Yes"));
    EXPECT_TRUE(holdsText(board, "No"));
    EXPECT_EQ(board->mode, "Action") << "the prompt leaves the mode alone";
    stepFrames(10);
    EXPECT_EQ(talk().stage(), InviteStage::Asking) << "the buttons decide";

    // Counted beforehand and compared as a difference, so beeps from earlier in the test do not
    // matter.
    const int beeps = playsOf("SFX/sys_beep.wav");
    pressYes();
    EXPECT_EQ(playsOf("SFX/sys_beep.wav"), beeps + 1);
    EXPECT_FALSE(talk().promptShown());
    EXPECT_EQ(talk().stage(), InviteStage::OutfitLines);
    EXPECT_EQ(queuedSpeakers(), (std::vector<std::string>{"Vero", "Hero", "Vero", "Hero"}));

    // Taps by hand instead of calling readLines, so that the flag can be checked before each tap.
    // The limit of 100 keeps a stuck line from looping forever.
    for (int taps = 0; taps < 100 && !TypeText().Text.empty(); ++taps) {
        EXPECT_EQ(board->FishingOutfit, FishingOutfitState::Off) << TypeText().Text.size() << " lines to read";
        tapAt(W, H);
    }
    stepFrames(1);
    // The talk raises Requested and then waits. It goes on only when the field reads Continue,
    // however many frames pass in between.
    EXPECT_EQ(board->FishingOutfit, FishingOutfitState::Requested);
    EXPECT_EQ(talk().stage(), InviteStage::Dressing);

    stepFrames(20);  // the scene takes its time to dress the hero
    EXPECT_EQ(talk().stage(), InviteStage::Dressing);
    EXPECT_TRUE(TypeText().Text.empty());

    // Stands in for the scene reporting that the hero is dressed. The talk answers by setting the
    // field back to Off and queueing the last two lines.
    board->FishingOutfit = FishingOutfitState::Continue;
    stepFrames(1);
    EXPECT_EQ(board->FishingOutfit, FishingOutfitState::Off);
    EXPECT_EQ(talk().stage(), InviteStage::Leaving);
    EXPECT_EQ(queuedSpeakers(), (std::vector<std::string>{"Vero", "Hero"}));
    EXPECT_FALSE(board->GoneFishing);

    for (int taps = 0; taps < 100 && !TypeText().Text.empty(); ++taps) {
        EXPECT_FALSE(board->GoneFishing) << TypeText().Text.size() << " lines to read";
        tapAt(W, H);
    }
    // GoneFishing is raised only after the last line is gone, so the scene cannot change while
    // there is still something to read.
    stepFrames(1);
    EXPECT_TRUE(board->GoneFishing);
    EXPECT_FALSE(talk().talking());
    EXPECT_EQ(TypeText().Finished, false);
    // He was set walking to the right at the start, so the talk itself must have turned and
    // stopped him.
    expectFacingDown(v);
}

TEST_F(FishingInvitationTest, AReturningFisherIsGreetedAndGoesFishingAtOnce) {
    propertyBag.setProperty("Seen Fishing Tutorial", "true");
    CampObjectPtr v = vero();
    Event.Scanned(v);
    EXPECT_EQ(queuedSpeakers(), (std::vector<std::string>{"Vero", "Hero"}));
    readLines();
    stepFrames(1);
    ASSERT_TRUE(talk().promptShown());

    // Yes skips the outfit lines, the dressing and the farewell: the press and its single frame
    // are enough to raise GoneFishing and end the talk.
    pressYes();
    EXPECT_TRUE(board->GoneFishing);
    EXPECT_EQ(board->FishingOutfit, FishingOutfitState::Off) << "no change of clothes";
    EXPECT_TRUE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Finished, false);
    EXPECT_FALSE(talk().talking());
    expectFacingDown(v);
}

TEST_F(FishingInvitationTest, NoRemovesThePromptAndEndsTheTalkWithNothingRaised) {
    CampObjectPtr v = toThePrompt("false");
    bool behindTouched = false;
    auto behind = engine::Rect::create(board, 40, 40, 60, 60);
    // Sent to the back of the board so that it lies under the prompt, where a touch reaches it
    // only if the prompt lets it through.
    behind->toBack();
    behind->setHitTestable(true);
    // The assignment is also the return value, so the listener both notes the touch and returns
    // true.
    engine::Subscription held = behind->addTouchListener([&](engine::TouchEvent&) { return behindTouched = true; });
    tapAt(40, 40);
    EXPECT_FALSE(behindTouched) << "the dim backdrop swallows touches";

    const int beeps = playsOf("SFX/sys_beep.wav");
    pressNo();
    EXPECT_EQ(playsOf("SFX/sys_beep.wav"), beeps + 1);
    EXPECT_FALSE(talk().promptShown());
    EXPECT_FALSE(holdsText(board, "Would you like to go fishing?"));
    EXPECT_FALSE(talk().talking());
    // The stage stays at Asking after the talk is over, so it says nothing on its own; talking()
    // tells whether a talk is running.
    EXPECT_EQ(talk().stage(), InviteStage::Asking);
    EXPECT_EQ(TypeText().Finished, false);
    EXPECT_FALSE(board->GoneFishing);
    EXPECT_EQ(board->FishingOutfit, FishingOutfitState::Off);
    expectFacingDown(v);

    // Further frames show that No leaves nothing pending that could raise a flag later.
    stepFrames(10);
    EXPECT_FALSE(board->GoneFishing);
    tapAt(40, 40);
    EXPECT_TRUE(behindTouched) << "play goes on behind";

    Event.Scanned(v);  // a new talk starts from the beginning
    EXPECT_EQ(talk().stage(), InviteStage::Invited);
    EXPECT_TRUE(talk().talking());
}

TEST_F(FishingInvitationTest, ADamagedSettingIsTakenAsNotSeenSoVeroStillTalks) {
    // "TRUE" and "1" count as damaged too: the setting is not read loosely.
    for (const char* stored : {"maybe", "", "1", "TRUE"}) {
        SCOPED_TRACE(stored);
        // Clear ends the talk of the round before but also drops the engine, so Initiate has to
        // follow or the next scan would start nothing.
        Event.Clear();
        Event.Initiate(eng());
        TypeText().Text.clear();
        propertyBag.setProperty("Seen Fishing Tutorial", stored);
        Event.Scanned(vero());
        EXPECT_EQ(talk().stage(), InviteStage::Invited);
        EXPECT_EQ(queuedSpeakers(), (std::vector<std::string>{"Vero"})) << "the first-time invitation";
        // The damaged value is replaced in the store, not just read as false.
        EXPECT_EQ(propertyBag.getProperty("Seen Fishing Tutorial"), "false");
    }
    // One log entry for each of the four damaged values.
    EXPECT_EQ(logCount("Seen Fishing Tutorial held"), 4);
}

TEST_F(FishingInvitationTest, TheCampEndingUnderTheTalkLeavesNothingBehind) {
    CampObjectPtr v = toThePrompt("false");
    // Taken with the prompt up, so the talk's own frame listener is in the count.
    const std::size_t listeners = eng().frames().count();
    v->view->removeSelf();
    // The fixture still holds the board, so it is off the stage but not destroyed; the talk must
    // notice the removal itself and not wait for the object to go.
    board->removeSelf();
    stepFrames(2);
    EXPECT_FALSE(talk().talking());
    EXPECT_FALSE(talk().promptShown());
    // Exactly one listener fewer: the talk's own step is gone and the others still run.
    EXPECT_EQ(eng().frames().count(), listeners - 1);
}

TEST_F(FishingInvitationTest, ABoardWithoutTheCampFieldsStartsNoTalk) {
    auto plain = FlagBoard::create(stage());
    CampObjectPtr v = vero();
    // Overrides the board that vero() set. This group can show lines but lacks the camp's fields,
    // so the talk would have nowhere to raise its flags.
    v->ObjectGroup = plain;
    Event.Scanned(v);
    EXPECT_FALSE(talk().talking());
    EXPECT_TRUE(TypeText().Text.empty());
    EXPECT_EQ(logCount("no talk started"), 1);
}

TEST_F(FishingInvitationTest, WithoutAnEngineGivenVeroStaysSilentAndALevelUpWaitsForNothing) {
    // Takes away the engine that SetUp handed over.
    Event.Clear();
    Event.Scanned(vero());
    EXPECT_FALSE(talk().talking());
    EXPECT_TRUE(TypeText().Text.empty());
    EXPECT_EQ(logCount("before the events had an engine; no talk"), 1);

    Event.Activate(board, 201);
    EXPECT_EQ(TypeText().Text.size(), 1u) << "the line still shows";
    // Waiting would need frame steps, so without an engine the upgrade is dropped and logged
    // instead of being left pending.
    EXPECT_FALSE(Event.awaitingLevelUp());
    EXPECT_EQ(logCount("before the events had an engine; no upgrade"), 1);
}

TEST_F(FishingInvitationTest, TheGameStateResetEndsATalkAndItsPrompt) {
    // Counted before the talk, with the box's step from SetUp already in it. Ending the talk alone
    // would only bring the count back to this number, so the last check needs the box's step to go
    // as well.
    const std::size_t listeners = eng().frames().count();
    toThePrompt("false");
    ASSERT_GT(eng().frames().count(), listeners);
    ResetGameState();
    EXPECT_FALSE(talk().talking());
    EXPECT_FALSE(talk().promptShown());
    EXPECT_EQ(talk().stage(), InviteStage::Asking);
    EXPECT_FALSE(holdsText(board, "Would you like to go fishing?"));
    // The box's step went with the reset too; only the test's own remain.
    EXPECT_LT(eng().frames().count(), listeners);
}

}  // namespace
