// Using consumables from the menu and from the HUD: the table of effects and
// refusals, one unit through the run bag, the quick-use slot, and the save.
#include "game/menu/Consumables.h"

#include "game/menu/DebuffCure.h"
#include "game/menu/QuickUseSlot.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using namespace game;
using dctest::MenuTest;

// Adds a debuff builder to the menu fixture. The tests below call the use functions directly and
// compare the result, the player record and the saved file.
class Consumables : public MenuTest {
protected:
    // The duration is well above zero, so the drop to 0 after a cure can be seen.
    static DebuffRecord debuff(const std::string& name, bool cured = false) {
        DebuffRecord d;
        d.Name = name;
        d.Duration = 600;
        d.Cured = cured;
        return d;
    }
};

// Every consumable of the database, used once from a stack of 3, in the state
// where it works and in the one where it is refused. A refusal changes nothing
// but the save; a use takes one unit and raises its flag.
TEST_F(Consumables, EachDoesWhatItSaysOrIsRefused) {
    // The request to the board that a use may raise. A case names at most one, and the others must
    // stay down.
    enum class Flag { None, SleepingBag, MoveSpeed, Return };
    struct Case {
        const char* name;
        double hp, maxHp;
        std::vector<DebuffRecord> debuffs;
        bool used;
        MenuSound sound;
        double hpAfter;
        Flag flag = Flag::None;
        const char* cured = nullptr;  // the debuff whose records are now all cured
    };
    // The HP rows pin both the amount and the cap. Potion and Red Tail heal 10 (50 to 60, but 95
    // only to 100), Hi Potion and Red Headfish 50, X Potion 150 (1 to 151, but 499 only to 500).
    // Full HP is refused. A cure needs an uncured record of its own debuff: none, another one, or
    // one already cured is refused.
    const Case cases[] = {
        {"Potion", 95, 100, {}, true, MenuSound::Potion, 100},
        {"Potion", 50, 100, {}, true, MenuSound::Potion, 60},
        {"Potion", 100, 100, {}, false, MenuSound::Error, 100},
        {"Red Tail", 3, 20, {}, true, MenuSound::Potion, 13},
        {"Red Tail", 20, 20, {}, false, MenuSound::Error, 20},
        {"Hi Potion", 10, 100, {}, true, MenuSound::Potion, 60},
        {"Hi Potion", 10, 30, {}, true, MenuSound::Potion, 30},
        {"Red Headfish", 1, 100, {}, true, MenuSound::Potion, 51},
        {"Red Headfish", 100, 100, {}, false, MenuSound::Error, 100},
        {"X Potion", 1, 500, {}, true, MenuSound::Potion, 151},
        {"X Potion", 499, 500, {}, true, MenuSound::Potion, 500},
        {"X Potion", 500, 500, {}, false, MenuSound::Error, 500},
        {"Antidote", 5, 10, {debuff("Poison")}, true, MenuSound::Antidote, 5, Flag::None, "Poison"},
        {"Antidote", 5, 10, {}, false, MenuSound::Error, 5},
        {"Antidote", 5, 10, {debuff("Blind")}, false, MenuSound::Error, 5},
        {"Antidote", 5, 10, {debuff("Poison", true)}, false, MenuSound::Error, 5},
        {"Green Tail", 5, 10, {debuff("Poison", true), debuff("Poison")}, true, MenuSound::Antidote, 5, Flag::None, "Poison"},
        {"Green Tail", 5, 10, {debuff("Silence")}, false, MenuSound::Error, 5},
        {"Honey", 5, 10, {debuff("Silence")}, true, MenuSound::Cure, 5, Flag::None, "Silence"},
        {"Honey", 5, 10, {debuff("Poison")}, false, MenuSound::Error, 5},
        {"Blue Headfish", 5, 10, {debuff("Poison"), debuff("Silence")}, true, MenuSound::Cure, 5, Flag::None, "Silence"},
        {"Blue Headfish", 5, 10, {}, false, MenuSound::Error, 5},
        {"Eyedrops", 5, 10, {debuff("Blind")}, true, MenuSound::Eyedrop, 5, Flag::None, "Blind"},
        {"Eyedrops", 5, 10, {debuff("Blind", true)}, false, MenuSound::Error, 5},
        {"Black Headfish", 5, 10, {debuff("Blind")}, true, MenuSound::Eyedrop, 5, Flag::None, "Blind"},
        {"Black Headfish", 5, 10, {debuff("Silence")}, false, MenuSound::Error, 5},
        {"Sleeping Bag", 10, 10, {}, true, MenuSound::None, 10, Flag::SleepingBag},
        {"Brute", 10, 10, {}, true, MenuSound::Speed, 10, Flag::MoveSpeed},
        {"Bocobo Feather", 10, 10, {}, true, MenuSound::Return, 10, Flag::Return},
        // Not consumables: nothing happens, no sound, nothing is taken.
        {"Ore", 5, 10, {}, false, MenuSound::None, 5},
        {"Diamond", 5, 10, {}, false, MenuSound::None, 5},
    };
    for (const Case& c : cases) {
        // The menu and the HUD must give the same result while units remain. They differ only when
        // the last one is used, which has its own test.
        for (bool fromHud : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromHud ? " from the HUD" : " from the menu"));
            PlayerData = PlayerDataRecord{};
            // Drops the save of the previous pass, so the one read below must have been written by
            // this use.
            forgetSave();
            PlayerData.Hp = c.hp;
            PlayerData.MaxHp = c.maxHp;
            PlayerData.Debuffs = c.debuffs;
            ItemPtr it = stack(c.name, "3");
            PlayerData.Inventory = {it};
            PlayerData.ActionButton = ActionButtonRecord{std::string(c.name)};

            // Taken after the set-up is complete, so a refusal can be compared against the whole
            // record.
            const nlohmann::json before = toJson(PlayerData);
            UseResult r = fromHud ? QuickUse(PlayerData, it) : ItemUse(PlayerData, it);
            EXPECT_EQ(r.used, c.used);
            // A use that does not happen counts as refused even for Ore and Diamond. They differ
            // from a refused consumable only in making no sound.
            EXPECT_EQ(r.refused, !c.used);
            EXPECT_EQ(r.sound, c.sound);
            EXPECT_EQ(PlayerData.Hp, c.hpAfter);
            EXPECT_EQ(r.board.SleepingBag, c.flag == Flag::SleepingBag);
            EXPECT_EQ(r.board.MoveSpeed, c.flag == Flag::MoveSpeed);
            EXPECT_EQ(r.board.Return, c.flag == Flag::Return);
            EXPECT_FALSE(r.board.reset || r.board.checkequip);
            EXPECT_EQ(saved(), toJson(PlayerData)) << "every use ends with a save, refusals too";
            if (!c.used) {
                EXPECT_EQ(toJson(PlayerData), before);
                continue;
            }
            // The stack began as the text "3". Taking a unit turns the amount into a number, so
            // the comparison is with 2 and not "2".
            EXPECT_EQ(toJson(*it)["Amount"], 2);
            EXPECT_TRUE(r.stackLeft);
            EXPECT_EQ(r.countText, "x 2");
            // Two units remain, so the quick-use slot keeps its item, from the HUD as well.
            EXPECT_EQ(PlayerData.ActionButton.Name, std::optional<std::string>(c.name));
            if (c.cured) {
                EXPECT_FALSE(UncuredDebuff(PlayerData, c.cured));
                for (const DebuffRecord& d : PlayerData.Debuffs) {
                    // This covers each record of the cured name. In the Green Tail row one Poison
                    // is already marked cured but still has duration 600, and it must fall to 0
                    // along with the other.
                    if (d.Name == c.cured) { EXPECT_EQ(d.Duration, 0); }
                }
            }
            // The cure touches its own debuff only.
            for (const DebuffRecord& d : PlayerData.Debuffs) {
                if (!c.cured || d.Name != c.cured) { EXPECT_FALSE(d.Cured); }
            }
        }
    }
}

TEST_F(Consumables, EveryConsumableOfTheDatabaseHasItsRule) {
    int n = 0;
    for (const ItemRecord& it : Compendium.ItemDB) {
        if (it.SubType != "Consumable") continue;
        ++n;
        EXPECT_TRUE(consumableRule(it.Name)) << it.Name;
    }
    // The count keeps the loop from passing on an empty database. It equals the number of
    // different items the table above shows being used, so a new consumable fails here until it is
    // considered.
    EXPECT_EQ(n, 14);
}

TEST_F(Consumables, AUseTakesTheRunBagsUnitFirst) {
    // Three banked potions and two picked up this run.
    ItemPtr potions = stack("Potion", 5.0);
    // The inventory total of 5 already includes the 2 units listed in the bag. The bag only
    // records how much of the total a death would take back.
    PlayerData.Inventory = {potions};
    PlayerData.Bag = {bag("Ore", 1.0), bag("Potion", 2.0)};
    // HP far below the maximum keeps all three uses from being refused, since each heals only 10.
    PlayerData.Hp = 1;
    PlayerData.MaxHp = 200;

    ItemUse(PlayerData, potions);
    EXPECT_EQ(potions->amount(), 4);
    ASSERT_EQ(PlayerData.Bag.size(), 2u);
    EXPECT_EQ(PlayerData.Bag[1].Amount.number(), 1) << "a death would now leave 3";

    // The second use takes the bag's last potion and removes its record. The third has only banked
    // units left, so the total goes from 4 to 2 while the Ore entry stays as it was.
    ItemUse(PlayerData, potions);
    ItemUse(PlayerData, potions);
    EXPECT_EQ(potions->amount(), 2);
    ASSERT_EQ(PlayerData.Bag.size(), 1u) << "the potions' record is gone: a death no longer touches them";
    EXPECT_EQ(PlayerData.Bag[0].Name, "Ore");
    EXPECT_EQ(saved()["Bag"], nlohmann::json::array({{{"Name", "Ore"}, {"Amount", 1}}}));
}

TEST_F(Consumables, TheUsedStackIsTheRecordItselfNotTheFirstOfItsName) {
    ItemPtr first = stack("Potion", "1"), second = stack("Potion", "1");
    PlayerData.Inventory = {first, second};
    PlayerData.Hp = 1;
    // The second of two equal stacks is passed on purpose: a search by name would take the unit
    // from the first.
    ItemUse(PlayerData, second);
    EXPECT_EQ(PlayerData.Inventory, (std::vector<ItemPtr>{first}));
    EXPECT_EQ(toJson(*first)["Amount"], "1") << "the untouched stack keeps its text";
}

TEST_F(Consumables, TheLastUnitFromTheMenuKeepsTheSlotFromTheHudEmptiesIt) {
    for (bool fromHud : {false, true}) {
        SCOPED_TRACE(fromHud ? "HUD" : "menu");
        PlayerData = PlayerDataRecord{};
        // Brute works without lost HP or a debuff, so no other state has to be prepared for the
        // use to succeed.
        ItemPtr last = stack("Brute", "1");
        PlayerData.Inventory = {stack("Ore", "1"), last};
        PlayerData.ActionButton = ActionButtonRecord{std::string("Brute")};

        UseResult r = fromHud ? QuickUse(PlayerData, last) : ItemUse(PlayerData, last);
        EXPECT_TRUE(r.used);
        EXPECT_FALSE(r.stackLeft);
        // With no stack left there is no count to show, so the text is empty and not "x 0".
        EXPECT_EQ(r.countText, "");
        EXPECT_EQ(PlayerData.Inventory.size(), 1u);
        if (fromHud) {
            EXPECT_FALSE(PlayerData.ActionButton.Name) << "a record without Name: the control does not come back";
            EXPECT_EQ(saved()["ActionButton"], nlohmann::json::object());
        } else {
            // The menu leaves the name in the slot although the last unit is gone. After a use
            // from the HUD the saved slot is an empty object, which is also different from the
            // "None" that clearing it by hand writes.
            EXPECT_EQ(saved()["ActionButton"], (nlohmann::json{{"Name", "Brute"}}));
        }
    }
}

TEST_F(Consumables, ASecondCureBeforeTheSceneTicksIsRefused) {
    PlayerData.Debuffs = {debuff("Poison")};
    ItemPtr antidotes = stack("Antidote", 2.0);
    PlayerData.Inventory = {antidotes};
    EXPECT_TRUE(ItemUse(PlayerData, antidotes).used);
    ASSERT_EQ(PlayerData.Debuffs.size(), 1u) << "the scene removes the record, not the cure";
    // The cured record stays in the list, so its mark is all that tells the next use there is
    // nothing left to cure.
    EXPECT_TRUE(PlayerData.Debuffs[0].Cured);
    UseResult again = ItemUse(PlayerData, antidotes);
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(again.sound, MenuSound::Error);
    // Only the first use took a unit: 2 became 1, and the refusal left it there.
    EXPECT_EQ(antidotes->amount(), 1);
}

TEST_F(Consumables, ARecordNoLongerCarriedDoesNothing) {
    // The HUD still shows a stack that a death has just taken back.
    ItemPtr gone = stack("X Potion", 2.0);
    PlayerData.Hp = 0;
    PlayerData.ActionButton = ActionButtonRecord{std::string("X Potion")};
    // The stack is not in the inventory, and that alone stops the use. HP, amount and slot stay as
    // they were, and there is no error sound, unlike an ordinary refusal.
    UseResult r = QuickUse(PlayerData, gone);
    EXPECT_FALSE(r.used);
    EXPECT_EQ(r.sound, MenuSound::None);
    EXPECT_EQ(PlayerData.Hp, 0);
    EXPECT_EQ(gone->amount(), 2);
    EXPECT_EQ(PlayerData.ActionButton.Name, std::optional<std::string>("X Potion"));
}

TEST_F(Consumables, TheQuickUseSlotIsSetAndClearedByName) {
    ItemPtr honey = stack("Honey", "4");
    // The item is only read for its name: the slot stores "Honey", not a link to this stack.
    MenuOutcome set = SetQuickUse(PlayerData, *honey);
    EXPECT_EQ(set.sound, MenuSound::Equip);
    EXPECT_TRUE(set.board.reset);
    EXPECT_EQ(saved()["ActionButton"], (nlohmann::json{{"Name", "Honey"}}));
    // The same item again still sounds, resets and saves.
    EXPECT_TRUE(SetQuickUse(PlayerData, *honey).board.reset);

    // A skill stone or a piece cannot go on the button.
    for (const ItemPtr& it : {item("Ore"), item("Wood Sword")}) {
        MenuOutcome r = SetQuickUse(PlayerData, *it);
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.sound, MenuSound::Error);
        EXPECT_FALSE(r.board.reset);
    }
    // The two refusals left the earlier choice in the slot.
    EXPECT_EQ(PlayerData.ActionButton.Name, std::optional<std::string>("Honey"));

    for (int i = 0; i < 2; ++i) {  // emptying an empty slot does the same
        MenuOutcome clear = ClearQuickUse(PlayerData);
        EXPECT_EQ(clear.sound, MenuSound::Remove);
        EXPECT_TRUE(clear.board.reset);
        // Clearing stores the name "None" and does not remove the name, so the slot still has a
        // value in the save.
        EXPECT_EQ(saved()["ActionButton"], (nlohmann::json{{"Name", "None"}}));
    }
}

}  // namespace
