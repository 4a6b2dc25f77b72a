// What the fishing scenes ask of the events module: the tutorial's lessons by its
// phase, and the minigame's catch lines.
#include "tests/game/camp/CampEventsFixture.h"

namespace {

using namespace game;
using dc_test::CampEventsTest;
using dc_test::TutorialGroup;

// Stands on the camp events fixture, which supplies the stage, the events module and the line
// queue, and adds a tutorial group whose phase the tests set by hand before asking for a lesson.
class FishingScenesLines : public CampEventsTest {
protected:
    // The base set-up has to run first, because the tutorial group is created on the stage it
    // provides.
    void SetUp() override {
        CampEventsTest::SetUp();
        tutorial = TutorialGroup::create(stage());
    }
    // Leaves one recognisable line and a true Finished, so a call that acts shows up twice: the
    // line is gone and Finished turned false. A call that does nothing leaves both as they were.
    void queuePending() {
        TypeText().Text = {{tutorial, "Vero", "still pending"}};
        TypeText().Finished = true;
    }
    std::shared_ptr<TutorialGroup> tutorial;
};

// Phases match by value, whether kept as number or text: 5.0 and "5" give the same three speakers.
// The pending line must be gone each time, since the speaker lists are compared whole.
TEST_F(FishingScenesLines, EachTutorialPhaseReplacesTheQueueWithItsLesson) {
    const std::string V = "Vero", Hero = "Hero";
    struct Case {
        NumberOrText phase;
        std::vector<std::string> speakers;
    };
    const Case cases[] = {
        {1.0, {V, Hero, V, V, V}},
        {5.0, {V, Hero, V}},
        {"5", {V, Hero, V}},  // a step kept as text is the same step
        {7.0, {V}},
        {10.0, {V, V, V, V, V, V, V}},
        {"waiting", {V, V, V, V, Hero, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase.str());
        queuePending();
        tutorial->phase = c.phase;
        Event.FishTutorial(tutorial);
        EXPECT_EQ(queuedSpeakers(), c.speakers);
        EXPECT_EQ(TypeText().Finished, false);
        for (const auto& l : TypeText().Text) {
            EXPECT_EQ(l.Group, tutorial);
            EXPECT_FALSE(l.Text.empty());
        }
    }
    // The queue still holds the lesson of the last case, "waiting", whose sixth line has no
    // speaker.
    EXPECT_EQ(queuedTexts().back(), "You've unlocked the ''Dud'' skin.");
}

// Matching is exact: 1.5 is not taken for 1, and "Waiting" with a capital is not "waiting".
TEST_F(FishingScenesLines, AnyOtherPhaseDoesNothing) {
    for (NumberOrText phase : {NumberOrText(0.0), NumberOrText(2.0), NumberOrText(1.5), NumberOrText("Waiting"),
                               NumberOrText("done"), NumberOrText("")}) {
        SCOPED_TRACE(phase.str());
        queuePending();
        tutorial->phase = phase;
        Event.FishTutorial(tutorial);
        EXPECT_EQ(queuedTexts(), (std::vector<std::string>{"still pending"}));
        EXPECT_EQ(TypeText().Finished, true);
    }
    Event.FishTutorial(board);  // a group that keeps no phase
    Event.FishTutorial(nullptr);
    EXPECT_EQ(queuedTexts(), (std::vector<std::string>{"still pending"}));
}

TEST_F(FishingScenesLines, TheCatchLinesReplaceTheQueueAndResetOnlyUsesUpTheFinish) {
    queuePending();
    Event.RewardedItem(tutorial, "Red Tail");
    EXPECT_EQ(queuedSpeakers(), (std::vector<std::string>{""}));
    EXPECT_EQ(queuedTexts(), (std::vector<std::string>{"You receive x1 Red Tail"}));
    EXPECT_EQ(TypeText().Finished, false);

    queuePending();
    Event.FailedItem(tutorial);
    EXPECT_EQ(queuedTexts(), (std::vector<std::string>{"The chest spits 500g at you before magically imploding."}));
    EXPECT_EQ(TypeText().Finished, false);

    queuePending();
    // Reset turns the true Finished to false but leaves the queued line, unlike the two catch
    // calls above, which replace it.
    Event.Reset();
    EXPECT_EQ(TypeText().Finished, false);
    EXPECT_EQ(queuedTexts(), (std::vector<std::string>{"still pending"}));

    Event.RewardedItem(nullptr, "Red Tail");
    EXPECT_EQ(queuedTexts(), (std::vector<std::string>{"still pending"})) << "no group: nothing";
}

}  // namespace
