// The Ruvevezur Uzediz board in the camp, played by touches: the greeting and
// the payouts, the two tiles, the Bounties page with its hourly refresh and its
// accept dialog, the shop page, and the close with the goodbye.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/widgets/ScrollView.h"
#include "game/camp/BountyBand.h"
#include "game/camp/LeagueShop.h"
#include "game/camp/Quest.h"
#include "game/camp/QuestModule.h"
#include "game/core/dialogue/TypeText.h"
#include "game/floor/MapPiece.h"
#include "tests/game/campscreens/CampScreensFixture.h"

namespace {

using namespace game;
using campscreens_test::CampScreensTest;

// Drives the league board from the emissary's greeting to the goodbye with simulated touches, then
// checks three things: what the screen shows, what the player's record and save hold, and which
// requests the board object carries. The tests go in by talking to the emissary and reading the
// queued lines, then tap a tile and wait out its delay before the page exists. They share the
// player's data and the engine clock, so bounties and the last refresh time must be set before the
// board or page that reads them is opened. Pages close with "X", first to the board and then out
// of the league.
class LeagueBoard : public CampScreensTest {
protected:
    // Whole seconds of the engine's clock, in the unit AdventureTime is kept in, so a test can
    // place the last refresh by plain subtraction: now() - 60 is a minute ago.
    double now() { return static_cast<double>(eng().clock().epochSeconds()); }
    // The two flags give the three states used here: on offer (neither), taken but unfinished
    // (accepted only), and due for payment (both).
    static BountyPtr bounty(const std::string& adjective, const std::string& monster, int band, bool accepted = false,
                            bool completed = false) {
        auto b = std::make_shared<BountyRecord>(MakeBounty(adjective, monster, band));
        b->Accepted = accepted;
        b->Completed = completed;
        return b;
    }
    // Talks to the emissary and reads every line up to the board.
    void openBoard() {
        // Payouts are queued behind the greeting, so reading until nothing is left also collects
        // these before the board can appear. A failed ASSERT here leaves only this helper, and the
        // calling test runs on.
        talkTo(CampObjectType::Quest);
        readLines();
        ASSERT_TRUE(showsText("The Ruvevezur Uzediz"));
    }
    // The Bounties tile, and the page 250 ms later.
    void openPage(const std::string& tile) {
        tapOn(tile);
        // At 60 frames a second 16 frames are about 267 ms, just past the delay; a check made
        // straight after the tap would still see the tiles.
        stepFrames(16);  // 250 ms
    }
    // Titles in strip order, or an empty list when no strip is up. The strip's content holds the
    // monsters' sprites beside the cards, so only the rounded rectangles are counted.
    std::vector<std::string> cardTitles() {
        std::vector<std::string> out;
        auto strip = stripShown();
        if (!strip) return out;
        for (const auto& c : strip->content()->children())
            if (std::dynamic_pointer_cast<engine::RoundedRect>(c)) out.push_back(c->name());
        return out;
    }
    // The hero walks into the entrance arch.
    void touchArch(GameScene& s) {
        // The touch is decided by the piece's Type, so a bare record with a small rectangle stands
        // for the arch and no real map is needed.
        auto piece = std::make_shared<MapPiece>();
        piece->Type = "Map Select";
        heroTouches(s, engine::Rect::create(s.layers().WorldTiles, 0, 0, 10, 10), piece);
    }
    // Looks the strip up afresh at each call, because a page is rebuilt after an accept and a kept
    // pointer would show the old cards. Null when no list layer exists, as on a closed league.
    std::shared_ptr<engine::ScrollView> stripShown() {
        const engine::GroupPtr& list = League().screen.ListLayer();
        if (!list) return nullptr;
        for (const auto& c : list->children())
            if (auto s = std::dynamic_pointer_cast<engine::ScrollView>(c)) return s;
        return nullptr;
    }
};

TEST_F(LeagueBoard, CompletedBountiesArePaidFromTheLastToTheFirstThenTheBoardOpens) {
    camp();
    PlayerData.Gold = 100;
    PlayerData.AdventurePoints = 2;
    // Two finished bounties stand among two unfinished ones, so the test shows both the order of
    // payment and that paying one leaves its neighbours in place.
    PlayerData.Bounties = {bounty("Old", "Slime", 1), bounty("Wild", "Bat", 2, true, true),
                           bounty("Loud", "Imp", 1, true), bounty("Wise", "Spider", 3, true, true)};
    talkTo(CampObjectType::Quest);
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{"Welcome to the revamped Ruvevezur Uzediz! Check out our new shop!"});
    EXPECT_EQ(board()->mode, "Pause");  // the box holds play while it types

    // Only the greeting is read, which lets the first payout queue its three lines. Reading
    // everything at once would hide the order and the sums in between.
    readLines(1);
    // The fourth is paid first, its reward counted as its lines are queued.
    EXPECT_EQ(queuedTexts(), (std::vector<std::string>{"I see you've completed Wise Spider. Great Job! here is your reward!",
                                                       "You receive 6000 Gold.", "You receive 3 Adventure Points."}));
    EXPECT_EQ(PlayerData.Gold, 6100);
    EXPECT_FALSE(showsText("The Ruvevezur Uzediz"));
    readLines(3);
    EXPECT_EQ(queuedTexts().front(), "I see you've completed Wild Bat. Great Job! here is your reward!");
    // Band 3 paid 6000 gold and 3 points, band 2 pays 4000 and 2: 100 + 6000 + 4000 = 10100 gold,
    // and 2 + 3 + 2 = 7 points.
    EXPECT_EQ(PlayerData.Gold, 10100);
    EXPECT_EQ(PlayerData.AdventurePoints, 7);
    readLines(3);

    EXPECT_TRUE(showsText("The Ruvevezur Uzediz"));
    EXPECT_TRUE(showsText("Amount : 1"));  // the accepted one is no longer offered
    EXPECT_TRUE(showsText("Points : 7"));
    EXPECT_EQ(board()->mode, "Pause");
    const nlohmann::json saved = savedPlayer();
    // The two paid bounties have left the save, while the accepted but unfinished one stays in it
    // although the board no longer offers it.
    ASSERT_EQ(saved["Bounties"].size(), 2u);
    EXPECT_EQ(saved["Bounties"][0]["Name"], "Old Slime");
    EXPECT_EQ(saved["Bounties"][1]["Name"], "Loud Imp");
    EXPECT_EQ(saved["Gold"], 10100);
}

TEST_F(LeagueBoard, WithNothingCompletedTheGreetingLeadsStraightToTheBoard) {
    camp();
    // Accepted but not completed: it earns no payout line and is not on offer either, hence
    // "Amount : 0" below.
    PlayerData.Bounties = {bounty("Old", "Slime", 1, true)};
    talkTo(CampObjectType::Quest);
    tapAt(kFreeX, kFreeY);  // the greeting shown whole
    tapAt(kFreeX, kFreeY);  // and tapped away
    stepFrames(1);
    EXPECT_TRUE(showsText("The Ruvevezur Uzediz"));
    EXPECT_TRUE(showsText("Amount : 0"));
    EXPECT_TRUE(TypeText().Text.empty());
    EXPECT_FALSE(TypeText().Finished.value_or(true));  // the board used the box's finish
}

TEST_F(LeagueBoard, ANewSaveRefreshesWhenThePageOpensAndAcceptingTakesTheCardToTheArch) {
    GameScene& s = camp();
    // Zero is the value of a save whose page has not been opened yet; measured from it, far more
    // than an hour has passed, so opening the page must refresh.
    ASSERT_EQ(PlayerData.AdventureTime, 0);
    openBoard();
    openPage("Bounties");

    EXPECT_EQ(PlayerData.AdventureTime, now());
    EXPECT_TRUE(showsText("Update:  60 min"));
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{"These are the new active bounties."});
    // The number of bounties drawn is random, so the checks use the range 2 to 6 and compare later
    // counts with this one.
    const std::size_t made = PlayerData.Bounties.size();
    ASSERT_GE(made, 2u);
    ASSERT_LE(made, 6u);
    std::vector<std::string> titles = cardTitles();
    ASSERT_EQ(titles.size(), made);
    EXPECT_EQ(titles.front(), PlayerData.Bounties.front()->Name);
    // Every card draws its monster, playing "Ready".
    int looks = 0;
    for (const auto& c : stripShown()->content()->children())
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(c)) {
            EXPECT_EQ(sprite->sequence(), "Ready");
            EXPECT_TRUE(sprite->isPlaying());
            ++looks;
        }
    EXPECT_EQ(looks, static_cast<int>(made));
    EXPECT_EQ(savedPlayer()["AdventureTime"], now());
    readLines();  // the narration gives play back; the page stays and swallows touches
    EXPECT_EQ(board()->mode, "Action");

    // Holds the record itself, so the flag is checked on the very bounty that was tapped even if
    // another carries the same name.
    const BountyPtr first = PlayerData.Bounties.front();
    tapOn(first->Name);
    EXPECT_TRUE(showsText("Accept this bounty?"));
    const int beeps = playsOf("sys_beep"), equips = playsOf("sys_equip");
    tapOn("Accept");
    EXPECT_EQ(playsOf("sys_beep"), beeps + 1);
    EXPECT_EQ(playsOf("sys_equip"), equips + 1);
    EXPECT_TRUE(first->Accepted);
    EXPECT_EQ(savedPlayer()["Bounties"][0]["Accepted"], true);
    stepFrames(16);
    EXPECT_FALSE(showsText("Accept this bounty?"));
    titles = cardTitles();
    EXPECT_EQ(titles.size(), made - 1);
    // Names are drawn at random and may repeat. The title may therefore still be on the page if
    // another bounty shares it; the count above proves that one card went.
    EXPECT_TRUE(std::find(titles.begin(), titles.end(), first->Name) == titles.end() ||
                std::count_if(PlayerData.Bounties.begin(), PlayerData.Bounties.end(),
                              [&](const BountyPtr& b) { return b->Name == first->Name; }) > 1);
    EXPECT_EQ(PlayerData.Bounties.size(), made);  // no refresh within the hour

    tapOn("X");  // back to the board, its count current
    EXPECT_TRUE(showsText("Amount : " + std::to_string(made - 1)));
    tapOn("X");  // the league closes
    EXPECT_EQ(League().screen.BaseLayer(), nullptr);
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{"Good Hunting!"});
    EXPECT_FALSE(board()->reset);  // answered on the scene's next frame
    readLines();
    EXPECT_EQ(board()->mode, "Action");
    auto emissary = inhabitant(CampObjectType::Quest)->sprite();
    EXPECT_EQ(emissary->sequence(), "WalkDown");
    EXPECT_FALSE(emissary->isPlaying());

    // The arch's board lists it for entry.
    touchArch(s);
    const std::vector<std::string> entries = s.dungeonBoardEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), "Bounty: " + first->Name);
}

TEST_F(LeagueBoard, DecliningLeavesThePageAsItWas) {
    camp();
    // A minute into the hour leaves 3540 seconds, shown as 59 minutes, and keeps the two bounties
    // set below from being replaced.
    PlayerData.AdventureTime = now() - 60;
    PlayerData.Bounties = {bounty("Old", "Slime", 1), bounty("Wild", "Bat", 2)};
    openBoard();
    openPage("Bounties");
    EXPECT_TRUE(TypeText().Text.empty());  // no refresh, no narration
    EXPECT_TRUE(showsText("Update:  59 min"));
    tapOn("Wild Bat");
    tapOn("Decline");
    EXPECT_TRUE(showsText("Accept this bounty?"));  // it goes 250 ms later
    stepFrames(16);
    EXPECT_FALSE(showsText("Accept this bounty?"));
    EXPECT_EQ(cardTitles(), (std::vector<std::string>{"Old Slime", "Wild Bat"}));
    EXPECT_FALSE(PlayerData.Bounties[1]->Accepted);
}

TEST_F(LeagueBoard, TheClockDecidesWhetherThePageRefreshes) {
    struct Case {
        double secondsAgo;
        bool refreshed;
        const char* label;
    };
    // The label is the time left, rounded to the nearest minute but at least 1. After 3511 seconds
    // 89 are left, giving 1 minute; after 3510 there are 90, giving 2; after 3599 the single
    // second left still shows 1. At exactly 3600 the page refreshes, and so it does when the last
    // refresh lies in the future.
    const Case cases[] = {
        {3599, false, "Update:  1 min"}, {3600, true, "Update:  60 min"}, {3511, false, "Update:  1 min"},
        {3510, false, "Update:  2 min"}, {-600, true, "Update:  60 min"},  // a clock set back
    };
    camp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        PlayerData.AdventureTime = now() - c.secondsAgo;
        PlayerData.Bounties = {bounty("Old", "Slime", 1)};
        // A refresh makes new records, so comparing pointers tells a replaced bounty from a kept
        // one even where the random name comes out the same.
        const BountyPtr kept = PlayerData.Bounties.front();
        openBoard();
        openPage("Bounties");
        EXPECT_TRUE(showsText(c.label));
        EXPECT_EQ(PlayerData.Bounties.front() != kept, c.refreshed);
        // Clears the refresh narration if there is one, then both levels of the screen and the
        // goodbye, so the next case starts with an empty queue and no league open.
        readLines();
        tapOn("X");
        tapOn("X");
        readLines();
    }
}

TEST_F(LeagueBoard, XBeforeThePageOpensLeavesNothingBehind) {
    camp();
    openBoard();
    tapOn("Bounties");
    tapOn("X");  // within the 250 ms
    // Half a second, well past the 250 ms, so a page still waiting to open would have done so by
    // now. Opening it would also have stamped AdventureTime.
    stepFrames(30);
    EXPECT_EQ(League().screen.BaseLayer(), nullptr);
    EXPECT_FALSE(showsText("Update:  60 min"));
    EXPECT_EQ(PlayerData.AdventureTime, 0);  // the page never opened
}

TEST_F(LeagueBoard, TheShopHandsTheTappedCardToTheGameScenesPrompt) {
    camp();
    PlayerData.AdventurePoints = 150;
    // On the loose board the purchase request stays as the card left it, so the test can read it
    // and play the prompt's part itself.
    useLooseBoard();
    openBoard();
    EXPECT_TRUE(showsText("Points : 150"));
    openPage("Shop");
    EXPECT_TRUE(showsText("Ruvevezur Uzediz Shop"));
    EXPECT_TRUE(showsText("AP : 150"));
    std::vector<std::string> want;
    for (const auto& item : LeagueShopItems()) want.push_back(item.Name);
    EXPECT_EQ(cardTitles(), want);
    EXPECT_TRUE(showsText("1 Adventure Points"));
    EXPECT_TRUE(showsText("150 Adventure Points"));

    const int beeps = playsOf("sys_beep");
    tapOn("x1 Gem");
    EXPECT_TRUE(board()->BuyShopItem);
    ASSERT_TRUE(board()->ShopItemToBuy);
    EXPECT_EQ(board()->ShopItemToBuy->Name, "x1 Gem");
    EXPECT_EQ(board()->ShopItemToBuy->Cost, 5);
    EXPECT_EQ(playsOf("sys_beep"), beeps);  // the card itself is silent

    // What the prompt's "Yes" does, then its call back.
    ASSERT_TRUE(BuyLeagueShopItem(PlayerData, Compendium, *board()->ShopItemToBuy, eng().random()).bought);
    Quest::UpdatePoints();
    EXPECT_TRUE(showsText("AP : 145"));
    tapOn("X");
    EXPECT_TRUE(showsText("The Ruvevezur Uzediz"));
    EXPECT_TRUE(showsText("Points : 145"));
    EXPECT_FALSE(showsText("AP : 145"));
    Quest::UpdatePoints();  // the label has gone with its page: nothing happens
    EXPECT_FALSE(showsText("AP : 145"));
}

TEST_F(LeagueBoard, ClosingAsksTheBoardToGivePlayBackAndTheEmissaryTurnsBack) {
    camp();
    useLooseBoard();
    const GameBoardPtr gb = board();
    auto emissary = inhabitant(CampObjectType::Quest);
    // Turned away from the resting pose first, so that "WalkDown" at the end can only come from
    // the close.
    emissary->sprite()->setSequence("WalkRight");
    talkTo(CampObjectType::Quest);
    readLines();
    // The close has two stages: the request to give play back is raised at once, but play stays
    // paused and the emissary keeps his pose until the goodbye has been read.
    tapOn("X");
    EXPECT_TRUE(gb->reset);
    EXPECT_EQ(gb->mode, "Pause");  // the goodbye is being typed
    EXPECT_EQ(emissary->sprite()->sequence(), "WalkRight");
    readLines();
    EXPECT_EQ(gb->mode, "Action");
    EXPECT_EQ(emissary->sprite()->sequence(), "WalkDown");
    EXPECT_FALSE(TypeText().Finished.value_or(true));
}

TEST_F(LeagueBoard, TheBoardDoesNotReachThroughItsBackdrop) {
    camp();
    openBoard();
    // The backdrop covers the HUD: a touch where nothing of the board is changes nothing.
    tapAt(400, 80);
    tapAt(60, 160);
    EXPECT_TRUE(showsText("The Ruvevezur Uzediz"));
    EXPECT_EQ(board()->mode, "Pause");
    EXPECT_FALSE(board()->reset);
}

}  // namespace

namespace {

// The screen-space box of a strip's card, as a player sees it.
engine::Bounds onScreen(const engine::DisplayObjectPtr& card) { return card->contentBounds(); }

// Only the horizontal edges of the 480-wide screen count, since the strip scrolls sideways. A card
// that just touches an edge is still whole.
bool whole(const engine::Bounds& b) { return b.xMin >= 0 && b.xMax <= 480; }

}  // namespace

TEST_F(LeagueBoard, ABountyPageOfThreeStandsWholeOnTheScreenAndItsLastCardActs) {
    camp();
    PlayerData.AdventureTime = now() - 60;
    PlayerData.Bounties = {bounty("Sleepy", "Slime", 1), bounty("Wild", "Bat", 2), bounty("Old", "Slime", 1)};
    openBoard();
    openPage("Bounties");
    const std::vector<std::string> titles = cardTitles();
    ASSERT_EQ(titles.size(), 3u);
    for (const std::string& t : titles) EXPECT_TRUE(whole(onScreen(shown(t)))) << t << " is cut by the edge";
    // The tap goes to the centre of the card as drawn, so a card that is visible but does not
    // answer at that spot fails the test.
    const engine::Point last = centre(shown(titles.back()));
    tapAt(last.x, last.y);
    EXPECT_TRUE(showsText("Accept this bounty?"));
}

TEST_F(LeagueBoard, TheShopsStripIsDraggedToItsLastCardWhichThenActs) {
    camp();
    PlayerData.AdventurePoints = 500;
    useLooseBoard();
    openBoard();
    openPage("Shop");
    const std::vector<LeagueShopItem> offer = LeagueShopItems();
    ASSERT_GE(offer.size(), 4u);
    const engine::DisplayObjectPtr lastCard = shown(offer.back().Name);
    ASSERT_NE(lastCard, nullptr);
    EXPECT_FALSE(whole(onScreen(lastCard))) << "more cards than the screen holds: the strip scrolls";
    // A finger drags the strip leftwards, a few sweeps, as far as it goes.
    for (int sweep = 0; sweep < 8 && !whole(onScreen(lastCard)); ++sweep) {
        // One sweep moves the finger 320 to the left in steps of 40, with a frame after each so
        // the strip follows it as a drag. The loop stops once the last card is whole, and after
        // eight sweeps at the latest, so a strip that does not move fails instead of hanging.
        touch(engine::TouchPhase::Began, 400, 150);
        stepFrames(1);
        for (int x = 360; x >= 80; x -= 40) {
            touch(engine::TouchPhase::Moved, static_cast<float>(x), 150);
            stepFrames(1);
        }
        touch(engine::TouchPhase::Ended, 80, 150);
        stepFrames(2);
    }
    ASSERT_TRUE(whole(onScreen(lastCard))) << onScreen(lastCard).xMin << " .. " << onScreen(lastCard).xMax;
    EXPECT_FALSE(board()->BuyShopItem) << "a drag is not a tap";
    // The centre is taken after the drag, because the card has moved with the strip since it was
    // looked up.
    const engine::Point p = centre(lastCard);
    tapAt(p.x, p.y);
    ASSERT_TRUE(board()->BuyShopItem);
    ASSERT_TRUE(board()->ShopItemToBuy);
    EXPECT_EQ(board()->ShopItemToBuy->Name, offer.back().Name);
}

TEST_F(LeagueBoard, ACardTappedWhileTheNarrationTypesAsksOnceTheBoxIsDone) {
    camp();
    openBoard();
    openPage("Bounties");  // a new save: the page refreshes and says so
    ASSERT_FALSE(queuedTexts().empty());
    const std::string first = cardTitles().front();
    // The tap is held back, not lost: no prompt shows while the narration is up, and it opens
    // without a second tap once the lines are read.
    tapOn(first);
    EXPECT_FALSE(showsText("Accept this bounty?")) << "the prompt would open under the dialogue box";
    readLines();
    stepFrames(1);
    EXPECT_TRUE(showsText("Accept this bounty?"));
    tapOn("Decline");
    stepFrames(16);
    EXPECT_FALSE(showsText("Accept this bounty?"));
}
