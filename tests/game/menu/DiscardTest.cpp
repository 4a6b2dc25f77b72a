// Throwing an entry away from its panel.
#include "game/menu/Discard.h"

#include "tests/game/menu/MenuFixture.h"

namespace {

using namespace game;
using dctest::MenuTest;

using Discard = MenuTest;

// The twin lies in front of the record being thrown away, with the same Name and Amount, so a
// search by either would take the wrong stack. Only a match on the pointer leaves twin at index 0.
TEST_F(Discard, YesThrowsTheWholeRecordAwayAndNothingElse) {
    ItemPtr potions = stack("Potion", 5.0), twin = stack("Potion", 5.0);
    PlayerData.Inventory = {twin, potions, item("Saber")};
    PlayerData.Bag = {bag("Potion", 2.0)};
    PlayerData.ActionButton = ActionButtonRecord{std::string("Potion")};
    PlayerData.Gold = 40;

    DiscardResult r = DiscardAnswer(PlayerData, potions, true);
    EXPECT_EQ(r.sound, MenuSound::Remove);
    EXPECT_TRUE(r.removed);
    EXPECT_EQ(r.list, MenuList::Items);
    ASSERT_EQ(PlayerData.Inventory.size(), 2u);
    EXPECT_EQ(PlayerData.Inventory[0], twin) << "by identity, not by name";
    EXPECT_EQ(PlayerData.Bag[0].Amount.number(), 2) << "a discard gives nothing back, takes nothing more";
    // The button keeps its name although the discarded record carried that same name.
    EXPECT_EQ(PlayerData.ActionButton.Name, std::optional<std::string>("Potion"));
    EXPECT_EQ(PlayerData.Gold, 40);
    EXPECT_EQ(saved(), toJson(PlayerData));
}

TEST_F(Discard, NoAndAStaleRecordRemoveAndSaveNothingButStillLeadBack) {
    ItemPtr shield = item("Buckler"), armor = item("Chain Mail");
    PlayerData.Inventory = {shield};
    struct Case {
        const ItemPtr& it;
        bool yes;
        MenuList list;
    };
    // The first case answers No for a carried shield, the second answers Yes for armor that was
    // never in the Inventory. The list to go back to follows the piece's kind, whether or not it
    // was removed.
    for (const Case& c : {Case{shield, false, MenuList::Shields}, Case{armor, true, MenuList::Armor}}) {
        DiscardResult r = DiscardAnswer(PlayerData, c.it, c.yes);
        EXPECT_EQ(r.sound, MenuSound::Remove) << "for No as well";
        EXPECT_FALSE(r.removed);
        EXPECT_EQ(r.list, c.list);
        EXPECT_EQ(PlayerData.Inventory, (std::vector<ItemPtr>{shield}));
        EXPECT_TRUE(saved().is_null());
    }
}

}  // namespace
