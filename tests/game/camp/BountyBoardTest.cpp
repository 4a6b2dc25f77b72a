// The bounty board: the hourly refresh on the device clock and its label, the
// bounties a refresh makes, the payout order and sums, accepting, and bounties
// whose monster the database lacks.
#include <map>
#include <set>

#include "game/camp/BountyBand.h"
#include "game/camp/BountyBoard.h"
#include "game/camp/BountyClock.h"
#include "tests/game/camp/CampFixture.h"

namespace {

using namespace game;
using camp_test::CampTest;
using nlohmann::json;

// Each test's clock stands at this second, so a last refresh n seconds ago is written as kNow - n.
constexpr std::int64_t kNow = 1'800'000'000;

class BountyBoard : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        eng().clock().setEpoch(kNow);
    }
    // MakeBounty derives the name and rewards from the word, monster and band; the two flags are
    // set afterwards. Band 4 on a Spider with the word Loud gives "Loud Spider", 20 floors, 8000
    // gold and 4 points.
    BountyPtr bounty(const std::string& word, const std::string& monster, int band, bool accepted = false,
                     bool completed = false) {
        auto b = std::make_shared<BountyRecord>(MakeBounty(word, monster, band));
        b->Accepted = accepted;
        b->Completed = completed;
        return b;
    }
    // Reads PlayerData directly while the tests pass hero() to the calls, so the two must be the
    // same record for these names to mean anything.
    std::vector<std::string> listNames() const {
        std::vector<std::string> out;
        for (const auto& b : PlayerData.Bounties) out.push_back(b->Name);
        return out;
    }
};

TEST_F(BountyBoard, TheClockDecidesTheRefreshAndTheLabelsMinutes) {
    // The label is the time left in the hour, rounded to the nearest minute with halves going up,
    // and held between 1 and 60. With 3509 s gone, 91 s are left, which is 1.52 minutes and shows
    // as 2. A clock set back a day leaves 90000 s, which would be 1500 minutes but shows as 60.
    const struct {
        double since;  // seconds since the last refresh
        bool due;
        const char* label;
    } cases[] = {
        {0, false, "Update:  60 min"},
        {30, false, "Update:  60 min"},   // 3570 s left: 59.5 rounds up
        {31, false, "Update:  59 min"},
        {1800, false, "Update:  30 min"},
        {3509, false, "Update:  2 min"},  // 91 s left
        {3510, false, "Update:  2 min"},  // 90 s left: 1.5 rounds up
        {3511, false, "Update:  1 min"},  // 89 s left
        {3571, false, "Update:  1 min"},  // 29 s left rounds to 0, shown as 1
        {3599, false, "Update:  1 min"},  // one second short of the hour
        {3600, true, "Update:  1 min"},
        {90000, true, "Update:  1 min"},
        {-1, true, "Update:  60 min"},      // the clock was set back
        {-86400, true, "Update:  60 min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        const double last = kNow - c.since;
        // A refresh is due from exactly 3600 s onward, and also for a negative elapsed time, which
        // a plain comparison with the hour would miss.
        EXPECT_EQ(BountyRefreshDue(last, kNow), c.due);
        EXPECT_EQ(RefreshLabel(last, kNow), c.label);
    }
}

TEST_F(BountyBoard, ANewSaveRefreshesAtTheFirstOpening) {
    // Zero is the last refresh time of a new save. Measured from kNow that is far more than an
    // hour ago, so the ordinary rule makes the first opening refresh.
    ASSERT_EQ(hero().AdventureTime, 0);
    hero().Bounties = {bounty("Old", "Bat", 1, true)};
    BountyPage page = LoadQuests(hero(), Compendium, rng, eng().clock());
    EXPECT_TRUE(page.refreshed);
    EXPECT_EQ(hero().AdventureTime, kNow);
    EXPECT_EQ(page.label, "Update:  60 min");
    EXPECT_TRUE(page.dialogue.replace);
    EXPECT_EQ(page.dialogue.lines, (std::vector<SpokenLine>{{"", "These are the new active bounties."}}));
    EXPECT_GE(hero().Bounties.size(), 2u);
    EXPECT_LE(hero().Bounties.size(), 6u);
    for (const auto& b : hero().Bounties) EXPECT_NE(b->Name, "Old Bat") << "the accepted one went too";
    EXPECT_EQ(page.cards.size(), hero().Bounties.size());
    // The file is compared with the whole record in memory, so both the new list and the new
    // refresh time must have been written.
    EXPECT_EQ(savedPlayer(), toJson(hero()));
}

TEST_F(BountyBoard, WithinTheHourThePageKeepsItsListAndStillSaves) {
    hero().AdventureTime = kNow - 3599;
    hero().Bounties = {bounty("Wild", "Bat", 1), bounty("Old", "Imp", 2, true), bounty("Loud", "Spider", 4)};
    BountyPage page = LoadQuests(hero(), Compendium, rng, eng().clock());
    EXPECT_FALSE(page.refreshed);
    EXPECT_TRUE(page.dialogue.empty());
    EXPECT_EQ(page.label, "Update:  1 min");
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Wild Bat", "Old Imp", "Loud Spider"}));
    ASSERT_EQ(page.cards.size(), 2u) << "one card per bounty not accepted";
    // A card's index is a position in the hero's list, not on the page. The accepted Old Imp at
    // position 1 gets no card, so the second card carries index 2, and AcceptBounty takes that
    // same kind of index.
    EXPECT_EQ(page.cards[0].index, 0u);
    EXPECT_EQ(page.cards[0].title, "Wild Bat");
    EXPECT_EQ(page.cards[1].index, 2u);
    EXPECT_EQ(page.cards[1].lines,
              (std::vector<std::string>{"Floors : 20", "Reward : 8000 Gold", "Adventure Points : 4"}));
    ASSERT_TRUE(page.cards[1].monster);
    EXPECT_EQ(page.cards[1].monster->Name, "Spider");
    EXPECT_EQ(savedPlayer(), toJson(hero()));

    // A clock set back an hour does not freeze the board.
    hero().AdventureTime = kNow + 3600;
    // The elapsed time is now -3600 s. If only a full hour counted as due, the board would stay
    // shut for two hours of device time.
    EXPECT_TRUE(LoadQuests(hero(), Compendium, rng, eng().clock()).refreshed);
    EXPECT_EQ(hero().AdventureTime, kNow);
}

TEST_F(BountyBoard, EveryRefreshMakesTwoToSixBountiesByTheBandRules) {
    // A level of at most 10 marks the monsters a bounty may name; those above it count as bosses
    // here.
    std::set<std::string> ordinary, monstersSeen;
    for (const auto& m : Compendium.MonsterDB)
        if (m.Level <= 10) ordinary.insert(m.Name);
    // Pins the size of the pool, so the final comparison with monstersSeen covers a known number
    // of monsters. A change to the monster database that adds or removes one at level 10 or below
    // has to change this number.
    ASSERT_EQ(ordinary.size(), 9u);
    const std::set<std::string> words(Compendium.QuestDB.Name.begin(), Compendium.QuestDB.Name.end());
    std::set<std::size_t> counts;
    std::set<double> bands;
    // Seeding anew on each pass ties a failure to the one seed in the trace. At two to six
    // bounties a seed, 400 seeds give at least 800 draws for the coverage checks after the loop.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        rng.seed(seed);
        const auto made = GenerateBounties(Compendium, rng);
        SCOPED_TRACE(seed);
        ASSERT_GE(made.size(), 2u);
        ASSERT_LE(made.size(), 6u);
        counts.insert(made.size());
        for (const auto& b : made) {
            EXPECT_TRUE(ordinary.count(b.Monster)) << b.Monster << " is a boss or unknown";
            monstersSeen.insert(b.Monster);
            // A monster's name can itself hold a space, as Frost Slime does, so the word is found
            // by cutting the known monster off the end rather than by splitting at a space.
            const std::string suffix = " " + b.Monster;
            // This must stop the test on a name that is too short, because the unsigned
            // subtraction below would wrap and substr would throw.
            ASSERT_GT(b.Name.size(), suffix.size());
            EXPECT_EQ(b.Name.substr(b.Name.size() - suffix.size()), suffix);
            EXPECT_TRUE(words.count(b.Name.substr(0, b.Name.size() - suffix.size()))) << b.Name;
            // Points holds the band, and the other numbers follow from it: band 3 means 15 floors,
            // level 3 and 6000 gold.
            EXPECT_GE(b.Points, 1);
            EXPECT_LE(b.Points, 4);
            EXPECT_EQ(b.Floors, 5 * b.Points);
            EXPECT_EQ(b.Level, b.Points);
            EXPECT_EQ(b.RewardAmount, 2000 * b.Points);
            EXPECT_FALSE(b.Accepted);
            EXPECT_FALSE(b.Completed);
            bands.insert(b.Points);
        }
    }
    // Exact sets are compared, not just bounds, so a count, band or ordinary monster that is never
    // drawn fails as well.
    EXPECT_EQ(counts, (std::set<std::size_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(bands, (std::set<double>{1, 2, 3, 4}));
    EXPECT_EQ(monstersSeen, ordinary);

    // The same seed makes the same board.
    rng.seed(77);
    const auto a = GenerateBounties(Compendium, rng);
    rng.seed(77);
    const auto b = GenerateBounties(Compendium, rng);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].Name, b[i].Name);
}

TEST_F(BountyBoard, ADatabaseWithoutOrdinaryMonstersMakesNoneInsteadOfDrawingForever) {
    // Only monsters above level 10 remain, so a loop that redraws until it finds an ordinary one
    // would never end. The generator has to return an empty list and log once.
    std::erase_if(Compendium.MonsterDB, [](const MonsterRecord& m) { return m.Level <= 10; });
    EXPECT_TRUE(GenerateBounties(Compendium, rng).empty());
    EXPECT_EQ(logCount("the board stays empty"), 1);
}

TEST_F(BountyBoard, CompletedBountiesArePaidFromTheLastToTheFirst) {
    // Starting above zero shows that a payout is added to what the hero has: 100 + 8000 = 8100
    // gold and 3 + 4 = 7 points.
    hero().Gold = 100;
    hero().AdventurePoints = 3;
    // Only positions 1 and 3 are completed. The accepted Loud Spider and the two untouched
    // bounties must survive both payouts in their order.
    hero().Bounties = {bounty("Wild", "Bat", 1), bounty("Old", "Imp", 2, true, true), bounty("Loud", "Spider", 3, true),
                       bounty("Young", "Slime", 4, true, true), bounty("Aged", "Skeleton", 1)};

    // Each call pays and removes a single bounty, the completed one nearest the end of the list,
    // so the caller repeats it until it returns nothing.
    auto first = PayNextBounty(hero());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "Young Slime");
    EXPECT_TRUE(first->dialogue.replace);
    EXPECT_TRUE(first->dialogue.restart);
    EXPECT_EQ(first->dialogue.lines,
              (std::vector<SpokenLine>{
                  {"Ruvevezur Uzediz Emissary", "I see you've completed Young Slime. Great Job! here is your reward!"},
                  {"", "You receive 8000 Gold."},
                  {"", "You receive 4 Adventure Points."}}));
    EXPECT_EQ(hero().Gold, 8100);
    EXPECT_EQ(hero().AdventurePoints, 7);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Wild Bat", "Old Imp", "Loud Spider", "Aged Skeleton"}));
    EXPECT_EQ(savedPlayer(), toJson(hero())) << "saved with each payout";

    auto second = PayNextBounty(hero());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Name, "Old Imp");
    EXPECT_EQ(second->dialogue.lines[1].Text, "You receive 4000 Gold.");
    // Band 2 pays 4000 gold and 2 points on top of the first payout: 8100 + 4000 = 12100, and 7 +
    // 2 = 9.
    EXPECT_EQ(hero().Gold, 12100);
    EXPECT_EQ(hero().AdventurePoints, 9);

    EXPECT_FALSE(PayNextBounty(hero())) << "then the board opens";
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Wild Bat", "Loud Spider", "Aged Skeleton"}));
    EXPECT_EQ(savedPlayer(), toJson(hero()));
}

TEST_F(BountyBoard, AcceptingTakesTheCardOffThePageAndPutsTheBountyAtTheArch) {
    // A refresh ten seconds ago keeps LoadQuests below from replacing the list this test has set
    // up.
    hero().AdventureTime = kNow - 10;
    BountyPtr textual = bounty("Sleepy", "Frost Slime", 2);
    // This flag is held as text. It must still read as not accepted, which the count of three open
    // bounties shows, and must be saved as text once it changes.
    textual->Accepted = BountyRecord::Flag::asText(false);
    hero().Bounties = {bounty("Wild", "Bat", 1), textual, bounty("Loud", "Spider", 3)};
    EXPECT_EQ(OpenBountyCount(hero()), 3u);

    ASSERT_TRUE(AcceptBounty(hero(), 1));
    EXPECT_TRUE(hero().Bounties[1]->Accepted);
    EXPECT_EQ(savedPlayer()["Bounties"][1]["Accepted"], json("true")) << "in the form the save had";
    ASSERT_TRUE(AcceptBounty(hero(), 2));
    EXPECT_EQ(savedPlayer()["Bounties"][2]["Accepted"], json(true));
    EXPECT_FALSE(AcceptBounty(hero(), 2)) << "already accepted";
    // The list has three entries, so index 3 is the first one past the end and is refused rather
    // than read.
    EXPECT_FALSE(AcceptBounty(hero(), 3)) << "no such bounty";
    EXPECT_EQ(OpenBountyCount(hero()), 1u);

    BountyPage page = LoadQuests(hero(), Compendium, rng, eng().clock());
    ASSERT_EQ(page.cards.size(), 1u);
    EXPECT_EQ(page.cards[0].title, "Wild Bat");
    // The result holds list positions of bounties accepted but not completed, so position 0 is
    // absent.
    EXPECT_EQ(ArchBounties(hero()), (std::vector<std::size_t>{2, 1})) << "listed from the end of the list";

    hero().Bounties[2]->Completed = true;
    EXPECT_EQ(ArchBounties(hero()), (std::vector<std::size_t>{1})) << "a completed bounty waits for its pay";
}

TEST_F(BountyBoard, ABountyOnAMonsterTheDatabaseLacksIsDroppedWithALogLine) {
    // With a refresh made this very second none is due, so any bounty that disappears was dropped
    // by the monster check.
    hero().AdventureTime = kNow;
    hero().Bounties = {bounty("Wild", "Bat", 1), bounty("Ancient", "Dragon", 2, true),
                       bounty("Aged", "Wyrm", 3, true, true)};
    BountyPage page = LoadQuests(hero(), Compendium, rng, eng().clock());
    // Being accepted does not save the Dragon bounty. The completed Wyrm stays although its
    // monster is unknown too, since its pay comes from the bounty's own numbers, and it shows no
    // card because it is accepted.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Wild Bat", "Aged Wyrm"})) << "a completed one is still paid";
    EXPECT_EQ(logCount("bounty \"Ancient Dragon\": no monster \"Dragon\" in the monster database"), 1);
    EXPECT_EQ(page.cards.size(), 1u);
    EXPECT_EQ(savedPlayer(), toJson(hero()));
    auto pay = PayNextBounty(hero());
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->Name, "Aged Wyrm");
}

}  // namespace
