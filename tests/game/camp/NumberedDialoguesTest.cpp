// The numbered dialogues, as the race scene, the game scene and the combat code
// ask for them, and the item world's end that waits on the level-up line.
#include "game/camp/NumberedDialogues.h"
#include "tests/game/camp/CampEventsFixture.h"

namespace {

using namespace game;
using dc_test::CampBoard;
using dc_test::CampEventsTest;

// Dialogues are asked for by code on the fixture's board, which also carries the flag that a
// level-up sets once its line has been read. The tests look at the queue, the Finished state and
// whether the events module is still waiting.
class NumberedDialogues : public CampEventsTest {
protected:
    // Two known lines with Finished true, so appending, replacing and doing nothing can be told
    // apart. It adds to whatever is queued, so tests that need exactly two lines reset first.
    void queueOldLines() {
        TypeText().Text.push_back({board, "Old", "first pending"});
        TypeText().Text.push_back({board, "Old", "second pending"});
        TypeText().Finished = true;
    }
};

// Texts marked "" only check the speaker: their wording is the writer's, not a
// fixed line of the game.
struct Case {
    int code;
    // True when the old lines stay in front of the new ones; otherwise they are dropped.
    bool appends;
    std::vector<SpokenLine> lines;
};

// Entries stand in the order in which the module lists its codes, because the two lists are
// compared as they are. The 300 and 400 groups order their stats differently: 302 is Agility and
// 303 Intelligence, but 402 is Intelligence and 403 Agility.
const std::vector<Case>& everyCode() {
    static const std::vector<Case> cases = {
        {1, true, {{"Rerir I", ""}, {"", "You receive 1000 gold."}}},
        {2, false, {{"Rerir I", ""}, {"", "You receive 2000 gold and x1 Gem."}}},
        {3, false, {{"Rerir I", ""}, {"", "You receive 5000 gold and x5 Gems."}}},
        {4, false, {{"Rerir I", ""}, {"", "You receive 7000 gold and x5 Gems."}}},
        {5, false, {{"Rerir I", ""}, {"", "You receive 10000 gold and +10 Bag slots."}}},
        {101, false, {{"Hero", ""}, {"Hero", ""}}},
        {201, false, {{"", "Gale Saber has gained a new level in power!"}}},
        {202, false, {{"", "Oak Buckler has gained a new level in power!"}}},
        {203, false, {{"", "Mail Coat has gained a new level in power!"}}},
        {301, false,
         {{"Violet", "I sense a beast that will increase your item's Strength when killed! Be Careful!"}}},
        {302, false, {{"Violet", "I sense a beast that will increase your item's Agility when killed! It's quick!"}}},
        {303, false, {{"Violet", "I sense a beast that will increase your item's Intelligence when killed!"}}},
        {304, false,
         {{"Violet",
           "I sense a beast that will increase your item's Defense when killed! Find a way to stop it!"}}},
        {400, false,
         {{"Violet", "Oh no!! This item has exceeded it's power limit and couldn't absorb the monsters energy!"}}},
        {401, false,
         {{"Violet", "Great!! Your item gained 2 points of Strength by absorbing this monsters energy!"}}},
        {402, false,
         {{"Violet", "Great!! Your item gained 2 points of Intelligence by absorbing this monsters energy!"}}},
        {403, false,
         {{"Violet", "Great!! Your item gained 2 points of Agility by absorbing this monsters energy!"}}},
        {404, false,
         {{"Violet", "Great!! Your item gained 2 points of Defense by absorbing this monsters energy!"}}},
        {900, false, {{"", "Thank you! Now bring me more loot to buy!"}}},
    };
    return cases;
}

// A record with only a name and a type, which is enough for the level-up lines.
ItemPtr piece(const std::string& name, const std::string& type) {
    auto it = std::make_shared<ItemRecord>();
    it->Name = name;
    it->Type = type;
    return it;
}

// Codes 201, 202 and 203 name the worn weapon, shield and armor, so all three are set with names
// of their own; a line that read the wrong slot would show the wrong name.
TEST_F(NumberedDialogues, EveryCodeQueuesItsLinesCodeOneAppendsTheOthersReplace) {
    PlayerData.Weapon = piece("Gale Saber", "Weapon");
    PlayerData.Shield = piece("Oak Buckler", "Shield");
    PlayerData.Armor = piece("Mail Coat", "Armor");

    std::vector<int> tested;
    for (const Case& c : everyCode()) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        tested.push_back(c.code);
        TypeText().Reset();
        queueOldLines();

        Event.Activate(board, c.code);

        EXPECT_EQ(TypeText().Finished, false);
        const auto& q = TypeText().Text;
        // Number of old lines expected in front, and so the index at which the new ones start.
        const std::size_t kept = c.appends ? 2 : 0;
        ASSERT_EQ(q.size(), kept + c.lines.size());
        if (c.appends) {
            EXPECT_EQ(q[0].Text, "first pending");
            EXPECT_EQ(q[1].Text, "second pending");
        }
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const DialogueLine& got = q[kept + i];
            EXPECT_EQ(got.Group, board);
            EXPECT_EQ(got.Name, c.lines[i].Name) << "line " << i;
            if (c.lines[i].Text.empty())
                EXPECT_FALSE(got.Text.empty()) << "line " << i;
            else
                EXPECT_EQ(got.Text, c.lines[i].Text) << "line " << i;
        }
    }
    // Ties the table above to the module's own list, so a code added or dropped there has to be
    // followed here.
    EXPECT_EQ(NumberedDialogueCodes(), tested) << "a code of the table is untested, or gone";
}

// The numbers sit just outside the known ranges, such as 6 after 5 and 405 after 404. Each is
// tried on an unset queue and on a filled one, because a stray reset would show in only one of
// them.
TEST_F(NumberedDialogues, ACodeOutsideTheTableDoesNothingAtAll) {
    for (int code : {0, -1, 6, 100, 102, 200, 204, 300, 305, 405, 899, 901, 1000}) {
        SCOPED_TRACE("code " + std::to_string(code));
        TypeText().Reset();
        Event.Activate(board, code);
        EXPECT_FALSE(TypeText().Finished.has_value()) << "an unset finish stays unset";
        EXPECT_TRUE(TypeText().Text.empty());

        queueOldLines();
        Event.Activate(board, code);
        EXPECT_EQ(TypeText().Finished, true);
        EXPECT_EQ(TypeText().Text.size(), 2u);
        EXPECT_FALSE(Event.awaitingLevelUp());
    }
}

// A level-up has two stages: the line is queued at once, and the board's ItemUpgrade is set only
// when the line has been read. The name is put into the text at the first stage, so renaming the
// piece afterwards does not alter it.
TEST_F(NumberedDialogues, TheLevelUpLineNamesThePieceAsItIsAndItsReadingAsksForTheUpgrade) {
    PlayerData.Weapon = piece("Gale Saber", "Weapon");
    Event.Activate(board, 201);
    PlayerData.Weapon->Name = "Gale Saber +1";  // what the scene's upgrade may do later
    ASSERT_EQ(TypeText().Text.size(), 1u);
    EXPECT_EQ(TypeText().Text[0].Text, "Gale Saber has gained a new level in power!");

    // Thirty frames with the line still unread must not set the flag, while the wait goes on.
    stepFrames(30);
    EXPECT_FALSE(board->ItemUpgrade) << "not while the line is up";
    EXPECT_TRUE(Event.awaitingLevelUp());

    readLines();
    EXPECT_TRUE(board->ItemUpgrade);
    EXPECT_EQ(TypeText().Finished, false) << "the finish is used up";
    EXPECT_FALSE(Event.awaitingLevelUp());

    // With the flag cleared and Finished true again, a wait that was still running would set it
    // once more.
    board->ItemUpgrade = false;  // the scene answers it
    TypeText().Finished = true;
    stepFrames(5);
    EXPECT_FALSE(board->ItemUpgrade) << "the wait stopped for good";
}

// Neither an empty name nor an empty slot may leave a gap in the sentence; both fall back to "Your
// item".
TEST_F(NumberedDialogues, ALevelUpOfAPieceSavedWithoutANameStillReadsAsASentence) {
    PlayerData.Shield = std::make_shared<ItemRecord>();  // no Name in the save
    PlayerData.Armor = nullptr;
    Event.Activate(board, 202);
    ASSERT_EQ(TypeText().Text.size(), 1u);
    EXPECT_EQ(TypeText().Text[0].Text, "Your item has gained a new level in power!");
    Event.Activate(board, 203);
    ASSERT_EQ(TypeText().Text.size(), 1u);
    EXPECT_EQ(TypeText().Text[0].Text, "Your item has gained a new level in power!");
}

// This group has no upgrade flag to set. The line is still shown, but no wait begins and the log
// says so.
TEST_F(NumberedDialogues, ALevelUpOnAGroupWithoutTheCampFieldsShowsTheLineAndWaitsForNothing) {
    auto plain = FlagBoard::create(stage());
    Event.Activate(plain, 203);
    EXPECT_EQ(TypeText().Text.size(), 1u);
    EXPECT_FALSE(Event.awaitingLevelUp());
    EXPECT_EQ(logCount("no upgrade will be asked for"), 1);
    // Reading the line and running on must pass quietly, as nothing is waiting for it.
    readLines();
    stepFrames(2);
}

// The board leaves the stage before the line is read. The wait ends with it, and no upgrade is
// asked for.
TEST_F(NumberedDialogues, TheFloorEndingUnderTheLevelUpLineEndsTheWait) {
    Event.Activate(board, 201);
    board->removeSelf();
    stepFrames(3);
    EXPECT_FALSE(Event.awaitingLevelUp());
    EXPECT_FALSE(board->ItemUpgrade);
}

// Code 900 exists in the table, so the missing group alone stops it. The queue and the unset
// Finished stay untouched, and one log line names the code.
TEST_F(NumberedDialogues, NoGroupQueuesNothing) {
    Event.Activate(nullptr, 900);
    EXPECT_TRUE(TypeText().Text.empty());
    EXPECT_FALSE(TypeText().Finished.has_value());
    EXPECT_EQ(logCount("dialogue 900 was asked for without a group"), 1);
}

}  // namespace
