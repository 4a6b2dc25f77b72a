// What a landed catch grants: gems, bag slots, fish onto one stack, chests and
// their equipment, the locked chest's two answers.
#include "game/scenes/fishing/CatchRewards.h"

#include <set>

#include "game/core/GameState.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using Outcome = Grant::Outcome;

// Sends catch names through GrantCatch, and the locked chest's two answers through OpenLockedChest
// and RefuseLockedChest, then reads what changed on a player record. The fixture loads the content
// and seeds the generator with 31 before each test, so the random draws repeat from run to run.
// Tests about stacking and room share the record p and set its Inventory and Limit first; the
// loops over chest draws take a new record each time, so one draw can't stack on another. The
// locked chest needs two calls: the catch only reports its kind, and the answer then moves the gem
// or the gold.
class CatchRewards : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
        rng.seed(31);
    }
    // An unknown name fails the test here but still hands back a blank record, so a list built
    // from these calls holds no null pointer for amounts to dereference.
    ItemPtr stack(const std::string& name, double amount, const char* saved = "true") {
        ItemPtr it = Compendium.copyItem(name);
        EXPECT_TRUE(it) << name;
        if (!it) return std::make_shared<ItemRecord>();
        it->setAmount(amount);
        it->Saved = saved;
        return it;
    }
    // The amounts come in inventory order, one per stack, so an expected list such as {40, 8, 99}
    // also shows which stack was raised.
    std::vector<double> amounts(const std::string& name) const {
        std::vector<double> out;
        for (const auto& it : p.Inventory)
            if (it->Name == name) out.push_back(it->amount());
        return out;
    }

    PlayerDataRecord p;
    engine::Random rng;
};

TEST_F(CatchRewards, AGemAndABagSlotAddExactlyOne) {
    p.Gems = 3;
    p.Limit = 15;
    CatchGrant gem = GrantCatch(p, Compendium, "Gem", rng);
    EXPECT_EQ(gem.kind, CatchKind::Gem);
    EXPECT_TRUE(gem.granted);
    EXPECT_EQ(gem.name, "Gem");
    CatchGrant slot = GrantCatch(p, Compendium, "Bag Slot", rng);
    EXPECT_EQ(slot.kind, CatchKind::BagSlot);
    EXPECT_EQ(slot.name, "Bag Slot");
    EXPECT_EQ(p.Gems, 4);
    EXPECT_EQ(p.Limit, 16);
    // Both catches are counted in numbers on the record, so neither may take up a bag place.
    EXPECT_TRUE(p.Inventory.empty());
}

TEST_F(CatchRewards, AFishArrivesBankedAndASecondOneStacksOnIt) {
    CatchGrant first = GrantCatch(p, Compendium, "Red Fish", rng);
    EXPECT_TRUE(first.granted);
    EXPECT_EQ(first.name, "Red Fish");
    ASSERT_EQ(p.Inventory.size(), 1u);
    EXPECT_EQ(p.Inventory[0]->Saved, "true");
    EXPECT_TRUE(p.Bag.empty()) << "banked, so no run bag counts it";

    CatchGrant second = GrantCatch(p, Compendium, "Red Fish", rng);
    EXPECT_EQ(second.grant.outcome, Outcome::StackRaised);
    // One entry of 2 says two things: the unit was added, 1 + 1, and no second record was made.
    EXPECT_EQ(amounts("Red Fish"), (std::vector<double>{2}));
}

TEST_F(CatchRewards, OneCatchIsOneUnitOnTheLastStackWithRoom) {
    // Entries 0 and 2 have room and entry 3 is full at 99. The catch must pass over the full one
    // and the other item and raise entry 2 from 7 to 8, leaving the 40 alone.
    p.Inventory = {stack("Blue Fish", 40), stack("Potion", 2), stack("Blue Fish", 7), stack("Blue Fish", 99)};
    CatchGrant g = GrantCatch(p, Compendium, "Blue Fish", rng);
    EXPECT_TRUE(g.granted);
    // This compares pointers: the grant must name the very record that sits in the inventory.
    EXPECT_EQ(g.grant.record, p.Inventory[2]);
    EXPECT_EQ(amounts("Blue Fish"), (std::vector<double>{40, 8, 99})) << "not every stack below 99";
}

TEST_F(CatchRewards, FullStacksGetANewStackWhileTheBagHasRoomAndAreOtherwiseNotGranted) {
    // Two entries under a limit of 3 leave one free place, which the first catch takes with a new
    // stack of 1.
    p.Limit = 3;
    p.Inventory = {stack("Blue Fish", 99), stack("Potion", 5)};
    CatchGrant g = GrantCatch(p, Compendium, "Blue Fish", rng);
    EXPECT_TRUE(g.granted);
    EXPECT_EQ(g.grant.outcome, Outcome::NewRecord);
    EXPECT_EQ(amounts("Blue Fish"), (std::vector<double>{99, 1}));
    EXPECT_EQ(p.Inventory.back()->Saved, "true");

    // The new stack goes from 1 to 1 + 98 = 99. Now both stacks are full and three entries meet
    // the limit of 3, so the next fish has nowhere to go.
    for (int i = 0; i < 98; ++i) GrantCatch(p, Compendium, "Blue Fish", rng);
    EXPECT_EQ(amounts("Blue Fish"), (std::vector<double>{99, 99}));
    CatchGrant lost = GrantCatch(p, Compendium, "Blue Fish", rng);
    EXPECT_FALSE(lost.granted);
    EXPECT_EQ(lost.grant.outcome, Outcome::StackFull);
    EXPECT_EQ(p.Inventory.size(), 3u);
    EXPECT_EQ(CatchNotGrantedLine(lost), "Your bag has no room for Blue Fish.");
    // A refused catch must not be worded as something the player got.
    EXPECT_EQ(CatchNotGrantedLine(lost).find("receive"), std::string::npos);
}

TEST_F(CatchRewards, TheTreasuresAreItemRecordsOfTheirOwnName) {
    for (const char* name : {"Rainbowfin", "Diamond", "Black Headfish"}) {
        CatchGrant g = GrantCatch(p, Compendium, name, rng);
        EXPECT_TRUE(g.granted) << name;
        EXPECT_EQ(g.name, name);
    }
    EXPECT_EQ(p.Inventory.size(), 3u);
}

TEST_F(CatchRewards, ANameWithoutAnItemRecordGrantsNothingAndSaysSo) {
    CatchGrant g = GrantCatch(p, Compendium, "Old Boot", rng);
    EXPECT_FALSE(g.granted);
    EXPECT_TRUE(p.Inventory.empty());
    // The result keeps the name that was asked for although nothing was granted, because this line
    // is built from it.
    EXPECT_EQ(CatchNotGrantedLine(g), "The Old Boot got away.");
    EXPECT_EQ(logCount("no item record for the catch Old Boot"), 1);

    // Equipment is a chest's to give, never a named catch's.
    CatchGrant sword = GrantCatch(p, Compendium, "Wood Sword", rng);
    EXPECT_FALSE(sword.granted);
    EXPECT_TRUE(p.Inventory.empty());
}

TEST_F(CatchRewards, AChestGivesATierTwoRecordAndEquipmentArrivesBankedAndRaised) {
    std::set<std::string> names;
    int pieces = 0;
    for (int i = 0; i < 200; ++i) {
        // A new record for each draw keeps the size check at exactly 1; with a shared one,
        // repeated items would stack and the bag would fill.
        PlayerDataRecord fresh;
        CatchGrant g = GrantCatch(fresh, Compendium, "Chest", rng);
        ASSERT_TRUE(g.granted);
        ASSERT_EQ(fresh.Inventory.size(), 1u);
        const ItemPtr& got = fresh.Inventory[0];
        EXPECT_EQ(g.name, got->Name) << "the line names the record, not its display text";
        // The database entry gives the level before any raise, so the raise is the difference
        // between the two levels.
        const ItemRecord* entry = Compendium.findItem(got->Name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->tier(), 2);
        EXPECT_EQ(got->Saved, "true");
        names.insert(got->Name);
        // Only equipment is raised. An entry of level 10 that rolled 4, for example, must arrive
        // at level 14 with rolls at 4.
        if (got->Type != "Item") {
            ++pieces;
            const double raised = got->level() - entry->level();
            EXPECT_GE(raised, 1);
            EXPECT_LE(raised, 15);
            EXPECT_EQ(g.grant.rolls, raised);
        }
    }
    // Without a lower bound the equipment checks above could pass by not running at all.
    EXPECT_GT(pieces, 50);
    EXPECT_GT(names.size(), 12u) << "drawn among every tier 2 record";
}

// Every point a piece gained over its database record: damage, critical and stats.
double pointsGained(const ItemRecord& got, const ItemRecord& entry) {
    // A value the record doesn't carry counts as 0 on both sides, so armor without damage adds
    // nothing to the sum.
    double points = got.Dmg.value_or(0) - entry.Dmg.value_or(0) + got.Crit.value_or(0) - entry.Crit.value_or(0);
    // Stats are paired by position, so the granted piece must keep the order and number of stats
    // of its entry.
    for (std::size_t i = 0; got.Stats && entry.Stats && i < got.Stats->size(); ++i)
        points += (*got.Stats)[i].Val - (*entry.Stats)[i].Val;
    return points;
}

TEST_F(CatchRewards, ChestEquipmentGainsOnePointPerLevel) {
    int weapons = 0;
    for (int i = 0; i < 300; ++i) {
        PlayerDataRecord fresh;
        // The gem pays for the locked chest, which is opened when i is even; odd turns open the
        // plain one.
        fresh.Gems = 1;
        const CatchGrant g = i % 2 ? GrantCatch(fresh, Compendium, "Chest", rng) : OpenLockedChest(fresh, Compendium, rng);
        ASSERT_TRUE(g.granted);
        const ItemPtr& got = fresh.Inventory.at(0);
        if (got->Type == "Item") continue;
        SCOPED_TRACE(got->Name + " +" + std::to_string(g.grant.rolls));
        const ItemRecord* entry = Compendium.findItem(got->Name);
        ASSERT_TRUE(entry);
        // Whichever values the points went to, their sum must match the levels: four levels gained
        // means four points.
        EXPECT_EQ(pointsGained(*got, *entry), got->level() - entry->level());
        weapons += got->Type == "Weapon";
    }
    EXPECT_GT(weapons, 20) << "weapons came out of both chests";
}

TEST_F(CatchRewards, TheLockedChestAsksFirstAndItsAnswers) {
    p.Gems = 1;
    p.Gold = 10;
    CatchGrant asked = GrantCatch(p, Compendium, "Chest2", rng);
    EXPECT_EQ(asked.kind, CatchKind::LockedChest);
    EXPECT_TRUE(p.Inventory.empty());
    EXPECT_EQ(p.Gems, 1) << "nothing before the answer";

    CatchGrant opened = OpenLockedChest(p, Compendium, rng);
    EXPECT_TRUE(opened.granted);
    ASSERT_EQ(p.Inventory.size(), 1u);
    EXPECT_EQ(Compendium.findItem(p.Inventory[0]->Name)->tier(), 3);
    EXPECT_EQ(p.Gems, 0) << "exactly one gem";

    RefuseLockedChest(p);
    // Refusing adds 500 gold to the 10 held, and the second refusal adds 500 more without asking
    // for a gem.
    EXPECT_EQ(p.Gold, 510);
    RefuseLockedChest(p);
    EXPECT_EQ(p.Gold, 1010) << "whatever the gems";
}

TEST_F(CatchRewards, ALockedChestThatCannotGiveKeepsTheGem) {
    // Every tier 3 record a full stack and not one free entry.
    p.Gems = 2;
    for (const ItemRecord& r : Compendium.ItemDB)
        if (r.tier() == 3 && r.Type == "Item") p.Inventory.push_back(stack(r.Name, 99));
    // With the limit equal to the entries present, a drawn record that needs a place of its own
    // finds none, and the tier 3 items have no stack with room.
    p.Limit = static_cast<double>(p.Inventory.size());
    int kept = 0;
    for (int i = 0; i < 40; ++i) {
        const double gems = p.Gems;
        // The gem follows the result in both branches: no grant leaves the count as it was, a
        // grant takes one. The count then goes back to 2 so the next opening can be paid for.
        CatchGrant g = OpenLockedChest(p, Compendium, rng);
        if (!g.granted) {
            EXPECT_EQ(p.Gems, gems);
            ++kept;
        } else {
            EXPECT_EQ(p.Gems, gems - 1);
            p.Gems = 2;
        }
    }
    EXPECT_GT(kept, 0);
}

}  // namespace
