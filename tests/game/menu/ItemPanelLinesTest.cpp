// What the item panels say: comparison colours, tiers and caps, skills and their
// fallbacks, numbers in their shortest form, the buttons, the list rows and the
// bag counter.
#include "game/menu/ItemPanelLines.h"

#include "game/anim/LoadAnim.h"
#include "game/menu/LookPreview.h"
#include "game/menu/MenuLists.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using namespace game;
using dctest::MenuTest;

constexpr PanelColour W = PanelColour::White, G = PanelColour::Green, R = PanelColour::Red;

using ItemPanel = MenuTest;

// Keeps only the colours, in line order, so one comparison checks every line of a list as well as
// its length.
std::vector<PanelColour> colours(const std::vector<PanelValue>& values) {
    std::vector<PanelColour> out;
    for (const PanelValue& v : values) out.push_back(v.colour);
    return out;
}

// Damage, Crit, Impact and stats are better when higher, Speed when lower. Against an empty slot
// Damage, Crit and Speed are green whatever their value, even 0, and Impact is white. A stat is
// green there only above 0, so lines that add nothing stay white.
TEST(ComparisonColours, GreenBetterRedWorseWhiteEqual) {
    struct Case {
        Figure figure;
        double shown;
        // No value means an empty slot, which is not the same as a worn 0: Damage 0 is green
        // against an empty slot, but would be equal to a worn 0.
        std::optional<double> worn;
        PanelColour want;
    };
    const Case cases[] = {
        {Figure::Damage, 5, 3, G},  {Figure::Damage, 3, 5, R},  {Figure::Damage, 4, 4, W},
        {Figure::Damage, 0, {}, G}, {Figure::Crit, 2, 1, G},    {Figure::Crit, 1, 2, R},
        {Figure::Crit, 1, 1, W},    {Figure::Crit, 0, {}, G},   {Figure::Speed, 8, 10, G},
        {Figure::Speed, 12, 10, R}, {Figure::Speed, 10, 10, W}, {Figure::Speed, 30, {}, G},
        {Figure::Impact, 3, 2, G},  {Figure::Impact, 1, 2, R},  {Figure::Impact, 2, 2, W},
        {Figure::Impact, 9, {}, W}, {Figure::Stat, 4, 1, G},    {Figure::Stat, 0, 1, R},
        {Figure::Stat, 1.5, 1.5, W}, {Figure::Stat, 1, {}, G},  {Figure::Stat, 0, {}, W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.figure) << " " << c.shown << " vs "
                                        << (c.worn ? std::to_string(*c.worn) : "empty"));
        EXPECT_EQ(CompareColour(c.figure, c.shown, c.worn), c.want);
    }
}

TEST_F(ItemPanel, AWeaponAgainstAnEmptySlotAndAgainstTheWornOne) {
    ItemPtr shown = piece("Saber", {0, 3, 0, 0, 1.25, 0});
    shown->Dmg = 3;
    shown->Crit = 1.25;
    shown->Speed = 8;
    shown->Impact = 2;
    shown->OnHit = "Burn";
    shown->Element = "Fire";
    shown->Amp = "Strength";

    // The reference is looked up in the slot of the shown piece's kind. It is null for the bare
    // hero, whose slot holds only a placeholder, and PanelLines takes null as an empty slot.
    ASSERT_EQ(ComparisonReference(PlayerData, *shown), nullptr);
    ItemPanelLines empty = PanelLines(*shown, ComparisonReference(PlayerData, *shown), Compendium, 1);
    ASSERT_TRUE(empty.gear);
    // Labels and values are checked as pairs, so their order counts too. Fire and Burn are text
    // lines among the numbers, and 1.25 must keep its digits while 3 gets no decimal point.
    std::vector<std::pair<std::string, std::string>> figures;
    for (const PanelValue& v : empty.gear->figures) figures.push_back({v.label, v.value});
    EXPECT_EQ(figures, (std::vector<std::pair<std::string, std::string>>{{"Effect: ", "Burn"},
                                                                         {"Damage: ", "3"},
                                                                         {"Crit: ", "1.25"},
                                                                         {"Speed: ", "8"},
                                                                         {"Element: ", "Fire"},
                                                                         {"Impact: ", "2"},
                                                                         {"Amp: ", "Strength"}}));
    // Effect, Element and Amp are words with nothing to compare, so they are white. Impact is
    // white here for another reason: the slot is empty.
    EXPECT_EQ(colours(empty.gear->figures), (std::vector<PanelColour>{W, G, G, G, W, W, W}));
    // Only Str 3 and Int 1.25 give something, so they alone are green.
    EXPECT_EQ(colours(empty.gear->stats), (std::vector<PanelColour>{W, G, W, W, G, W}));
    EXPECT_EQ(empty.gear->stats[4].label, "Int: ");
    EXPECT_EQ(empty.gear->stats[4].value, "1.25");

    ItemPtr worn = piece("Wood Sword", {0, 5, 0, 0, 1.25, 0});
    worn->Dmg = 2;
    worn->Crit = 2;
    worn->Speed = 10;
    worn->Impact = 2;
    PlayerData.Weapon = worn;
    ItemPanelLines vs = PanelLines(*shown, ComparisonReference(PlayerData, *shown), Compendium, 1);
    // Damage 3 beats 2, Crit 1.25 loses to 2, Speed 8 beats 10 by being lower, and Impact is 2 on
    // both sides.
    EXPECT_EQ(colours(vs.gear->figures), (std::vector<PanelColour>{W, G, R, G, W, W, W}));
    // Str 3 is now red against 5. Int turns from green to white, because the worn piece gives the
    // same 1.25.
    EXPECT_EQ(colours(vs.gear->stats), (std::vector<PanelColour>{W, R, W, W, W, W}));

    // The equipped panel compares the worn piece with itself: all white.
    ItemPanelLines equipped = PanelLines(*worn, worn.get(), Compendium, 1);
    // The expected list takes its length from the actual one, so this check is about colour alone
    // and holds however many lines there are.
    for (const auto& list : {equipped.gear->figures, equipped.gear->stats})
        EXPECT_EQ(colours(list), std::vector<PanelColour>(list.size(), W));
}

TEST_F(ItemPanel, ShieldsAndArmorCompareTheirSixStats) {
    ItemPtr shown = piece("Iron Shield", {4, 0, 2, 1, 0, 0});
    PlayerData.Shield = piece("Buckler", {4, 1, 1, 1, 0, 0});
    ItemPanelLines s = PanelLines(*shown, ComparisonReference(PlayerData, *shown), Compendium, 1);
    EXPECT_TRUE(s.gear->figures.empty()) << "a shield has no figure lines";
    // Hp is 4 on both, Str 0 loses to 1, Def 2 beats 1 and the rest are equal. Str is red although
    // the shown piece has none of it: a lost stat counts as worse.
    EXPECT_EQ(colours(s.gear->stats), (std::vector<PanelColour>{W, R, G, W, W, W}));

    // The bare hero is an empty armor slot.
    ItemPtr armor = piece("Chain Mail", {3, 0, 2, 0, 0, 0});
    armor->Element = "Iron";
    ASSERT_EQ(PlayerData.Armor->Name, "Bday");
    // The placeholder is a real record with a Name, so the reference has to be null by rule.
    // Comparing with the record itself would treat bare skin as a worn piece.
    EXPECT_EQ(ComparisonReference(PlayerData, *armor), nullptr);
    ItemPanelLines a = PanelLines(*armor, nullptr, Compendium, 1);
    ASSERT_EQ(a.gear->figures.size(), 1u);
    EXPECT_EQ(a.gear->figures[0].label + a.gear->figures[0].value, "Element: Iron");
    EXPECT_EQ(a.gear->figures[0].colour, W);
    EXPECT_EQ(colours(a.gear->stats), (std::vector<PanelColour>{G, W, G, W, W, W}));
}

TEST_F(ItemPanel, TierLinesAndStatCaps) {
    struct Case {
        // The tier is an optional number that need not be whole. 2.5 is not rounded to a
        // neighbouring tier, and a missing tier reads the same as one outside the table.
        std::optional<double> tier;
        const char* tierLine;
        const char* total;
    };
    // A cap and a shown number are separate matters: 99, 100, 107 and 110 read Unknown yet still
    // have a cap behind the slash.
    const Case cases[] = {
        {1, "Tier: 1", "Stats:  12 / 40"},        {4, "Tier: 4", "Stats:  12 / 300"},
        {10, "Tier: 10", "Stats:  12 / 9999"},    {99, "Tier: Unknown", "Stats:  12 / 999"},
        {100, "Tier: Unknown", "Stats:  12 / 999"}, {107, "Tier: Unknown", "Stats:  12 / 3000"},
        {110, "Tier: Unknown", "Stats:  12 / 2500"},
        // Outside the cap table: no tier told and no cap made up.
        {0, "Tier: Unknown", "Stats:  12"},       {11, "Tier: Unknown", "Stats:  12"},
        {2.5, "Tier: Unknown", "Stats:  12"},     {std::nullopt, "Tier: Unknown", "Stats:  12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tierLine + std::string(" ") + c.total);
        // The total is the plain sum of the six stats, here 2 + 4 + 6 = 12, whatever the tier.
        ItemPtr it = piece("Saber", {2, 4, 0, 0, 6, 0});
        it->Tier = c.tier;
        ItemPanelLines lines = PanelLines(*it, nullptr, Compendium, 1);
        EXPECT_EQ(lines.gear->tier, c.tierLine);
        EXPECT_EQ(lines.gear->statTotal, c.total);
    }
    // Above the cap the total shows as it is.
    ItemPtr over = piece("Wood Sword", {30, 30, 0, 0, 0, 0});
    // The sum 30 + 30 = 60 exceeds the tier's 40. It is not cut to the cap, so the line shows what
    // the piece really gives.
    over->Tier = 1;
    EXPECT_EQ(StatTotalLine(*over), "Stats:  60 / 40");
}

TEST_F(ItemPanel, SkillLinesAndTheirFallbacks) {
    using L = std::vector<std::string>;
    const SkillRecord* thrust = Compendium.findSkill("Thrust");
    const SkillRecord* heal = Compendium.findSkill("Heal");
    // The expected texts below are read from these records, so they must exist and have a
    // description before either is dereferenced.
    ASSERT_TRUE(thrust && thrust->Desc && heal && heal->Desc);
    EXPECT_EQ(SkillLines(std::string("Thrust"), Compendium),
              (L{"Skill :  Thrust", "Dmg : 1.5 x", "Description : " + *thrust->Desc}));
    // Heal gets no Dmg line at all, rather than one with a made-up factor.
    EXPECT_EQ(SkillLines(std::string("Heal"), Compendium), (L{"Skill :  Heal", "Description : " + *heal->Desc}));
    EXPECT_EQ(SkillLines(std::string("None"), Compendium), (L{"Skill :  None"}));
    // A record with no skill reads the same as one whose skill is the word None.
    EXPECT_EQ(SkillLines(std::nullopt, Compendium), (L{"Skill :  None"}));
    // No description, or no such skill: the name alone.
    EXPECT_EQ(SkillLines(std::string("Summon Skeleton"), Compendium), (L{"Skill :  Summon Skeleton"}));
    EXPECT_EQ(SkillLines(std::string("Forgotten Art"), Compendium), (L{"Skill :  Forgotten Art"}));
}

TEST_F(ItemPanel, HeadLinesPlainItemsAndButtons) {
    ItemPtr fresh = item("Wood Sword");
    ItemPanelLines g = PanelLines(*fresh, nullptr, Compendium, 1);
    EXPECT_EQ(g.gear->level, "Level 1");
    EXPECT_EQ(g.gear->name, "Wood Sword");
    EXPECT_EQ(g.gear->flavor, "''Practically a branch.''");
    // The last argument stays 1 while the line turns to Level 12, so the level comes from the
    // record and not from that argument.
    fresh->setLevel(12);
    EXPECT_EQ(PanelLines(*fresh, nullptr, Compendium, 1).gear->level, "Level 12");

    ItemPtr potion = item("Potion");
    ItemPanelLines p = PanelLines(*potion, nullptr, Compendium, 1);
    // A panel fills either gear or plain. Each is optional and must be tested before it is read.
    ASSERT_TRUE(p.plain);
    EXPECT_FALSE(p.gear);
    EXPECT_EQ(p.plain->pic, "GFX/Items/item_potion.png");
    EXPECT_EQ(p.plain->desc, "Restores 10 Hp.");

    // A Type that fits no known kind fills neither part. Whoever draws the lines has to cope with
    // both being empty.
    ItemRecord odd;
    odd.Name = "Mystery";
    odd.Type = "Relic";
    ItemPanelLines none = PanelLines(odd, nullptr, Compendium, 1);
    EXPECT_EQ(none.kind, ItemKind::Unknown);
    EXPECT_FALSE(none.gear || none.plain);

    struct Case {
        ItemPtr it;
        PanelKind panel;
        bool trash, use, setQuickUse, equip;
    };
    // The same records appear in different panels because the buttons depend on both. Equipment in
    // its info panel offers Equip, but shown as Equipped it offers nothing. The potion loses all
    // its buttons in the stash, and Ore can only be thrown away.
    const Case cases[] = {
        {potion, PanelKind::ItemInfo, true, true, true, false},
        {item("Ore"), PanelKind::ItemInfo, true, false, false, false},
        {fresh, PanelKind::ItemInfo, true, false, false, true},
        {fresh, PanelKind::Equipped, false, false, false, false},
        {potion, PanelKind::Stash, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.it->Name + " " + std::to_string(static_cast<int>(c.panel)));
        PanelButtons b = PanelButtonsFor(*c.it, c.panel);
        EXPECT_EQ(b.trash, c.trash);
        EXPECT_EQ(b.use, c.use);
        EXPECT_EQ(b.setQuickUse, c.setQuickUse);
        EXPECT_EQ(b.equip, c.equip);
    }
}

TEST_F(ItemPanel, ListRowsAndTheBagCounter) {
    // Amount may be held as a number or as text, and both print as a whole number.
    EXPECT_EQ(ListRowText(*stack("Potion", 5.0), 1), "Potion x 5");
    EXPECT_EQ(ListRowText(*stack("Potion", "1"), 1), "Potion x 1");
    EXPECT_EQ(ListRowText(*item("Wood Sword"), 1), "Lvl 1 Wood Sword");

    ItemPtr sword = item("Wood Sword"), potion = stack("Potion", 2.0), shirt = item("Brown Shirt");
    PlayerData.Inventory = {sword, potion, shirt, item("Ore")};
    // Of the four records one is a weapon, two are plain items and none is a shield.
    EXPECT_EQ(ListEntries(PlayerData.Inventory, MenuList::Weapons), (std::vector<ItemPtr>{sword}));
    EXPECT_EQ(ListEntries(PlayerData.Inventory, MenuList::Items).size(), 2u);
    EXPECT_EQ(ListEntries(PlayerData.Inventory, MenuList::Shields).size(), 0u);

    PlayerData.Inventory.clear();
    // The counter counts entries, not what is in them: 14 stacks of 99 are 14 places of 15, so one
    // more record still fits.
    for (int i = 0; i < 14; ++i) PlayerData.Inventory.push_back(stack("Ore", 99.0));
    EXPECT_EQ(BagCounterOf(PlayerData).text, "Bag: 14 / 15");
    EXPECT_FALSE(BagCounterOf(PlayerData).full);
    PlayerData.Inventory.push_back(item("Saber"));
    EXPECT_EQ(BagCounterOf(PlayerData).text, "Bag: 15 / 15");
    EXPECT_TRUE(BagCounterOf(PlayerData).full);
}

TEST(LookPreviews, ReadyForWeaponsAndShieldsTheFirstWalkForArmorNothingForUnknownLooks) {
    // LoadAnim is shared by the whole program, so the test starts from a cleared one and clears it
    // again at the end.
    LoadAnim.reset();
    LoadAnim.Open();
    std::optional<LookPreview> w = LookPreviewFor(ItemKind::Weapon, "Saber");
    std::optional<LookPreview> s = LookPreviewFor(ItemKind::Shield, "Buckler");
    std::optional<LookPreview> a = LookPreviewFor(ItemKind::Armor, "Bday");
    // All three must be found before their sequences are read, since an empty optional may not be
    // dereferenced.
    ASSERT_TRUE(w && s && a);
    EXPECT_EQ(w->sequence, "Ready");
    EXPECT_EQ(s->sequence, "Ready");
    EXPECT_EQ(a->sequence, "WalkDown");
    // A look is searched within its kind, so an unknown name, a name of another kind and a kind
    // without looks all come back empty.
    EXPECT_FALSE(LookPreviewFor(ItemKind::Weapon, "Not A Look"));
    EXPECT_FALSE(LookPreviewFor(ItemKind::Armor, "Saber")) << "a weapon's look is no armor look";
    EXPECT_FALSE(LookPreviewFor(ItemKind::Item, "Potion"));
    LoadAnim.reset();
}

}  // namespace
