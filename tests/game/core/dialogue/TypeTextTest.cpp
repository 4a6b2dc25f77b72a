/*
 * Runs the dialogue box frame by frame and checks the text it types, the sounds it starts and the
 * mode it leaves on the group it is drawn in. Lines go into the box's queue through say() or
 * Replace(), stepFrames() lets the box work on them, and taps or keys complete a line and then
 * remove it. Results are read back from the box, from the group's mode and from the sound
 * recorder. The box is shared by the whole process, so each test starts by resetting it and
 * joining it to the current engine.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/display/Shapes.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::DialogueLine;
using game::FlagBoard;
using game::TypeText;

class TypeTextTest : public dctest::EngineFixture {
protected:
    // The recorder is in place before the sound tables load and before the box can play from them.
    // Reset comes before Initiate to clear whatever an earlier user of the shared box left in it.
    void SetUp() override {
        EngineFixture::SetUp();
        recorder = &engine::Audio::get().useRecorder();
        game::LoadSoundTables(eng().files().resourceDir());
        TypeText().Reset();
        TypeText().Initiate(eng());
        board = FlagBoard::create(stage());
    }
    // The box and the sound tables let go of what they hold before the base class takes its part
    // down.
    void TearDown() override {
        TypeText().Reset();
        game::ResetSoundTables();
        EngineFixture::TearDown();
    }
    // Matches part of the path, because the tables load their files under the resource directory.
    // The count runs over all recorded plays, so tests compare it before and after a step.
    int playsOf(const std::string& path) const {
        int n = 0;
        for (const auto& p : recorder->plays())
            if (p.path.find(path) != std::string::npos) ++n;
        return n;
    }
    // A null group stands for the fixture's board, which lets a test name a speaker without
    // choosing a group.
    void say(const std::string& text, game::FlagBoardPtr group = nullptr, const std::string& name = "Hero") {
        TypeText().Text.push_back({group ? group : board, name, text});
    }
    // Steps one frame at a time, recording the frames on which a blip started.
    std::vector<int> stepCountingBlips(int frames) {
        std::vector<int> blipFrames;
        for (int f = 1; f <= frames; ++f) {
            int before = playsOf("SFX/text.wav");
            stepFrames(1);
            if (playsOf("SFX/text.wav") > before) blipFrames.push_back(f);
        }
        return blipFrames;
    }

    engine::RecordingBackend* recorder = nullptr;
    game::FlagBoardPtr board;
};

// Character n appears on frame 4n, and shown[i] holds frame i + 1: "a" comes on frame 4 at index
// 3, "h" on frame 32 at index 31. Blips start on frames 1, 9, 17 and 25; the next would fall on
// 33, when the line is already whole.
TEST_F(TypeTextTest, TypesOneCharacterEveryFourFramesWithABlipEveryEight) {
    say("abcdefgh");
    std::vector<std::string> shown;
    std::vector<int> blips;
    for (int f = 1; f <= 40; ++f) {
        int before = playsOf("SFX/text.wav");
        stepFrames(1);
        if (playsOf("SFX/text.wav") > before) blips.push_back(f);
        shown.push_back(TypeText().shownText());
    }
    EXPECT_EQ(shown[0], "");
    EXPECT_EQ(shown[2], "");
    EXPECT_EQ(shown[3], "a");
    EXPECT_EQ(shown[30], "abcdefg");
    EXPECT_EQ(shown[31], "abcdefgh");
    EXPECT_EQ(shown[39], "abcdefgh");
    EXPECT_EQ(blips, (std::vector<int>{1, 9, 17, 25}));
    EXPECT_EQ(board->mode, "Pause");
    // A line typed to its end does not finish the dialogue; it waits for a tap with play still
    // paused.
    EXPECT_EQ(TypeText().Finished, false);
    EXPECT_TRUE(TypeText().boxShown());
}

// A tap during typing completes the line and a second one removes it, so three interrupted lines
// take six taps. Left to type out, each line needs one tap, three in all.
TEST_F(TypeTextTest, TapsShowWholeThenAdvanceAndOnlyTheLastTapFinishes) {
    struct Case {
        bool interrupt;
        int tapsExpected;
    };
    for (Case c : {Case{true, 6}, Case{false, 3}}) {
        // The case before leaves this true, and the loop below expects false until the last tap.
        TypeText().Finished = false;
        say("first line");
        say("second");
        say("third one");
        int taps = 0;
        stepFrames(2);
        // The limit of 20 taps ends the loop with a failed count if the queue does not empty.
        while (!TypeText().Text.empty() && taps < 20) {
            // Long enough for the longest line here: "first line" has ten characters and takes 40
            // frames.
            if (!c.interrupt) stepFrames(60);
            EXPECT_EQ(TypeText().Finished, false);
            EXPECT_EQ(board->mode, "Pause");
            tapAt(300, 100);
            ++taps;
            stepFrames(1);
        }
        EXPECT_EQ(taps, c.tapsExpected) << (c.interrupt ? "interrupted" : "left to finish");
        EXPECT_EQ(TypeText().Finished, true);
        EXPECT_EQ(board->mode, "Action");
        EXPECT_FALSE(TypeText().boxShown());
    }
}

TEST_F(TypeTextTest, ATapDuringTypingShowsTheLineWholeWithoutRemovingIt) {
    say("hello there");
    stepFrames(5);
    tapAt(240, 160);
    EXPECT_EQ(TypeText().shownText(), "hello there");
    ASSERT_EQ(TypeText().Text.size(), 1u);
    int blips = playsOf("SFX/text.wav");
    // Only one character was typed when the tap came, so without the tap more blips would have
    // been due within these frames.
    stepFrames(30);
    EXPECT_EQ(playsOf("SFX/text.wav"), blips) << "no blip after a line is shown whole";
    EXPECT_EQ(board->mode, "Pause");
    tapAt(240, 160);
    EXPECT_TRUE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Finished, true);
}

// Space completes the first line and the pad's A button removes it. The second line has eleven
// characters and is whole after 44 frames, so after 60 a single Return removes it and closes the
// box.
TEST_F(TypeTextTest, SpaceAndAGamepadsAReadOnWhileTheBoxStandsAndOnlyThen) {
    say("hello there");
    say("and goodbye");
    stepFrames(5);
    eng().devices().key("Space", true);
    eng().devices().key("Space", false);
    stepFrames(1);
    EXPECT_EQ(TypeText().shownText(), "hello there");
    eng().devices().padButton(0, engine::PadButton::A, true);
    eng().devices().padButton(0, engine::PadButton::A, false);
    stepFrames(1);
    ASSERT_EQ(TypeText().Text.size(), 1u);
    stepFrames(60);
    eng().devices().key("Return", true);
    eng().devices().key("Return", false);
    stepFrames(1);
    EXPECT_FALSE(TypeText().boxShown());
    EXPECT_EQ(TypeText().Finished, true);
    // Gone with the box: Space presses nothing.
    EXPECT_FALSE(eng().controls().centre(engine::Control::ReadOn));
    eng().devices().key("Space", true);
    // Space was pressed and not released, so a touch made from it would still be down here.
    EXPECT_EQ(eng().devices().fingersDown(), 0u);
}

// A line whose text is SOUND is a command: it plays the call, uses up one frame and leaves the
// queue without a tap. "Hi!" then needs 12 of the next 20 frames.
TEST_F(TypeTextTest, SoundLinePlaysTheFaerieCallOnceAndIsNotShown) {
    say("SOUND", nullptr, "Violet");
    say("Hi!", nullptr, "Violet");
    stepFrames(1);
    EXPECT_EQ(playsOf("SFX/fyell.wav"), 1);
    EXPECT_FALSE(TypeText().boxShown()) << "the call takes its own frame";
    stepFrames(20);
    EXPECT_EQ(playsOf("SFX/fyell.wav"), 1);
    EXPECT_EQ(TypeText().shownText(), "Hi!");
}

TEST_F(TypeTextTest, QueuesThatWouldHangTheBoxStillFinish) {
    // An empty line gets its box and goes with a tap.
    say("");
    stepFrames(3);
    EXPECT_TRUE(TypeText().boxShown());
    tapAt(240, 160);
    EXPECT_EQ(TypeText().Finished, true);
    EXPECT_EQ(board->mode, "Action");

    // A call at the very end still reports the dialogue done and lets play go on.
    TypeText().Finished = false;
    say("Look!");
    say("SOUND");
    // "Look!" is whole after 20 frames, so the single tap removes it and leaves the SOUND line as
    // the last in the queue.
    stepFrames(30);
    tapAt(240, 160);
    stepFrames(2);
    EXPECT_TRUE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Finished, true);
    EXPECT_EQ(board->mode, "Action");
}

TEST_F(TypeTextTest, TypesByCharacterNotByByte) {
    say("añé€");  // 4 characters, 9 bytes
    // Eight frames type two characters. Counting bytes would stop inside "ñ", which takes two
    // bytes in UTF-8, and show a broken letter.
    stepFrames(8);
    EXPECT_EQ(TypeText().shownText(), "añ");
    stepFrames(8);
    EXPECT_EQ(TypeText().shownText(), "añé€");
    EXPECT_EQ(game::utf8Length("añé€"), 4u);
}

TEST_F(TypeTextTest, TheBoxSwallowsTouchesButPassesTaps) {
    auto under = engine::Rect::create(stage(), 240, 160, 480, 320);
    // Placed behind everything else on the stage, so a touch meets the box before it reaches this
    // rectangle.
    under->toBack();
    int touches = 0, taps = 0;
    scope += under->addTouchListener([&](engine::TouchEvent&) { return ++touches, true; });
    scope += under->addTapListener([&](engine::TapEvent&) { return ++taps, true; });
    say("a notice");
    stepFrames(2);
    tapAt(100, 100);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(taps, 1);
}

TEST_F(TypeTextTest, EachLineShowsInItsOwnGroupAndOnlyTheLastIsReleased) {
    auto other = FlagBoard::create(stage());
    say("in the board");
    say("in the other", other);
    stepFrames(2);
    EXPECT_EQ(board->mode, "Pause");
    // The box's parts are children of the group that its line names, so they leave board once the
    // second line is shown in other.
    EXPECT_EQ(board->numChildren(), 5);
    tapAt(240, 160);  // whole
    tapAt(240, 160);  // next
    stepFrames(1);
    EXPECT_EQ(other->mode, "Pause");
    EXPECT_EQ(other->numChildren(), 5);
    EXPECT_EQ(board->numChildren(), 0);
    tapAt(240, 160);
    tapAt(240, 160);
    EXPECT_EQ(other->mode, "Action");
    EXPECT_EQ(board->mode, "Pause") << "only the group typed last is set back to Action";
}

// The box is process-wide and outlives engines; its step belongs to the engine
// that runs it, so nothing it did under an engine that went reaches the next one.
TEST_F(TypeTextTest, ABoxFromAnEngineThatWentNeverTouchesTheNextEnginesListeners) {
    remakeEngine();  // SetUp started the box under the first engine
    int mine = 0;
    // Stands for a listener of the new engine, added ahead of the box's step. Were the box to
    // remove a step it remembers from the first engine, this one could be lost in its place.
    scope += eng().frames().add([&](const engine::FrameEvent&) { ++mine; });
    TypeText().Initiate(eng());
    EXPECT_EQ(eng().frames().count(), 2u) << "the box's step joined the new engine";
    TypeText().Reset();
    stepFrames(1);
    EXPECT_EQ(mine, 1) << "Reset took away the box's own step, not the engine's first listener";
    EXPECT_EQ(eng().frames().count(), 1u);

    board = FlagBoard::create(stage());
    TypeText().Initiate(eng());
    say("new run");
    stepFrames(8);
    EXPECT_EQ(TypeText().shownText(), "ne");
}

// The cases are a new line in another group, a new line in the same group and an empty queue. The
// old group is set back to Action unless the first new line is shown in it.
TEST_F(TypeTextTest, AReplacedQueueTypesItsNewLineFromTheStartAndFreesTheOldGroup) {
    const struct {
        bool sameGroup;
        bool empty;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "same group " << c.sameGroup << ", empty " << c.empty);
        TypeText().Reset();
        TypeText().Initiate(eng());
        // The same-group case ends with board paused, so the mode is put back by hand; the Pause
        // checked below then comes from this case's own line.
        board->mode = "Action";
        auto other = FlagBoard::create(stage());
        say("a long first line on screen");
        stepFrames(40);  // ten characters typed
        ASSERT_EQ(TypeText().shownText(), "a long fir");
        ASSERT_EQ(board->mode, "Pause");

        std::vector<DialogueLine> next;
        if (!c.empty) next.push_back({c.sameGroup ? board : other, "Vero", "new"});
        TypeText().Replace(next);
        EXPECT_FALSE(TypeText().boxShown());
        EXPECT_EQ(board->mode, c.sameGroup ? "Pause" : "Action") << "the old group is not left paused";
        stepFrames(1);
        EXPECT_EQ(TypeText().shownText(), "") << "typing starts over, not at the old line's count";
        if (c.empty) {
            // With nothing queued, one frame is enough to report the dialogue as done.
            EXPECT_EQ(TypeText().Finished, true);
        } else {
            // With the frame already stepped this makes four, the time of one character. A count
            // kept from the old line would show all of "new" at once.
            stepFrames(3);
            EXPECT_EQ(TypeText().shownText(), "n");
            EXPECT_EQ((c.sameGroup ? board : other)->mode, "Pause");
        }
        other->removeSelf();
    }
}

}  // namespace
