// The camp stash: deposits merge into a stack below 99 and keep what goes past
// it; withdrawals come back as entries of their own; every move is saved.
#include "game/menu/StashMoves.h"

#include "game/menu/MenuLists.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using namespace game;
using dctest::MenuTest;

using StashMoves = MenuTest;

// Moves records between Inventory and Stash and checks both lists and the save after each move. A
// deposit first fills a stack of the same name up to 99, and the deposited record itself enters
// the stash only if something is left over or no stack could take it. A withdrawal moves the
// record to the end of the bag without merging. Both find the record by pointer and refuse one
// that is not in the list it should leave. This helper reduces a list to name and amount pairs for
// comparing.
nlohmann::json nameAndAmount(const std::vector<ItemPtr>& list) {
    nlohmann::json out = nlohmann::json::array();
    // The amount is taken from the JSON form, which keeps the text "1" apart from the number 1 and
    // gives null for a record without a count.
    for (const ItemPtr& it : list) out.push_back({it->Name, toJson(*it).value("Amount", nlohmann::json())});
    return out;
}

TEST_F(StashMoves, DepositMergesUpTo99AndKeepsTheRest) {
    using J = nlohmann::json;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, NumberOrText>> stash;
        NumberOrText deposited;
        J want;             // the stash afterwards, name and amount
        bool depositedKept; // the deposited record itself is a stash entry
    };
    // In the first case 97 + 5 is 102, so the stack takes 2 and the record stays with 3. In the
    // fifth, the full stack is passed over, the one of 40 takes 59 and 11 of the 70 remain. A
    // count that merges becomes a number; one that enters unmerged keeps its text form.
    const Case cases[] = {
        {"97 + 5: a full stack and 3 more", {{"Potion", 97.0}}, 5.0, J::parse(R"([["Potion",99],["Potion",3]])"), true},
        {"95 + 4: exactly 99", {{"Potion", 95.0}}, 4.0, J::parse(R"([["Potion",99]])"), false},
        {"a text count merges into a number", {{"Potion", "2"}}, "1", J::parse(R"([["Potion",3]])"), false},
        {"only a full stack: a new entry as it is", {{"Potion", 99.0}}, "3", J::parse(R"([["Potion",99],["Potion","3"]])"), true},
        {"the first stack below 99 takes it", {{"Potion", 99.0}, {"Potion", 40.0}}, 70.0,
         J::parse(R"([["Potion",99],["Potion",99],["Potion",11]])"), true},
        {"another name does not merge", {{"Hi Potion", 10.0}}, 5.0, J::parse(R"([["Hi Potion",10],["Potion",5]])"), true},
        {"empty stash", {}, "1", J::parse(R"([["Potion","1"]])"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty record and no save file, so the save compared at the end
        // must come from its own deposit.
        PlayerData = PlayerDataRecord{};
        forgetSave();
        for (const auto& [name, amount] : c.stash) PlayerData.Stash.push_back(stack(name, amount));
        ItemPtr dep = stack("Potion", c.deposited);
        // A second Potion stack in the bag shows that the deposit takes out the given record and
        // not the first of that name.
        ItemPtr other = stack("Potion", 8.0);
        PlayerData.Inventory = {other, dep};
        PlayerData.ActionButton = ActionButtonRecord{std::string("Potion")};

        MenuOutcome r = StashDeposit(PlayerData, dep);
        EXPECT_FALSE(r.refused);
        EXPECT_EQ(r.sound, MenuSound::Equip);
        EXPECT_EQ(nameAndAmount(PlayerData.Stash), c.want);
        EXPECT_EQ(std::find(PlayerData.Stash.begin(), PlayerData.Stash.end(), dep) != PlayerData.Stash.end(),
                  c.depositedKept);
        EXPECT_EQ(PlayerData.Inventory, (std::vector<ItemPtr>{other})) << "the record itself leaves, not its name";
        // The quick-use slot goes by name and a deposit leaves it alone; the other stack can still
        // serve it.
        EXPECT_EQ(PlayerData.ActionButton.Name, std::optional<std::string>("Potion"));
        EXPECT_EQ(saved(), toJson(PlayerData));
    }
}

// Equipment keeps its own level, skin and skill, so the same record has to travel both ways; a
// fresh copy from the database would lose them.
TEST_F(StashMoves, EquipmentMovesWholeBothWays) {
    ItemPtr sword = item("Saber");
    sword->setLevel(4);
    sword->Skin = "Blaze";
    sword->Skill = "Thrust";
    sword->Saved = "false";
    // Taken before the first move, so any field changed on either way shows up in the last
    // comparison.
    const nlohmann::json fields = toJson(*sword);
    PlayerData.Inventory = {sword};
    StashDeposit(PlayerData, sword);
    ASSERT_EQ(PlayerData.Stash, (std::vector<ItemPtr>{sword}));
    StashWithdraw(PlayerData, sword);
    EXPECT_EQ(PlayerData.Inventory, (std::vector<ItemPtr>{sword}));
    EXPECT_TRUE(PlayerData.Stash.empty());
    EXPECT_EQ(toJson(*sword), fields);
}

// One potion stack and nine swords already fill the limit of 10. The withdrawal still goes through
// as an eleventh entry, and the carried stack stays at 4 instead of growing to 24.
TEST_F(StashMoves, WithdrawIgnoresTheLimitAndNeverMerges) {
    PlayerData.Limit = 10;
    ItemPtr carried = stack("Potion", 4.0);
    PlayerData.Inventory = {carried};
    for (int i = 0; i < 9; ++i) PlayerData.Inventory.push_back(item("Wood Sword"));
    ItemPtr stored = stack("Potion", 20.0);
    // The wanted record is second in the stash, so taking the first entry would be noticed.
    PlayerData.Stash = {stack("Ore", "1"), stored};

    MenuOutcome r = StashWithdraw(PlayerData, stored);
    EXPECT_EQ(r.sound, MenuSound::Equip);
    ASSERT_EQ(PlayerData.Inventory.size(), 11u);
    EXPECT_EQ(PlayerData.Inventory.back(), stored);
    EXPECT_EQ(carried->amount(), 4);
    EXPECT_EQ(nameAndAmount(PlayerData.Stash), nlohmann::json::parse(R"([["Ore","1"]])"));
    EXPECT_EQ(BagCounterOf(PlayerData).text, "Bag: 11 / 10");
    // Full also holds past the limit, not just at it.
    EXPECT_TRUE(BagCounterOf(PlayerData).full);
    EXPECT_EQ(saved(), toJson(PlayerData));
}

// Each list holds a Potion, so a search by name would find something to move; by pointer nothing
// matches and the call is refused.
TEST_F(StashMoves, ARecordNotWhereItShouldBeDoesNotMove) {
    ItemPtr stray = stack("Potion", 3.0);
    PlayerData.Stash = {stack("Potion", 10.0)};
    PlayerData.Inventory = {stack("Potion", 2.0)};
    const nlohmann::json before = toJson(PlayerData);
    EXPECT_TRUE(StashDeposit(PlayerData, stray).refused);
    EXPECT_TRUE(StashWithdraw(PlayerData, stray).refused);
    // This record does exist, but in the bag: a withdrawal looks in the stash alone.
    EXPECT_TRUE(StashWithdraw(PlayerData, PlayerData.Inventory[0]).refused);
    EXPECT_EQ(toJson(PlayerData), before);
    // A refused move writes no save either.
    EXPECT_TRUE(saved().is_null());
}

}  // namespace
