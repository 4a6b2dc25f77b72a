// The one item panel as drawn: its lines, the colours of its compared values,
// the look preview, and what it shows for records it cannot show whole.
#include "game/menu/ItemPanel.h"

#include <cmath>

#include "game/menu/ItemPanelLines.h"
#include "game/menu/LookPreview.h"
#include "game/menu/MenuLists.h"
#include "tests/game/menu/ScreenFixture.h"

namespace {

using namespace game;
using dctest::MenuScreenTest;

// Panels are drawn into one group, made on first use and kept for the test. Drawing adds to what
// is there, so a test that draws again calls removeAll first; otherwise a search could find texts
// of the earlier panel.
class ItemPanelDrawn : public MenuScreenTest {
protected:
    engine::GroupPtr layer() {
        if (!layer_) layer_ = engine::Group::create(ui);
        return layer_;
    }
    // Given a label, findText yields the text of the value beside it, so this is the value's
    // colour. EXPECT is used because ASSERT can't return from a function with a result, and a
    // missing label then falls back to a default colour instead of a null read.
    engine::Color colourOf(const std::string& label) {
        auto t = findText(layer(), label);
        EXPECT_TRUE(t) << label;
        return t ? t->color() : engine::Color{};
    }
    engine::GroupPtr layer_;
};

// The expected colours go through ColourOf, so a change of palette doesn't break these tests.
const engine::Color kGreen = ColourOf(PanelColour::Green), kRed = ColourOf(PanelColour::Red),
                    kWhite = ColourOf(PanelColour::White);

TEST_F(ItemPanelDrawn, AWeaponBesideTheWornOneTakesItsColoursValueByValue) {
    ItemPtr worn = item("Gladius");   // Dmg 5, Speed 10, Str 1
    ItemPtr shown = item("Heavy Sword");  // Dmg 8, Speed 16, Str 1
    // Crit is set to lose, 2 against 5, and Impact to tie, so that one panel shows green, red and
    // white together.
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
    // Damage 8 beats 5, while Speed 16 loses to 10 although it is the larger number.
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
    // Passing the piece as its own reference makes every comparison a tie. A null reference would
    // colour its stats as gains over an empty slot.
    ItemPanelView v = DrawItemPanel(layer(), *armor, armor.get(), style);
    EXPECT_TRUE(shows(layer(), "Equipped"));
    EXPECT_FALSE(v.trash);
    for (const char* stat : {"Hp: ", "Str: ", "Def: ", "Agi: ", "Int: ", "Luk: "}) EXPECT_EQ(colourOf(stat), kWhite) << stat;
    ASSERT_TRUE(v.look);
    EXPECT_EQ(v.look->sequence(), "WalkDown") << "armor looks have no Ready";
}

TEST_F(ItemPanelDrawn, RecordsItCannotShowWholeGetTheirFallbacks) {
    // One record carries three gaps at once: a look, a tier and a skill that can't be found. Each
    // must fall back on its own without keeping the other lines from being drawn.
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
    // This Type belongs to no kind, so there are neither gear nor plain lines to draw, and the
    // title still has to appear.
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
    // Switching off tierLines drops both the Tier and the Stats line, while the skill stays.
    stash.tierLines = false;
    DrawItemPanel(layer(), *item("Saber"), nullptr, stash);
    for (const std::string& s : textsOf(layer())) {
        // rfind with position 0 can only match at the very start, so a result of 0 means the text
        // begins with the prefix. A text that merely contains it further on doesn't count.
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
    // y grows downwards, so the button's top must not lie above the bottom of the scrolling area.
    // One point of slack is allowed.
    EXPECT_GE(left->contentBounds().yMin, lines.yMax - 1);
    EXPECT_LE(right->contentBounds().xMax, kRightColumn.xMax);
}

}  // namespace

namespace {

using game::FitLookInFrame;

// Builds a frame whose w by h picture was cut out of a 96 by 96 cell at x, y. The offset tells
// where the picture sat, which is needed to centre it.
engine::SheetFrameRect trimmedIn96(int x, int y, int w, int h) {
    engine::SheetFrameRect f;
    f.x = 0, f.y = 0, f.w = w, f.h = h;
    f.trimmed = true;
    f.sourceX = x, f.sourceY = y, f.sourceW = 96, f.sourceH = 96;
    return f;
}

TEST(LookFit, APictureFillsItsFrameAtAWholeScaleAndSitsInItsMiddle) {
    struct Case {
        const char* what;
        engine::SheetFrameRect frame;
        // dx and dy are the way from the picture's middle to the cell's middle, times the scale.
        // The wood sword's middle is at 20 + 10 = 30 and 36 + 10 = 46, the cell's at 48, so dx is
        // 18 * 2 = 36 and dy is 2 * 2 = 4.
        float size, scale, dx, dy;
    };
    engine::SheetFrameRect untrimmed;
    untrimmed.w = untrimmed.h = 40;
    // The scale is the room divided by the longer side, rounded down and held to at most 3: 46 /
    // 20 gives 2, 46 / 12 gives 3, and 46 / 8 would give 5 but stops at 3. Below 1 it isn't
    // rounded, since the staff's 46 / 52 would become 0 and the picture would vanish.
    const Case cases[] = {
        // 46 points of room: a 20-pixel sword twice over, centred from its grip corner.
        {"wood sword", trimmedIn96(20, 36, 20, 20), 56, 2, 36, 4},
        {"knife", trimmedIn96(28, 44, 12, 12), 56, 3, 42, -6},
        {"a speck is not blown up past three", trimmedIn96(44, 44, 8, 8), 56, 3, 0, 0},
        {"a staff taller than the room is scaled down", trimmedIn96(0, 0, 48, 52), 56, 46.f / 52, (48 - 24) * 46.f / 52, (48 - 26) * 46.f / 52},
        {"a picture without a cell", untrimmed, 56, 1, 0, 0},
        {"the transmute cell's larger frame", trimmedIn96(20, 36, 20, 20), 80, 3, 54, 6},
    };
    for (const Case& c : cases) {
        const game::LookFit fit = FitLookInFrame(c.frame, c.size);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.what;
        EXPECT_FLOAT_EQ(fit.dx, c.dx) << c.what;
        EXPECT_FLOAT_EQ(fit.dy, c.dy) << c.what;
    }
}

TEST_F(ItemPanelDrawn, ASmallWeaponsLookFillsItsFrameWithWholePixels) {
    ItemPanelView v = DrawItemPanel(layer(), *item("Wood Sword"), nullptr, {});
    ASSERT_TRUE(v.look);
    const engine::SheetFrameRect& f = v.look->sheet()->frame(v.look->sheetFrame());
    const float k = v.look->xScale();
    // The scale must be whole so that each source pixel covers equally many points.
    EXPECT_EQ(k, std::floor(k)) << "whole pixels";
    // The longer side decides the fit. The lower bound catches a sword left tiny in its frame, the
    // upper one a sword that sticks out of it.
    EXPECT_GE(std::max(f.w, f.h) * k, 0.6f * game::kLookFrameSize) << "the sword reads in its frame";
    EXPECT_LE(std::max(f.w, f.h) * k, game::kLookFrameSize);
}

}  // namespace
