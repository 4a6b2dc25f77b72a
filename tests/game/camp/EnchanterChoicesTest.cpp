// The item-world choice at every tier's cap, the strip of worn pieces, and the
// stat reset's choice.
#include "game/camp/EnchanterChoices.h"
#include "tests/game/camp/CampFixture.h"

namespace {

using namespace game;
using camp_test::CampTest;

// Checks what the enchanter answers when the hero picks a worn piece for the item world or for a
// stat reset, and what the strip of worn pieces shows. Each case puts pieces on the hero with
// wear, then asks by slot. An accepted choice carries the slot's own record and stays silent; a
// refused one carries no record and the error sound, and an empty slot gives neither.
class EnchanterChoices : public CampTest {};

// The cap is the first level refused: a tier 1 piece may enter at 19 but not at 20. The caps do
// not simply rise with the tier, as tier 10 has 9999 and tier 99 only 999.
const struct {
    double tier, cap;
} kCaps[] = {{1, 20},  {2, 30},  {3, 40},   {4, 50},    {5, 70},    {6, 100},   {7, 200},
             {8, 300}, {9, 500}, {10, 9999}, {99, 999}, {100, 999}, {107, 3000}, {110, 2500}};

TEST_F(EnchanterChoices, EveryTierIsRefusedFromItsCapOn) {
    for (const auto& c : kCaps) {
        // For tier 5, with its cap of 70, this tries 1, 69, 70 and 71, so a comparison that is off
        // by one shows up.
        for (double level : {1.0, c.cap - 1, c.cap, c.cap + 1}) {
            // Stored as a number and, as fresh database records hold it, as a text.
            for (NumberOrText stored : {NumberOrText(level), NumberOrText(formatNumber(level))}) {
                SCOPED_TRACE("tier " + formatNumber(c.tier) + ", level " + (stored.isText() ? "\"" : "") +
                             stored.str());
                ItemPtr p = piece("Shield", c.tier, stored);
                // wear takes off the shield of the round before first, so bonuses do not pile up
                // over the loop.
                wear(hero(), EquipSlot::Shield, p);
                ItemWorldChoice choice = ItemWorldChoose(hero(), EquipSlot::Shield);
                if (level < c.cap) {
                    EXPECT_TRUE(choice.ItemWorld);
                    EXPECT_EQ(choice.ItemChosen, hero().Shield) << "the slot's record itself";
                    EXPECT_EQ(choice.sound, CampSound::None);
                    EXPECT_TRUE(choice.dialogue.empty());
                } else {
                    EXPECT_FALSE(choice.ItemWorld);
                    EXPECT_FALSE(choice.ItemChosen);
                    EXPECT_EQ(choice.sound, CampSound::Error);
                    EXPECT_FALSE(choice.dialogue.replace);
                    EXPECT_EQ(choice.dialogue.lines,
                              (std::vector<SpokenLine>{
                                  {"Enchanter", "This item is already at the pinnacle of it's power."}}));
                }
            }
        }
    }
}

TEST_F(EnchanterChoices, ATierOutsideTheTableIsTreatedAsCapped) {
    // Values between, below and above the known tiers, and a fraction, since the tier is stored as
    // a double. The level stays at 1, so only the missing cap can cause the refusal.
    for (double tier : {0.0, 11.0, 50.0, 98.0, 200.0, 1.5}) {
        SCOPED_TRACE(tier);
        EXPECT_FALSE(ItemWorldLevelCap(tier));
        wear(hero(), EquipSlot::Weapon, piece("Weapon", tier, "1"));
        EXPECT_EQ(ItemWorldChoose(hero(), EquipSlot::Weapon).sound, CampSound::Error);
    }
    ItemPtr noTier = piece("Weapon", 1, "1");
    // A tier that is absent altogether, which is a different state from a tier of 0, is refused as
    // well.
    noTier->Tier.reset();
    wear(hero(), EquipSlot::Weapon, noTier);
    EXPECT_FALSE(ItemWorldChoose(hero(), EquipSlot::Weapon).ItemWorld);
}

TEST_F(EnchanterChoices, AnEmptySlotChoosesNothing) {
    // Nobody wears anything yet. The silence sets an empty slot apart from a refusal, which plays
    // the error sound.
    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor}) {
        ItemWorldChoice c = ItemWorldChoose(hero(), slot);
        EXPECT_FALSE(c.ItemWorld);
        EXPECT_EQ(c.sound, CampSound::None);
        StatResetChoice r = StatResetChoose(hero(), slot, Compendium);
        EXPECT_FALSE(r.ItemReset);
        EXPECT_EQ(r.sound, CampSound::None);
    }
}

TEST_F(EnchanterChoices, TheStripHasACardPerWornPieceWithItsLevelAsFloors) {
    EXPECT_TRUE(EquippedStrip(hero()).empty()) << "a bare hero sees an empty strip";

    ItemPtr saber = item("Saber");
    saber->setLevel(7);
    wear(hero(), EquipSlot::Weapon, saber);
    wear(hero(), EquipSlot::Armor, item("Brown Shirt"));
    const auto cards = EquippedStrip(hero());
    // Cards follow the order weapon, shield, armor and an empty slot leaves no gap, so the armor
    // card sits at index 1. A card's slot must be read from the card, not from its index.
    ASSERT_EQ(cards.size(), 2u) << "no shield card";
    EXPECT_EQ(cards[0].slot, EquipSlot::Weapon);
    EXPECT_EQ(cards[0].piece, saber);
    EXPECT_EQ(cards[0].header, "Lv. 7  Saber");
    EXPECT_EQ(FloorsCaption(*cards[0].piece), "Floors : 7");
    EXPECT_EQ(cards[1].slot, EquipSlot::Armor);
    EXPECT_EQ(cards[1].header, "Lv. 1  Brown Shirt");
    EXPECT_EQ(FloorsCaption(*cards[1].piece), "Floors : 1");
}

TEST_F(EnchanterChoices, AStatResetChoosesTheSlotsRecordUnlessTheDatabaseCannotRestoreIt) {
    ItemPtr shirt = item("Brown Shirt");
    shirt->setLevel(12);
    // Level and skin now differ from the database entry while the name stays the same, and the
    // reset is still offered.
    shirt->Skin = "Burlap Sack";
    wear(hero(), EquipSlot::Armor, shirt);
    StatResetChoice r = StatResetChoose(hero(), EquipSlot::Armor, Compendium);
    EXPECT_TRUE(r.ItemReset);
    EXPECT_EQ(r.ItemToReset, hero().Armor);
    EXPECT_EQ(r.sound, CampSound::None) << "no sound, no test of the level";

    // A piece the database does not hold would have nothing to be restored to.
    wear(hero(), EquipSlot::Weapon, piece("Weapon", 3, 5.0));
    // The refusal comes at the choice, before anything is changed, and the log names the type and
    // name that were looked for.
    StatResetChoice refused = StatResetChoose(hero(), EquipSlot::Weapon, Compendium);
    EXPECT_FALSE(refused.ItemReset);
    EXPECT_FALSE(refused.ItemToReset);
    EXPECT_EQ(refused.sound, CampSound::Error);
    EXPECT_EQ(logCount("stat reset: the item database holds no Weapon named Test Weapon"), 1);
}

}  // namespace
