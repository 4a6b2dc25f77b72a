// The pause menu's Items and equipment lists driven by touches: using and
// setting consumables, putting pieces on and off, the item-world lock,
// discarding, and the quick-use button of the HUD.
#include "engine/display/Shapes.h"
#include "game/core/SaveFiles.h"
#include "engine/widgets/ScrollView.h"
#include "game/menu/MenuLook.h"
#include "game/menu/MenuModule.h"
#include "tests/game/menu/ScreenFixture.h"
#include "tests/support/WornTotals.h"

namespace {

using namespace game;
using dctest::MenuScreenTest;

// Works the menu's lists the way a player does and checks what the taps leave behind. A test fills
// PlayerData before opening, since the rows come from its Inventory, then picks a row in the list
// layer and presses a button in the info layer. Results are read from PlayerData, the board's
// flags, PlayerData.json and the recorded sounds. Records are compared by pointer, so two copies
// of one database entry count as different pieces. The last test calls the use function directly,
// with no menu open.
class MenuLists : public MenuScreenTest {
protected:
    // The frame lets the menu settle, and the final call drops the opening sound, so a test's
    // first soundsPlayed() holds only what its own presses caused.
    void open(bool itemWorld = false, ItemPtr worldItem = nullptr) {
        MenU::Open(board, itemWorld, std::move(worldItem));
        stepFrames(1);
        soundsPlayed();
    }
    // The Equip screen's bar, then the list it opens 150 ms later.
    void openList(const std::string& bar) {
        // The search is limited to the base layer because an item's panel can show an "Equip"
        // button too.
        pressText("Equip", 1, Menu().baseLayer());
        // Eleven more frames run after the tap so that the delayed list is there; looking at once
        // would find no rows.
        pressText(bar, 12, Menu().listLayer());
    }
    nlohmann::json saved() const { return docJson("PlayerData.json"); }
};

// The first use succeeds and takes one unit, the second is refused at full health and takes none.
TEST_F(MenuLists, APotionUsedFromItsPanel) {
    ItemPtr potions = stack("Potion", 5);
    PlayerData.Inventory = {potions, item("Wood Sword")};
    PlayerData.MaxHp = 100;
    // Hp starts 5 below MaxHp, so one unit fills it to 100 and the second press meets full health.
    PlayerData.Hp = 95;
    open();
    pressText("Items", 1, Menu().baseLayer());
    // The label carries the count, so after one use the row has to be looked up by a new text
    // ending in "x 4".
    const std::string row = potions->display(1) + " x 5";
    EXPECT_EQ(textsOf(Menu().listLayer()), (std::vector<std::string>{"Inventory", "Remove Item Equip", row}))
        << "equipment is not listed here";
    pressText(row);
    EXPECT_TRUE(shows(Menu().infoLayer(), "Item Info"));
    EXPECT_TRUE(shows(Menu().infoLayer(), "Use"));
    // Drops the beeps of the two taps so far; the next check can then show that "Use" plays the
    // healing sound and no beep of its own.
    soundsPlayed();

    pressText("Use", 1, Menu().infoLayer());
    EXPECT_EQ(PlayerData.Hp, 100);
    EXPECT_EQ(potions->amount(), 4);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"item_heal.wav"}));
    EXPECT_TRUE(shows(Menu().listLayer(), potions->display(1) + " x 4"));
    EXPECT_TRUE(shows(Menu().infoLayer(), "Item Info")) << "the panel comes back while units remain";
    // The use itself writes the save, while the menu is still open.
    EXPECT_EQ(saved()["Inventory"][0]["Amount"], 4);

    pressText("Use", 1, Menu().infoLayer());
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"error.wav"})) << "full health";
    EXPECT_EQ(potions->amount(), 4);
}

// Brute goes from 1 unit to 0, so its row and its panel disappear. The feather goes from 2 to 1
// and closes the menu although a unit remains.
TEST_F(MenuLists, TheLastUnitEmptiesThePanelAndTheFeatherClosesTheMenu) {
    ItemPtr brute = stack("Brute", 1), feather = stack("Bocobo Feather", 2);
    PlayerData.Inventory = {brute, feather};
    open();
    pressText("Items", 1, Menu().baseLayer());
    pressText(brute->display(1) + " x 1");
    pressText("Use", 1, Menu().infoLayer());
    // The effect is handed over as a flag on the board, as the feather's Return is below.
    EXPECT_TRUE(board->MoveSpeed);
    EXPECT_EQ(Menu().infoLayer()->numChildren(), 0) << "the right side empties";
    EXPECT_FALSE(shows(Menu().listLayer(), brute->display(1) + " x 1"));

    pressText(feather->display(1) + " x 2");
    pressText("Use", 1, Menu().infoLayer());
    EXPECT_TRUE(board->Return);
    // Neither X nor MenuClose was called: using the feather closes the menu by itself.
    EXPECT_EQ(Menu().screen(), MenuScreen::Closed) << "closed in the same step";
    EXPECT_EQ(board->mode, "Action");
    EXPECT_EQ(feather->amount(), 1);
}

// The slot holds an item's name and not its record. Setting and emptying it both raise reset, on
// which the scene rebuilds the HUD's buttons.
TEST_F(MenuLists, TheQuickUseSlotIsSetFromThePanelAndEmptiedByTheFirstRow) {
    ItemPtr honey = stack("Honey", 3);
    PlayerData.Inventory = {honey};
    open();
    pressText("Items", 1, Menu().baseLayer());
    pressText(honey->display(1) + " x 3");
    pressText("Equip", 1, Menu().infoLayer());
    EXPECT_EQ(PlayerData.ActionButton.Name, "Honey");
    EXPECT_TRUE(board->reset);
    EXPECT_EQ(saved()["ActionButton"]["Name"], "Honey");
    // Two beeps for "Items" and the row, then the equip sound in place of a third beep.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sys_beep.wav", "sys_beep.wav", "sys_equip.wav"}));

    // Lowered by hand because no scene runs here to do it; left up, it would let the check after
    // the removal pass without proving anything.
    board->reset = false;
    pressText("Remove Item Equip");
    // Emptying by hand stores the text "None", whereas using up the last unit leaves the name
    // without a value.
    EXPECT_EQ(PlayerData.ActionButton.Name, "None");
    EXPECT_TRUE(board->reset);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sys_remove.wav"}));
}

// The worn piece is held in its slot and not in Inventory. Equipping Saber over Gladius turns
// {potion, saber} into {potion, sword}, and removing the weapon empties the slot.
TEST_F(MenuLists, APieceGoesOnAndComesOffThroughItsList) {
    // The potion stands first in the bag to show that the Weapons list skips it and keeps the
    // bag's order for the rest.
    ItemPtr sword = item("Gladius"), saber = item("Saber"), potion = stack("Potion", 1);
    PlayerData.Inventory = {potion, sword, saber};
    open();
    openList("Weapons");
    EXPECT_EQ(textsOf(Menu().listLayer()),
              (std::vector<std::string>{"Weapons", "Remove Weapon", "Lvl 1 " + sword->display(1), "Lvl 1 " + saber->display(1)}));
    EXPECT_EQ(Menu().infoLayer()->numChildren(), 0) << "no weapon worn: no equipped panel";

    pressText("Lvl 1 " + sword->display(1));
    pressText("Equip", 1, Menu().infoLayer());
    EXPECT_EQ(PlayerData.Weapon, sword);
    // A fresh record has Str 1, so the sword accounts for the other point.
    EXPECT_EQ(PlayerData.Str, 2);
    EXPECT_TRUE(board->checkequip);
    EXPECT_EQ(saved()["Weapon"]["Name"], "Gladius");
    EXPECT_TRUE(shows(Menu().infoLayer(), "Equipped"));
    EXPECT_FALSE(shows(Menu().listLayer(), "Lvl 1 " + sword->display(1))) << "the worn piece is not a row";

    pressText("Lvl 1 " + saber->display(1));
    pressText("Equip", 1, Menu().infoLayer());
    EXPECT_EQ(PlayerData.Weapon, saber);
    EXPECT_EQ(PlayerData.Inventory.back(), sword) << "the swapped piece goes last";
    EXPECT_EQ(textsOf(Menu().listLayer()).back(), "Lvl 1 " + sword->display(1));

    // Lowered so that the removal has to raise it again.
    board->checkequip = false;
    pressText("Remove Weapon");
    // An empty slot holds a record named "None", not a null pointer, so its Name can be read
    // without a check.
    EXPECT_EQ(PlayerData.Weapon->Name, "None");
    EXPECT_TRUE(board->checkequip);
    EXPECT_EQ(Menu().infoLayer()->numChildren(), 0);
    EXPECT_TRUE(dctest::WornTotalsHold(PlayerData));
}

// X is pressed while the delayed call for the Shields list is still pending, so that call comes
// due with no layers left to draw on.
TEST_F(MenuLists, TheDelayedListDrawsNothingOnceTheMenuClosed) {
    PlayerData.Inventory = {item("Gladius")};
    open();
    pressText("Equip", 1, Menu().baseLayer());
    // One frame only, unlike openList: the list must not have come due before X is pressed.
    pressText("Shields", 1, Menu().listLayer());
    pressText("X", 1, Menu().baseLayer());
    // Counted after closing, so a late list would show as extra children. The 15 frames that
    // follow outlast the 12 openList gives the same delay.
    const int children = board->numChildren();
    stepFrames(15);
    EXPECT_EQ(Menu().screen(), MenuScreen::Closed);
    EXPECT_EQ(board->numChildren(), children);
    EXPECT_FALSE(shows(board, "Remove Shield"));
}

// Inside the item world the piece that was entered is locked in its slot. The lock follows the
// record itself, and it covers that one slot.
TEST_F(MenuLists, TheItemWorldsPieceStaysOnByIdentity) {
    // Two copies of one entry have the same name but different pointers, which is what tells a
    // lock by identity from a lock by name.
    ItemPtr worn = item("Leather Armor"), other = item("Leather Armor"), sword = item("Gladius");
    PlayerData.Armor = worn;
    PlayerData.Inventory = {other, sword};
    // Assigning the armor directly runs no equip code, so the raised maximum is set by hand as
    // well.
    PlayerData.MaxHp = 14;
    // With the old save gone, a missing file further down proves that the refused removal wrote
    // nothing.
    std::filesystem::remove(docPath("PlayerData.json"));
    open(true, worn);
    openList("Armor");
    soundsPlayed();
    pressText("Remove Armor");
    EXPECT_EQ(PlayerData.Armor, worn);
    EXPECT_EQ(soundsPlayed().front(), "error.wav");
    ASSERT_EQ(TypeText().Text.size(), 1u);
    EXPECT_EQ(TypeText().Text[0].Text,
              "This item is holding this world together, you cannot remove it until you exit the item world.");
    EXPECT_FALSE(board->checkequip);
    EXPECT_FALSE(readDoc("PlayerData.json"));
    dismissDialogue();
    EXPECT_EQ(Menu().screen(), MenuScreen::Pause) << "the menu stays open";
    EXPECT_EQ(board->mode, "Action") << "and play runs on behind it";

    // Equipping the other copy would swap the worn one out, so it is refused just like the
    // removal.
    pressText("Lvl 1 " + other->display(1));
    pressText("Equip", 1, Menu().infoLayer());
    EXPECT_EQ(PlayerData.Armor, worn) << "a piece of the same name does not free the slot";
    dismissDialogue();

    // The lock does not spread: a weapon can still be put on while the armor is held.
    openList("Weapons");
    pressText("Lvl 1 " + sword->display(1));
    pressText("Equip", 1, Menu().infoLayer());
    EXPECT_EQ(PlayerData.Weapon, sword) << "the other slots are free";
}

// The trash button only asks; the entry goes when "Yes" is pressed. Both answers rebuild the list
// from which the prompt was opened.
TEST_F(MenuLists, DiscardingAsksThenThrowsTheWholeEntryAway) {
    ItemPtr potions = stack("Potion", 5), sword = item("Saber");
    // A weapon is worn so that the Weapons list has an Equipped panel to show after the discard at
    // the end.
    PlayerData.Weapon = item("Gladius");
    PlayerData.Inventory = {potions, sword};
    open();
    pressText("Items", 1, Menu().baseLayer());
    pressText(potions->display(1) + " x 5");
    pressNamed("trash");
    EXPECT_TRUE(shows(board, "Discard item?"));
    // Had this tap got past the prompt, it would have switched the menu to the Equip screen.
    pressText("Equip", 1, Menu().baseLayer());
    EXPECT_TRUE(shows(board, "Discard item?")) << "the prompt's backdrop keeps the menu still";
    pressText("No");
    EXPECT_EQ(PlayerData.Inventory.size(), 2u);
    EXPECT_FALSE(shows(board, "Discard item?"));
    EXPECT_EQ(Menu().infoLayer()->numChildren(), 0) << "the list is rebuilt, the panel gone";

    pressText(potions->display(1) + " x 5");
    pressNamed("trash");
    pressText("Yes");
    // All five units go with the entry, not just one.
    EXPECT_EQ(PlayerData.Inventory, (std::vector<ItemPtr>{sword}));
    EXPECT_EQ(saved()["Inventory"].size(), 1u);
    EXPECT_FALSE(shows(Menu().listLayer(), potions->display(1) + " x 5"));

    openList("Weapons");
    pressText("Lvl 1 " + sword->display(1));
    pressNamed("trash");
    pressText("Yes");
    // Only the bag is empty now; the worn Gladius is not part of Inventory and stays on.
    EXPECT_TRUE(PlayerData.Inventory.empty());
    EXPECT_TRUE(shows(Menu().infoLayer(), "Equipped")) << "back to the Weapons list with the worn weapon";
    EXPECT_EQ(soundsPlayed().back(), "sys_remove.wav");
}

// The list is rebuilt while the answering tap is still being handled, so a new row can lie under
// the same finger. That tap must end with the prompt.
TEST_F(MenuLists, AnAnswerOverAListRowDoesNotOpenThatRow) {
    // Enough rows that the rebuilt list has one under the prompt's buttons.
    for (const char* name : {"Potion", "Hi Potion", "X Potion", "Antidote", "Honey", "Eyedrops", "Brute", "Sleeping Bag",
                             "Bocobo Feather"})
        PlayerData.Inventory.push_back(stack(name, 1));
    open();
    pressText("Items", 1, Menu().baseLayer());
    pressText(PlayerData.Inventory[0]->display(1) + " x 1");
    pressNamed("trash");
    // The text is kept because the prompt goes away with the answer, while its position is needed
    // again for the second tap.
    const auto yes = findText(board, "Yes");
    ASSERT_TRUE(yes);
    pressText("Yes");
    // Nine entries less the discarded first one.
    ASSERT_EQ(PlayerData.Inventory.size(), 8u);
    EXPECT_EQ(Menu().infoLayer()->numChildren(), 0) << "the finger that answered opened no panel";
    // The row under that point still opens at a tap of its own.
    tapAt(centreOf(yes).x, centreOf(yes).y);
    EXPECT_TRUE(shows(Menu().infoLayer(), "Item Info"));
}

// The use function gets the HUD's widgets directly, rewrites the count in place and removes all
// three widgets when the stack runs out.
TEST_F(MenuLists, TheHudsQuickUseButtonCountsDownAndGoesWithTheLastUnit) {
    ItemPtr potions = stack("Potion", 2);
    PlayerData.Inventory = {potions};
    PlayerData.ActionButton.Name = "Potion";
    PlayerData.MaxHp = 100;
    // Far below the maximum, so the first use does not fill the bar and have the second one
    // refused.
    PlayerData.Hp = 1;
    auto button = engine::Rect::create(board, 315, 240, 50, 40);
    auto pic = engine::Rect::create(board, 310, 240, 20, 20);
    engine::TextOptions o;
    o.text = "x 2";
    auto count = engine::Text::create(board, o);
    // Goes from 2 units to 1: the button and picture stay and the same text object now reads "x
    // 1".
    MenU::UseItem(potions, button, count, hero->sprite, board, pic);
    EXPECT_EQ(count->text(), "x 1");
    MenU::UseItem(potions, button, count, hero->sprite, board, pic);
    EXPECT_TRUE(button->removed() && count->removed() && pic->removed());
    EXPECT_TRUE(PlayerData.Inventory.empty());
    EXPECT_FALSE(PlayerData.ActionButton.Name) << "emptied, so it does not come back";
    EXPECT_EQ(Menu().screen(), MenuScreen::Closed) << "it needs no menu";
}

}  // namespace
