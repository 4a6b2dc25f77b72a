// The one item panel as drawn: its lines, the colours of its compared values,
// the look preview, and what it shows for records it cannot show whole.
#include "game/menu/ItemPanel.h"

#include "game/menu/ItemPanelLines.h"
#include "game/menu/MenuLists.h"
#include "tests/game/menu/ScreenFixture.h"

namespace {

using namespace game;
using dctest::MenuScreenTest;

class ItemPanelDrawn : public MenuScreenTest {
protected:
    engine::GroupPtr layer() {
        if (!layer_) layer_ = engine::Group::create(ui);
        return layer_;
    }
    engine::Color colourOf(const std::string& label) {
        auto t = findText(layer(), label);
        EXPECT_TRUE(t) << label;
        return t ? t->color() : engine::Color{};
    }
    engine::GroupPtr layer_;
};

const engine::Color kGreen = ColourOf(PanelColour::Green), kRed = ColourOf(PanelColour::Red),
                    kWhite = ColourOf(PanelColour::White);

TEST_F(ItemPanelDrawn, AWeaponBesideTheWornOneTakesItsColoursValueByValue) {
    ItemPtr worn = item("Gladius");   // Dmg 5, Speed 10, Str 1
    ItemPtr shown = item("Heavy Sword");  // Dmg 8, Speed 16, Str 1
    worn->Crit = 5;
    shown->Crit = 2;
    shown->Impact = worn->Impact;
    ItemPanelStyle style;
    style.trash = true;
    ItemPanelView v = DrawItemPanel(layer(), *shown, worn.get(), style);

    EXPECT_TRUE(shows(layer(), "Item Info"));
    EXPECT_TRUE(v.trash);
    EXPECT_TRUE(shows(layer(), "Level 1"));
    EXPECT_TRUE(shows(layer(), "Heavy Sword"));
    EXPECT_TRUE(shows(layer(), "Tier: 2"));
    EXPECT_TRUE(shows(layer(), "Stats:  1 / 50"));
    EXPECT_TRUE(shows(layer(), "Skill :  None"));
    EXPECT_EQ(colourOf("Damage: "), kGreen);
    EXPECT_EQ(colourOf("Speed: "), kRed) << "more frames between swings is worse";
    EXPECT_EQ(colourOf("Crit: "), kRed);
    EXPECT_EQ(colourOf("Impact: "), kWhite);
    EXPECT_EQ(colourOf("Str: "), kWhite);
    EXPECT_EQ(colourOf("Effect: "), kWhite);
    ASSERT_TRUE(v.look);
    EXPECT_EQ(v.look->sequence(), "Ready");
    EXPECT_TRUE(v.look->isPlaying());
    // Numbers in their shortest form.
    EXPECT_EQ(findText(layer(), "Damage: ")->text(), "8");
}

TEST_F(ItemPanelDrawn, TheWornPieceAsItsOwnReferenceIsAllWhite) {
    ItemPtr armor = item("Leather Armor");
    ItemPanelStyle style;
    style.title = "Equipped";
    ItemPanelView v = DrawItemPanel(layer(), *armor, armor.get(), style);
    EXPECT_TRUE(shows(layer(), "Equipped"));
    EXPECT_FALSE(v.trash);
    for (const char* stat : {"Hp: ", "Str: ", "Def: ", "Agi: ", "Int: ", "Luk: "}) EXPECT_EQ(colourOf(stat), kWhite) << stat;
    ASSERT_TRUE(v.look);
    EXPECT_EQ(v.look->sequence(), "WalkDown") << "armor looks have no Ready";
}

TEST_F(ItemPanelDrawn, RecordsItCannotShowWholeGetTheirFallbacks) {
    ItemPtr odd = item("Saber");
    odd->Skin = "No Such Look";
    odd->Tier = 55;
    odd->Skill = "No Such Skill";
    ItemPanelView v = DrawItemPanel(layer(), *odd, nullptr, {});
    EXPECT_FALSE(v.look) << "no look, the frame stays empty";
    EXPECT_TRUE(shows(layer(), "Tier: Unknown"));
    EXPECT_TRUE(shows(layer(), "Stats:  1")) << "no cap to show";
    EXPECT_TRUE(shows(layer(), "Skill :  No Such Skill"));
    EXPECT_FALSE(findText(layer(), "Description : ")) << "nothing made up for a skill the database lacks";
    EXPECT_EQ(colourOf("Damage: "), kGreen) << "against an empty slot";
    EXPECT_EQ(colourOf("Impact: "), kWhite);

    layer()->removeAll();
    ItemPtr summoner = item("Saber");
    summoner->Skill = "Summon Skeleton";  // the one skill without a description
    DrawItemPanel(layer(), *summoner, nullptr, {});
    EXPECT_TRUE(shows(layer(), "Skill :  Summon Skeleton"));

    layer()->removeAll();
    ItemRecord unknown;
    unknown.Name = "Thing";
    unknown.Type = "Trinket";
    DrawItemPanel(layer(), unknown, nullptr, {});
    EXPECT_TRUE(shows(layer(), "Item Info")) << "the frame alone";
}

TEST_F(ItemPanelDrawn, PlainItemsAndTheStashsPanelsLeaveOutWhatTheyLack) {
    ItemPtr potion = item("Potion");
    DrawItemPanel(layer(), *potion, nullptr, {});
    EXPECT_TRUE(shows(layer(), potion->display(1)));
    EXPECT_TRUE(findText(layer(), textAt(potion->Desc, 1)));

    layer()->removeAll();
    ItemPanelStyle stash;
    stash.tierLines = false;
    DrawItemPanel(layer(), *item("Saber"), nullptr, stash);
    for (const std::string& s : textsOf(layer())) {
        EXPECT_NE(s.rfind("Tier:", 0), 0u) << s;
        EXPECT_NE(s.rfind("Stats:", 0), 0u) << s;
    }
    EXPECT_TRUE(shows(layer(), "Skill :  Cross Slash"));
}

TEST_F(ItemPanelDrawn, ButtonsSitInTheFootOutsideTheScrollingLines) {
    ItemPanelView v = DrawItemPanel(layer(), *item("Potion"), nullptr, {});
    auto left = v.addButton("Equip", FootPlace::Left);
    auto right = v.addButton("Use", FootPlace::Right);
    EXPECT_LT(left->x(), right->x());
    const engine::Bounds lines = v.scroll->contentBounds();
    EXPECT_GE(left->contentBounds().yMin, lines.yMax - 1);
    EXPECT_LE(right->contentBounds().xMax, kRightColumn.xMax);
}

}  // namespace
