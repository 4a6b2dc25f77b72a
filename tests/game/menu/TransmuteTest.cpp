// Transmute: the rows' refusals, the gem, and a look that stays with its record.
#include "game/menu/Transmute.h"

#include "game/core/dialogue/TypeText.h"
#include "game/menu/Equipping.h"
#include "game/menu/StashMoves.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using namespace game;
using dctest::MenuTest;

using Transmute = MenuTest;

// Runs each slot through TransmuteRow on a fresh record, with nothing worn, with an ordinary piece
// and, for armor, with a set piece. A case without a refusal text is one that must be let through.
TEST_F(Transmute, RowsRefuseAnEmptySlotAndTheSetPiece) {
    struct Case {
        EquipSlot slot;
        const char* worn;  // nullptr: the slot is empty
        const char* refusal;
    };
    const Case cases[] = {
        {EquipSlot::Weapon, nullptr, "You must have a weapon equipped to use this feature."},
        {EquipSlot::Shield, nullptr, "You must have a shield equipped to use this feature."},
        {EquipSlot::Armor, nullptr, "You must have armor equipped to use this feature."},
        {EquipSlot::Armor, "Dovuz's Defense", "You cannot transmute armor from a set piece."},
        {EquipSlot::Weapon, "Saber", nullptr},
        {EquipSlot::Shield, "Buckler", nullptr},
        {EquipSlot::Armor, "Chain Mail", nullptr},
    };
    auto board = FlagBoard::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn ? c.worn : c.refusal);
        // Cleared for each case, so a piece worn in an earlier one cannot fill a slot that should
        // be empty.
        PlayerData = PlayerDataRecord{};
        if (c.worn) slotPiece(PlayerData, c.slot) = item(c.worn);
        // One line already waits in the queue. A refusal must bring the count to 2 with the old
        // line still first, and an accepted row must leave it at 1.
        TypeText().Text = {{board, "Raredav", "still typing"}};

        // TransmuteRow returns its answer without touching the queue; showLine is what puts the
        // line there. It is called for accepted rows too, where it must add nothing.
        MenuOutcome r = TransmuteRow(PlayerData, c.slot);
        showLine(r.line, board);
        EXPECT_EQ(r.refused, c.refusal != nullptr);
        if (!c.refusal) {
            EXPECT_EQ(r.sound, MenuSound::None);
            EXPECT_EQ(TypeText().Text.size(), 1u);
            continue;
        }
        EXPECT_EQ(r.sound, MenuSound::Error);
        ASSERT_EQ(TypeText().Text.size(), 2u) << "the refusal queues behind what is there";
        EXPECT_EQ(TypeText().Text[1].Text, c.refusal);
        EXPECT_EQ(TypeText().Text[1].Name, "");
        EXPECT_EQ(TypeText().Text[1].Group, board);
        EXPECT_FALSE(r.saved);
    }
}

// A look is paid for with the only gem, then a second is tried with none left.
TEST_F(Transmute, OneGemBuysAnOwnedLookAndChangesOnlyTheSkin) {
    ItemPtr armor = item("Chain Mail");
    PlayerData.Armor = armor;
    PlayerData.Gems = 1;
    PlayerData.ArmorSkins = {{"Brown Shirt"}, {"Dud"}, {"Chain Mail"}};
    PlayerData.WeaponSkins = {{"Blaze"}};
    // Each slot reads its own list of looks: three for armor, one for the weapon and none for the
    // shield.
    EXPECT_EQ(OwnedLooks(PlayerData, EquipSlot::Armor).size(), 3u);
    EXPECT_EQ(OwnedLooks(PlayerData, EquipSlot::Weapon)[0].Skin, "Blaze");
    EXPECT_TRUE(OwnedLooks(PlayerData, EquipSlot::Shield).empty());

    // The whole record is taken as JSON before the change, and just the two expected differences
    // are written into it. Comparing everything then also catches a field that changed by mistake,
    // in memory and in the save.
    nlohmann::json want = toJson(PlayerData);
    MenuOutcome r = TransmuteYes(PlayerData, EquipSlot::Armor, "Dud");
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(r.board.checkequip);
    want["Gems"] = 0;
    want["Armor"]["Skin"] = "Dud";
    EXPECT_EQ(toJson(PlayerData), want);
    EXPECT_EQ(saved(), want);

    // No gem left: Error, and nothing changes.
    MenuOutcome broke = TransmuteYes(PlayerData, EquipSlot::Armor, "Brown Shirt");
    EXPECT_TRUE(broke.refused);
    EXPECT_EQ(broke.sound, MenuSound::Error);
    EXPECT_FALSE(broke.board.checkequip);
    EXPECT_EQ(toJson(PlayerData), want);
}

// Each case breaks one condition and keeps the others, so a refusal can be put down to that
// condition.
TEST_F(Transmute, RefusedWithoutAWholeGemAnOwnedLookOrAWornPiece) {
    struct Case {
        const char* what;
        // A fraction is possible, and 0.5 shows that having more than zero is not enough: a whole
        // gem is needed.
        double gems;
        EquipSlot slot;
        const char* skin;
    };
    const Case cases[] = {
        {"half a gem", 0.5, EquipSlot::Weapon, "Blaze"},
        {"a look not owned", 3, EquipSlot::Weapon, "Hero Sword"},
        {"a look of another kind", 3, EquipSlot::Weapon, "Dud"},
        {"no shield worn", 3, EquipSlot::Shield, "Buckler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData = PlayerDataRecord{};
        PlayerData.Weapon = item("Saber");
        PlayerData.Gems = c.gems;
        PlayerData.WeaponSkins = {{"Blaze"}};
        // The shield look is owned although no shield is worn, which leaves the missing piece as
        // the only ground for that refusal.
        PlayerData.ShieldSkins = {{"Buckler"}};
        PlayerData.ArmorSkins = {{"Dud"}};
        const nlohmann::json before = toJson(PlayerData);
        MenuOutcome r = TransmuteYes(PlayerData, c.slot, c.skin);
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.sound, MenuSound::Error);
        EXPECT_EQ(toJson(PlayerData), before);
    }
}

// Choosing the look a piece already has is not free: the gems go from 3 to 2 and Skin now holds
// the piece's own name.
TEST_F(Transmute, TheWornLookCostsAGemAndTheLookTravelsWithTheRecord) {
    ItemPtr sword = item("Saber");
    PlayerData.Weapon = sword;
    PlayerData.Gems = 3;
    PlayerData.WeaponSkins = {{"Saber"}, {"Blaze"}};
    TransmuteYes(PlayerData, EquipSlot::Weapon, "Saber");
    EXPECT_EQ(PlayerData.Gems, 2);
    EXPECT_EQ(sword->Skin, "Saber");

    TransmuteYes(PlayerData, EquipSlot::Weapon, "Blaze");
    // Takes the sword off, through the stash and back into its slot, handing on the same pointer
    // at each step. The look survives because it is part of the record that moves, not of the
    // slot.
    TakeOffWorn(PlayerData, EquipSlot::Weapon, {});
    StashDeposit(PlayerData, sword);
    StashWithdraw(PlayerData, sword);
    EquipItem(PlayerData, EquipSlot::Weapon, sword, {});
    EXPECT_EQ(PlayerData.Weapon, sword);
    EXPECT_EQ(sword->Skin, "Blaze");
    EXPECT_EQ(sword->Name, "Saber");
    EXPECT_EQ(saved()["Weapon"]["Skin"], "Blaze");
}

}  // namespace
