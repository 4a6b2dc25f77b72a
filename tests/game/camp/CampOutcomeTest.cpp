// Lines handed back by the camp's rules reach the dialogue box as they ask.
#include "game/camp/CampOutcome.h"
#include "game/core/dialogue/TypeText.h"
#include "tests/game/camp/CampFixture.h"

namespace {

using namespace game;
using camp_test::CampTest;

// Feeds the dialogue box three batches of lines through queueLines and checks the queue and the
// Finished flag after each, then that the silent sound names no sound.
class CampOutcome : public CampTest {};

TEST_F(CampOutcome, LinesReplaceOrQueueAndRestartTheBoxWhenAsked) {
    FlagBoardPtr board = FlagBoard::create(stage());
    TypeTextBox& box = TypeText();
    box.Text = {{board, "Raredav", "Welcome!"}};
    box.Finished = true;

    // The first flag asks to replace the queue, the second to restart the box; with neither, the
    // line goes behind the greeting.
    queueLines({false, false, {{"Enchanter", "Behind."}}}, board);
    ASSERT_EQ(box.Text.size(), 2u);
    EXPECT_EQ(box.Text[1].Name, "Enchanter");
    EXPECT_EQ(box.Text[1].Group, board);
    EXPECT_EQ(box.Finished, true) << "a plain append leaves Finished alone";

    queueLines({true, true, {{"", "One."}, {"", "Two."}}}, board);
    ASSERT_EQ(box.Text.size(), 2u);
    EXPECT_EQ(box.Text[0].Text, "One.");
    EXPECT_EQ(box.Text[1].Text, "Two.");
    EXPECT_EQ(box.Finished, false);

    box.Finished = true;
    // Restart without replace: two lines become three, and Finished falls again.
    queueLines({false, true, {{"", "Three."}}}, board);
    EXPECT_EQ(box.Text.size(), 3u);
    EXPECT_EQ(box.Finished, false);

    playCampSound(CampSound::None);  // silent, and no sound tables needed
    EXPECT_FALSE(soundFor(CampSound::None));
}

}  // namespace
