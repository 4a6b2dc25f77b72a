// The hero talking to a camp object: each Type reaches its service, by the
// service's own interface, with the groups the probe and the camp script wrote.
#include "game/menu/MenuModule.h"
#include "tests/game/camp/CampEventsFixture.h"

namespace {

using namespace game;
using dc_test::CampBoard;
using dc_test::CampEventsTest;

// One recorded service call. The raw pointers own nothing and are compared by address, so a match
// means the very same object and groups; the objects must stay alive until the comparison is done.
struct Call {
    std::string service;
    const CampObject* object;
    const engine::Group* first;
    const engine::Group* second;
    bool operator==(const Call&) const = default;
};

// Lets the test framework print a mismatch as a service name with its addresses.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << c.service << "(" << c.object << ", " << c.first << ", " << c.second << ")";
}

class CampDispatch : public CampEventsTest {
protected:
    void SetUp() override {
        CampEventsTest::SetUp();
        tiles = engine::Group::create(stage());
        raceBoard = CampBoard::create(stage());
        recordServices();
    }
    // Puts a recorder in place of each service, so a dispatch leaves an entry in calls and opens
    // no screen. Tests that want the real services call Event.Clear() first.
    void recordServices() {
        // Four services share the same signature of object and board, so one factory makes their
        // recorders and only the name differs.
        auto onBoard = [this](const char* name) {
            return [this, name](const CampObjectPtr& o, const FlagBoardPtr& g) {
                calls.push_back({name, o.get(), g.get(), nullptr});
            };
        };
        Event.services.ShopOpen = onBoard("Shoppe.Open");
        Event.services.QuestOpen = onBoard("Quest.Open");
        Event.services.EnchantOpen = onBoard("Enchant.Open");
        Event.services.RaceMenu = onBoard("Quest.RaceMenu");
        Event.services.StashOpen = [this](const CampObjectPtr& o, const engine::GroupPtr& t, const FlagBoardPtr& b) {
            calls.push_back({"MenU.StashOpen", o.get(), t.get(), b.get()});
        };
        Event.services.NewsOpen = [this](const FlagBoardPtr& g) {
            calls.push_back({"MenU.NewsOpen", nullptr, g.get(), nullptr});
        };
    }
    // The object as the camp script builds it and the probe marks it.
    CampObjectPtr scannedObject(CampObjectType type) {
        // The stash has the tile layer as its ObjectGroup and the board in uiGroup, while the
        // other types have the board itself as ObjectGroup. RerirI also gets a second board in
        // Group, distinct from the first so a mix-up shows in the recorded address.
        CampObjectPtr o = inhabitant(type, stage());
        if (type == CampObjectType::TheStash) {
            o->ObjectGroup = tiles;
            o->uiGroup = board;
        } else {
            o->ObjectGroup = board;
        }
        if (type == CampObjectType::RerirI) o->Group = raceBoard;
        return o;
    }

    engine::GroupPtr tiles;
    std::shared_ptr<CampBoard> raceBoard;
    std::vector<Call> calls;
};

TEST_F(CampDispatch, EachTypeCallsItsServiceWithTheGroupsItNeeds) {
    struct Case {
        CampObjectType type;
        const char* service;  // nullptr: no service is called
    };
    const Case cases[] = {
        {CampObjectType::Shop, "Shoppe.Open"},        {CampObjectType::Quest, "Quest.Open"},
        {CampObjectType::TheStash, "MenU.StashOpen"}, {CampObjectType::Enchanter, "Enchant.Open"},
        {CampObjectType::Vero, nullptr},              {CampObjectType::RerirI, "Quest.RaceMenu"},
        {CampObjectType::ArenaSign, nullptr},         {CampObjectType::News, "MenU.NewsOpen"},
        {CampObjectType::MapSelect, nullptr},         {CampObjectType::TheDark, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(campObjectTypeText(c.type)));
        calls.clear();
        CampObjectPtr o = scannedObject(c.type);
        Event.Scanned(o);
        if (!c.service) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        // Most cases expect the object and the board. The lines below adjust this for the stash,
        // which passes two groups, for RerirI, and for News, whose service is given no object.
        Call want{c.service, o.get(), board.get(), nullptr};
        if (c.type == CampObjectType::TheStash) want = {c.service, o.get(), tiles.get(), board.get()};
        if (c.type == CampObjectType::RerirI) want.first = raceBoard.get();  // its own Group, not ObjectGroup
        if (c.type == CampObjectType::News) want.object = nullptr;
        EXPECT_EQ(calls[0], want);
    }
}

TEST_F(CampDispatch, VeroStartsTheInvitationAndTheArchAndStairsOpenNothing) {
    // The two silent types go first, while the dialogue queue is still empty; Vero's line would
    // hide anything they added.
    Event.Scanned(scannedObject(CampObjectType::MapSelect));
    Event.Scanned(scannedObject(CampObjectType::TheDark));
    EXPECT_TRUE(TypeText().Text.empty());
    EXPECT_FALSE(Event.invitation().talking());

    Event.Scanned(scannedObject(CampObjectType::Vero));
    EXPECT_TRUE(Event.invitation().talking());
    EXPECT_EQ(queuedSpeakers(), (std::vector<std::string>{"Vero"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(CampDispatch, TheArenaSignAppendsItsNoticeAndNothingWaitsForIt) {
    // A line already queued and a Finished flag already up show that the sign appends instead of
    // replacing, and that it lowers the flag again.
    TypeText().Text.push_back({board, "Raredav", "Come again!"});
    TypeText().Finished = true;
    // Counted before the scan so that the same count afterwards proves the sign added no frame
    // listener to wait for its text.
    const std::size_t listeners = eng().frames().count();

    Event.Scanned(scannedObject(CampObjectType::ArenaSign));
    EXPECT_EQ(queuedSpeakers(), (std::vector<std::string>{"Raredav", "- Attention! -"}));
    EXPECT_EQ(queuedTexts().back(), "Arena currently under construction!");
    EXPECT_EQ(TypeText().Text.back().Group, board);
    EXPECT_EQ(TypeText().Finished, false);
    EXPECT_EQ(eng().frames().count(), listeners);
    readLines();
    EXPECT_EQ(TypeText().Finished, true) << "no one uses the finish up";
}

TEST_F(CampDispatch, AnObjectTheProbeDidNotMarkOpensNothing) {
    for (CampObjectType type : {CampObjectType::Shop, CampObjectType::Vero, CampObjectType::TheStash,
                                CampObjectType::RerirI, CampObjectType::News}) {
        SCOPED_TRACE(std::string(campObjectTypeText(type)));
        Event.Scanned(inhabitant(type, stage()));  // no groups written
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(TypeText().Text.empty());
    // One log line for each of the five types, so each refusal is reported and none twice.
    EXPECT_EQ(logCount("was scanned without"), 5);

    CampObjectPtr onTiles = scannedObject(CampObjectType::Enchanter);
    // ObjectGroup is set here, but to a group that is not a board, so checking it for null alone
    // would let this through.
    onTiles->ObjectGroup = tiles;  // a plain layer is no board
    Event.Scanned(onTiles);
    EXPECT_TRUE(calls.empty());
    // A null object must be ignored without a crash.
    Event.Scanned(nullptr);
}

TEST_F(CampDispatch, AServiceNotBuiltYetSaysSoAndGivesPlayBack) {
    // Drops the recorders that SetUp installed, so the calls below reach the services' own code.
    Event.Clear();  // the real services
    struct Case {
        CampObjectType type;
        const char* logged;
    };
    const Case cases[] = {
        {CampObjectType::Shop, "Shoppe.Open: not built yet"},
        {CampObjectType::Quest, "Quest.Open: not built yet"},
        {CampObjectType::Enchanter, "Enchant.Open: not built yet"},
        {CampObjectType::RerirI, "Quest.RaceMenu: not built yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Both boards are paused on each pass, so an Action mode afterwards can only come from
        // this scan. RerirI must release its own board, the others the shared one.
        board->mode = "Pause";
        raceBoard->mode = "Pause";
        Event.Scanned(scannedObject(c.type));
        EXPECT_EQ(logCount(c.logged), 1);
        EXPECT_EQ(c.type == CampObjectType::RerirI ? raceBoard->mode : board->mode, "Action");
    }
    stepFrames(5);
}

TEST_F(CampDispatch, TheStashAndTheNewsBoardOpenTheirScreens) {
    Event.Clear();  // the real services
    Event.Scanned(scannedObject(CampObjectType::TheStash));
    EXPECT_EQ(Menu().screen(), MenuScreen::Stash);
    EXPECT_EQ(board->mode, "Pause");
    // The stash is closed before the news board is scanned, so the second screen does not open on
    // top of the first.
    Menu().StashClose();
    Event.Scanned(scannedObject(CampObjectType::News));
    EXPECT_EQ(Menu().screen(), MenuScreen::News);
    Menu().MenuClose();
    EXPECT_EQ(board->mode, "Action");
}

TEST(CampObjectTypeText, EveryTypeReadsBackFromItsTextAndNearMissesAreNone) {
    // Checks both directions against the one table, so two types sharing a text would fail when
    // read back.
    for (const auto& [type, text] : kCampObjectTypeTexts) {
        EXPECT_EQ(campObjectTypeFromText(text), type) << text;
        EXPECT_EQ(campObjectTypeText(type), text);
    }
    // The match is exact: letter case, a missing part and a trailing space each make the text
    // unknown, and so does an empty one.
    for (const char* wrong : {"", "vero", "The stash", "Rerir", "Rerir I ", "Map select", "Stash"})
        EXPECT_FALSE(campObjectTypeFromText(wrong)) << wrong;
}

}  // namespace
