// Granting database items: stacks, copies, banking, and the room test of a pick-up.
#include "game/combat/ItemGrant.h"
#include "game/combat/RunBag.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using Outcome = Grant::Outcome;

// Grants items from the loaded database to a bare player record and checks the inventory, the bag
// count of unbanked units and the reported outcome. pickUp goes through GrantItem as unbanked loot
// without asking for room, while the last tests use HasRoomFor and PickUpItem, which respect the
// player's Limit. The bag matters because TakeBackUnbanked settles a death by it: what it doesn't
// count stays with the player. Tests prepare the inventory with stack, which copies a database
// item and overwrites its amount.
class ItemGrant : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
        // A fixed seed makes the level rolls the same on every run.
        rng.seed(14);
    }
    ItemPtr stack(const std::string& name, NumberOrText amount, const char* saved = nullptr) {
        ItemPtr it = Compendium.copyItem(name);
        EXPECT_TRUE(it) << name;
        // The failure is already recorded, and an empty record in place of null lets the caller go
        // on without dereferencing nothing.
        if (!it) return std::make_shared<ItemRecord>();
        it->Amount = amount;
        if (saved) it->Saved = saved;
        return it;
    }
    Grant pickUp(const std::string& name, std::optional<LevelRolls> rolls = std::nullopt) {
        return GrantItem(p, Compendium, name, {Banking::Unbanked, rolls}, rng);
    }
    std::vector<double> amounts(const std::string& name) const {
        std::vector<double> out;
        for (const auto& it : p.Inventory)
            if (it->Name == name) out.push_back(it->amount());
        return out;
    }

    PlayerDataRecord p;
    engine::Random rng;
};

TEST_F(ItemGrant, APlainItemRaisesTheFirstStackBelow99OrStartsOne) {
    Grant first = pickUp("Potion");
    EXPECT_EQ(first.outcome, Outcome::NewRecord);
    ASSERT_EQ(p.Inventory.size(), 1u);
    EXPECT_EQ(first.record, p.Inventory[0]);
    EXPECT_EQ(toJson(*p.Inventory[0]), toJson(*Compendium.findItem("Potion")))
        << "a copy with the database's Amount \"1\", text and all";
    EXPECT_FALSE(p.Inventory[0]->Saved) << "a looted plain stack carries no banked flag";

    Grant second = pickUp("Potion");
    EXPECT_EQ(second.outcome, Outcome::StackRaised);
    EXPECT_EQ(second.record, p.Inventory[0]);
    EXPECT_EQ(toJson(*p.Inventory[0])["Amount"], 2) << "a number once arithmetic touched it";
    EXPECT_EQ(bagAmount(p, "Potion"), 2);
}

TEST_F(ItemGrant, TwoStacksBelow99GainOneUnitBetweenThem) {
    // The first stack is full, so the search passes it and stops at 40. The 7 behind it is left
    // alone even though it has room too.
    p.Inventory = {stack("Potion", 99.0), stack("Potion", 40.0), stack("Potion", "7")};
    Grant g = pickUp("Potion");
    EXPECT_EQ(g.outcome, Outcome::StackRaised);
    EXPECT_EQ(g.record, p.Inventory[1]);
    EXPECT_EQ(amounts("Potion"), (std::vector<double>{99, 41, 7}));
    EXPECT_TRUE(p.Inventory[2]->Amount->isText()) << "the untouched stack keeps its form";
    // The bag counts the one unit picked up, not the 147 now held, since the rest was there
    // before.
    EXPECT_EQ(bagAmount(p, "Potion"), 1);
}

TEST_F(ItemGrant, APickUpOntoAFullStackIsUsedUpAndCountsNothing) {
    p.Inventory = {stack("Potion", 99.0)};
    Grant g = pickUp("Potion");
    EXPECT_EQ(g.outcome, Outcome::StackFull);
    EXPECT_FALSE(g.added());
    EXPECT_EQ(amounts("Potion"), (std::vector<double>{99}));
    EXPECT_TRUE(p.Bag.empty());

    // So the death that follows keeps all 99 banked potions.
    TakeBackUnbanked(p);
    EXPECT_EQ(amounts("Potion"), (std::vector<double>{99}));
}

TEST_F(ItemGrant, EquipmentIsAlwaysANewCopyWithItsRollsAndBankedFlag) {
    struct Case {
        Banking banking;
        std::optional<LevelRolls> rolls;
        const char* saved;
        bool inBag;
    };
    // Equal bounds such as {2, 2} leave the roll no choice, so the expected level is exact:
    // database level 1 plus 2 rolls gives 3. The third case shows that the Saved text and the bag
    // are separate: AsDatabase keeps the item's own "true" yet still counts it as unbanked.
    for (const Case& c : {Case{Banking::Unbanked, LevelRolls{2, 2}, "false", true},
                          Case{Banking::Banked, LevelRolls{3, 3}, "true", false},
                          Case{Banking::AsDatabase, std::nullopt, "true", true}}) {
        // Each case starts from an empty player, otherwise the size of 2 and the bag amounts would
        // add up across cases.
        p = PlayerDataRecord{};
        SCOPED_TRACE(c.saved);
        Grant a = GrantItem(p, Compendium, "Long Sword", {c.banking, c.rolls}, rng);
        Grant b = GrantItem(p, Compendium, "Long Sword", {c.banking, c.rolls}, rng);
        ASSERT_EQ(p.Inventory.size(), 2u);
        EXPECT_NE(a.record, b.record) << "never merged";
        EXPECT_EQ(a.outcome, Outcome::NewRecord);
        EXPECT_EQ(a.record->Saved, c.saved);
        const int rolls = c.rolls ? static_cast<int>(c.rolls->min) : 0;
        EXPECT_EQ(a.rolls, rolls);
        if (c.rolls) {
            EXPECT_EQ(a.record->level(), 1 + rolls);
            EXPECT_FALSE(a.record->Level->isText());
        } else {
            EXPECT_EQ(toJson(*a.record)["Level"], "1") << "a plain copy keeps the database's level";
        }
        // Each copy counts as one unit, so two unbanked swords make 2 and two banked ones 0.
        EXPECT_EQ(bagAmount(p, "Long Sword"), c.inBag ? 2 : 0);
    }
    EXPECT_EQ(Compendium.findItem("Long Sword")->Level->str(), "1") << "the database is never changed";
}

TEST_F(ItemGrant, BankedPlainGrantsStaySafeAtDeath) {
    p.Inventory = {stack("Potion", 5.0)};
    GrantItem(p, Compendium, "Potion", {Banking::Banked}, rng);
    GrantItem(p, Compendium, "Antidote", {Banking::Banked}, rng);
    EXPECT_TRUE(p.Bag.empty());
    EXPECT_EQ(p.Inventory[1]->Saved, "true");
    // The potion raised from 5 to 6 and the new antidote both survive, because banked grants were
    // kept out of the bag.
    TakeBackUnbanked(p);
    EXPECT_EQ(amounts("Potion"), (std::vector<double>{6}));
    EXPECT_EQ(amounts("Antidote"), (std::vector<double>{1}));
}

TEST_F(ItemGrant, TheQuickUseItemAsksForItsLabelEvenOnAFullStack) {
    p.ActionButton.Name = "Potion";
    p.Inventory = {stack("Potion", 99.0)};
    // The stack is full, so nothing is added, yet quickUse is still set: it depends on the name
    // matching the action button, not on the outcome.
    EXPECT_TRUE(pickUp("Potion").quickUse);
    EXPECT_FALSE(pickUp("Antidote").quickUse);
    p.ActionButton.Name.reset();  // its stack ran out earlier
    EXPECT_FALSE(pickUp("Potion").quickUse);
}

TEST_F(ItemGrant, UnknownNamesAndKindsGrantNothing) {
    Grant g = pickUp("No Such Thing");
    EXPECT_EQ(g.outcome, Outcome::Unknown);
    EXPECT_FALSE(g.record);

    ItemRecord odd;
    odd.Name = "Odd";
    odd.Type = "Weapn";
    // This item is found by name but its Type matches no kind, so it takes a different path from
    // the missing name above and also leaves a log line. Both end as Unknown with the player
    // untouched.
    Compendium.ItemDB.push_back(odd);
    EXPECT_EQ(pickUp("Odd").outcome, Outcome::Unknown);
    EXPECT_TRUE(engine::Log::contains("Odd has no kind the game knows"));
    EXPECT_TRUE(p.Inventory.empty());
    EXPECT_TRUE(p.Bag.empty());
}

TEST_F(ItemGrant, RoomForAPickUp) {
    struct Case {
        const char* what;
        std::vector<double> potionStacks;  // the other records fill up to `filled`
        int filled;
        const char* name;
        bool room;
    };
    const Case cases[] = {
        {"free entries", {}, 3, "Long Sword", true},
        {"full, stack at 98", {98}, 5, "Potion", true},
        {"full, stack at 99", {99}, 5, "Potion", false},
        {"full, equipment", {98}, 5, "Long Sword", false},
        {"full, no stack", {}, 5, "Potion", false},
        {"full, a stack below 99 behind a full one", {40, 99}, 5, "Potion", true},
        {"free entry, stack at 99", {99}, 4, "Potion", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p = PlayerDataRecord{};
        p.Limit = 5;
        for (double n : c.potionStacks) p.Inventory.push_back(stack("Potion", n));
        while (static_cast<int>(p.Inventory.size()) < c.filled) p.Inventory.push_back(stack("Ore", 1.0));
        EXPECT_EQ(HasRoomFor(p, c.name), c.room);
    }
}

TEST_F(ItemGrant, APickUpWithoutRoomLeavesEverythingAsItWas) {
    p.Limit = 2;
    p.Inventory = {stack("Potion", 99.0), stack("Ore", 3.0)};
    // Comparing the whole player as JSON catches a change in any saved field, not just in the
    // inventory.
    const nlohmann::json before = toJson(p);
    EXPECT_FALSE(PickUpItem(p, Compendium, "Potion", std::nullopt, rng));
    EXPECT_FALSE(PickUpItem(p, Compendium, "Long Sword", LevelRolls{1, 2}, rng));
    EXPECT_EQ(toJson(p), before);

    // The inventory is still full at 2 of 2, but the ore stack of 3 has room, so raising it needs
    // no new entry.
    std::optional<Grant> ore = PickUpItem(p, Compendium, "Ore", std::nullopt, rng);
    ASSERT_TRUE(ore);
    EXPECT_EQ(ore->outcome, Outcome::StackRaised);
    EXPECT_EQ(bagAmount(p, "Ore"), 1);

    // One more entry is what the sword was lacking, as equipment can't join a stack.
    p.Limit = 3;
    std::optional<Grant> sword = PickUpItem(p, Compendium, "Long Sword", LevelRolls{1, 2}, rng);
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->record->Saved, "false");
    // The bounds differ here, so the roll may be 1 or 2 and the test checks the range, both ends
    // included.
    EXPECT_GE(sword->rolls, 1);
    EXPECT_LE(sword->rolls, 2);
}

}  // namespace
