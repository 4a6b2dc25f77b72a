// Raredav's screens played by touches beyond the counter's main paths: a daily
// deal bought off the list, the purchase notice, a full stack refused, the
// comparison colours of the buy panel, the Upgrade tab's rows, the panels'
// fallbacks for records the databases and the catalogue do not know, and the
// counter lying over the HUD.
#include <gtest/gtest.h>

#include "engine/sprite/Sprite.h"
#include "game/camp/Shoppe.h"
#include "game/camp/ShoppeModule.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/NumberOrText.h"
#include "game/core/dialogue/TypeText.h"
#include "game/menu/MenuLook.h"
#include "game/menu/WornBonuses.h"
#include "tests/game/campscreens/CampScreensFixture.h"

namespace {

using namespace game;
using campscreens_test::CampScreensTest;

// Drives the counter's less common paths with a stock and a set of worn pieces that the tests
// build by hand, so that the outcome does not hang on the day's deals. The helpers write to the
// global RaredavInventory and PlayerData, and the tests then read the result from the list layer,
// the right panel, the saved files and the board. What the tabs and panels show is fixed when they
// are drawn, so a test that changes the worn pieces taps the tab or row again before looking.
class MerchantScreens : public CampScreensTest {
protected:
    void openCounter() {
        talkTo(CampObjectType::Shop);
        readLines();
        ASSERT_TRUE(showsText("Raredav's Wares"));
    }
    // The twelve standard records, then `deals`, as a restock leaves the stock.
    static void stockWith(const std::vector<std::string>& deals) {
        // Cleared first, so nothing from an earlier stock stays. Standard records take indexes 0
        // to 11 and deals start at 12; tests rely on this when they take the deal with back() and
        // the Potion with index 0.
        RaredavInventory.clear();
        for (const std::string& n : Shoppe::StandardStockNames) RaredavInventory.push_back(Compendium.copyItem(n));
        for (const std::string& n : deals) RaredavInventory.push_back(Compendium.copyItem(n));
    }
    // The piece must not be null. The slot takes the same record and not a copy, so a test that
    // keeps its pointer sees an upgrade made at the counter.
    static void wear(EquipSlot slot, const ItemPtr& piece) {
        TakeOffPiece(PlayerData, slot);
        slotPiece(PlayerData, slot) = piece;
        AddWornBonuses(PlayerData, *piece);
    }
    // A row of a list, dragged into view first when it lies below the panel's foot.
    void tapRow(const std::string& name) {
        // The row must already be in the list, even if out of sight. A missing one ends the helper
        // before its centre is asked for.
        engine::DisplayObjectPtr o = shown(name);
        ASSERT_NE(o, nullptr) << name << " is not listed";
        const float y = centre(o).y;
        // Rows whose centre lies between 40 and 300 can be tapped where they are. For others the
        // walk up the parents stops at the nearest scroll view, the one that holds the row.
        if (y < 40 || y > 300)
            for (auto g = o->parent(); g; g = g->parent())
                if (auto list = std::dynamic_pointer_cast<engine::ScrollView>(g)) {
                    // Shifts the content by the distance between the row and height 160. With the
                    // content at 0 and the row at 400 it scrolls to -240, which brings the row to
                    // 160.
                    list->scrollToY(list->contentPosition().y + 160 - y);
                    break;
                }
        tapOn(name);
    }
    // Counts whole texts that are equal, so a caption that is only part of a longer line does not
    // count.
    int count(const std::string& text) {
        int n = 0;
        for (const auto& t : texts()) n += t == text;
        return n;
    }
    // The coloured value of a panel line ("Damage: " and the like).
    engine::Color valueColour(const std::string& label) {
        // Only the right panel is searched, so a like-named object in the list cannot be taken for
        // it. A missing label fails the test and yields a default colour, which avoids using a
        // null pointer.
        auto t = std::dynamic_pointer_cast<engine::Text>(find(Merchant().InfoLayer, label));
        EXPECT_TRUE(t) << label;
        return t ? t->color() : engine::Color{};
    }
    // Goes depth first in child order, so the sprites come out in the order the list added its
    // rows. Removed children are left out together with what they hold, and a null group gives an
    // empty result.
    static std::vector<std::shared_ptr<engine::Sprite>> sprites(const engine::GroupPtr& g) {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        if (!g) return out;
        for (const auto& c : g->children()) {
            if (c->removed()) continue;
            if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c)) out.push_back(s);
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(c))
                for (auto& s : sprites(sub)) out.push_back(s);
        }
        return out;
    }
};

TEST_F(MerchantScreens, ADealBoughtOffTheListLeavesItWithItsCaptionAndTheSavedStock) {
    camp();
    stockWith({"Saber"});
    // Keeps the record alive after the purchase drops it from the stock, so its name and price can
    // still be read below.
    const ItemPtr deal = RaredavInventory.back();
    ASSERT_TRUE(deal->Buy);
    // Ten gold over the price, so exactly 10 must remain and a wrong price cannot go unseen.
    PlayerData.Gold = *deal->Buy + 10;
    openCounter();
    tapOn("Buy");
    EXPECT_EQ(count("Daily Deal!"), 1);
    tapRow(deal->display(CL));
    EXPECT_TRUE(showsText(formatNumber(*deal->Buy) + " Gold"));
    EXPECT_FALSE(showsText("Owned: 0")) << "a piece has no Owned label";
    tapOn("buy button");

    EXPECT_EQ(PlayerData.Gold, 10);
    EXPECT_TRUE(showsText("Gold: 10"));
    EXPECT_EQ(count("Daily Deal!"), 0);
    EXPECT_EQ(find(Merchant().ListLayer, deal->display(CL)), nullptr);
    EXPECT_TRUE(showsText("+ 1 Bag Slot")) << "the right panel offers the bag slot again";
    // Thirteen records less the one sold. The same count is then asked of the saved stock, since a
    // sold deal left in the file would be back after a load.
    ASSERT_EQ(RaredavInventory.size(), 12u);
    const nlohmann::json stock = docJson("RaredavInventory.json");
    ASSERT_EQ(stock.size(), 12u);
    for (const auto& r : stock) EXPECT_NE(r["Name"], "Saber");
    ASSERT_EQ(PlayerData.Inventory.size(), 1u);
    EXPECT_EQ(PlayerData.Inventory[0]->Name, "Saber");
    EXPECT_NE(PlayerData.Inventory[0], deal) << "the hero gets a copy";
    // The flag is stored as the text "true", not as a JSON boolean.
    EXPECT_EQ(savedPlayer()["Inventory"][0]["Saved"], "true");
}

TEST_F(MerchantScreens, APotionsNoticeRisesAndFadesBeneathTheCounterThenGoes) {
    camp();
    stockWith({});
    PlayerData.Gold = 1000;
    openCounter();
    tapOn("Buy");
    tapOn("Potion");
    tapOn("buy button");
    ASSERT_TRUE(Viewport);
    // This pointer keeps the notice readable after its layer has let it go, which the last two
    // checks need.
    auto notice = textIn(Viewport, "+ 1  Potion");
    ASSERT_TRUE(notice) << "the notice is in the pick-up layer";
    EXPECT_EQ(textIn(board(), "+ 1  Potion"), nullptr) << "not on the counter";
    const float y0 = notice->y();
    // Part of the way through: y has become smaller, which is upward, and the notice has begun to
    // fade.
    stepFrames(20);
    EXPECT_LT(notice->y(), y0);
    EXPECT_GT(y0 - notice->y(), 0.f);
    EXPECT_LT(notice->alpha(), 1.f);
    stepFrames(30);  // 750 ms in all
    EXPECT_TRUE(notice->removed());
    // The whole rise is about 10 units, so a notice that began at 150 ends near 140. Half a unit
    // is allowed for the last step.
    EXPECT_NEAR(y0 - notice->y(), 10.f, 0.5f);
}

TEST_F(MerchantScreens, AFullStackWithNoRoomForAnotherIsRefusedAndCostsNothing) {
    camp();
    stockWith({});
    ItemPtr potions = Compendium.copyItem("Potion");
    // A stack at its limit of 99 in a bag limited to one entry: the Potion can neither join the
    // stack nor start another. With 1000 gold in hand, the price is not the reason for the
    // refusal.
    potions->Amount = 99.0;
    PlayerData.Inventory = {potions};
    PlayerData.Limit = 1;
    PlayerData.Gold = 1000;
    openCounter();
    tapOn("Buy");
    tapOn("Potion");
    EXPECT_TRUE(showsText("Owned: 99"));
    // Both sounds are counted, so a refusal that also rang up the gold would be caught.
    const int errors = playsOf("error"), golds = playsOf("gold");
    tapOn("buy button");
    EXPECT_EQ(playsOf("error"), errors + 1);
    EXPECT_EQ(playsOf("gold"), golds);
    EXPECT_EQ(PlayerData.Gold, 1000);
    EXPECT_TRUE(showsText("Gold: 1000"));
    EXPECT_TRUE(showsText("Owned: 99"));
    EXPECT_EQ(PlayerData.Inventory.size(), 1u);
    EXPECT_EQ(textIn(Viewport, "+ 1  Potion"), nullptr);

    // Room for one more entry: a new stack of one.
    PlayerData.Limit = 2;
    // The panel is still the one opened before the limit changed, so the room in the bag must be
    // looked up at the tap and not when the panel is drawn.
    tapOn("buy button");
    EXPECT_EQ(PlayerData.Gold, 1000 - *RaredavInventory[0]->Buy);
    ASSERT_EQ(PlayerData.Inventory.size(), 2u);
    EXPECT_EQ(PlayerData.Inventory[0]->amount(), 99);
    // The label now gives the new stack's 1, not the 100 units held in both stacks together.
    EXPECT_TRUE(showsText("Owned: 1"));
}

TEST_F(MerchantScreens, TheBuyPanelColoursAWeaponAgainstTheOneWorn) {
    camp();
    stockWith({"Saber"});
    const ItemPtr saber = RaredavInventory.back();
    const engine::Color green = ColourOf(PanelColour::Green), red = ColourOf(PanelColour::Red),
                        white = ColourOf(PanelColour::White);
    // The rule the panel is held to: equal is white, better is green, worse is red. For speed the
    // lower figure is better, so 20 against a worn 25 gives green, while the same two figures for
    // damage give red.
    auto byOrder = [&](double shown, double worn, bool lowerBetter) {
        if (shown == worn) return white;
        return (lowerBetter ? shown < worn : shown > worn) ? green : red;
    };
    openCounter();
    tapOn("Buy");

    // Bare-handed: damage, crit and speed are all gain; impact stays plain.
    tapRow(saber->display(CL));
    EXPECT_EQ(valueColour("Damage: "), green);
    EXPECT_EQ(valueColour("Crit: "), green);
    EXPECT_EQ(valueColour("Speed: "), green);
    EXPECT_EQ(valueColour("Impact: "), white);

    // Against a worn Wood Sword each figure is compared; fewer frames is faster.
    const ItemPtr wood = Compendium.copyItem("Wood Sword");
    wear(EquipSlot::Weapon, wood);
    // Tapped again because the open panel was coloured while the hand was empty.
    tapRow(saber->display(CL));
    // The expected colours are worked out from the two records, so a change in the catalogue's
    // figures does not break the test. A figure that a record lacks counts as 0.
    EXPECT_EQ(valueColour("Damage: "), byOrder(saber->Dmg.value_or(0), wood->Dmg.value_or(0), false));
    EXPECT_EQ(valueColour("Crit: "), byOrder(saber->Crit.value_or(0), wood->Crit.value_or(0), false));
    EXPECT_EQ(valueColour("Speed: "), byOrder(saber->Speed.value_or(0), wood->Speed.value_or(0), true));
    EXPECT_EQ(valueColour("Impact: "), byOrder(saber->Impact.value_or(0), wood->Impact.value_or(0), false));
    // The worn sword's own row compares equal with itself.
    tapRow("Wood Sword");
    for (const char* l : {"Damage: ", "Crit: ", "Speed: ", "Impact: "}) EXPECT_EQ(valueColour(l), white) << l;
    EXPECT_FALSE(showsText("Tier: 1")) << "the merchant's panel tells no tier";
}

TEST_F(MerchantScreens, TheUpgradeTabListsTheWornPiecesAndRaisesTheOneTapped) {
    camp();
    openCounter();
    tapOn("Upgrade");
    EXPECT_TRUE(showsText("Upgrade"));
    // The two spaces after the colon belong to the headings of the rows, which keeps the search
    // from matching other lines that mention a level.
    for (const auto& t : texts()) EXPECT_EQ(t.find("Level:  "), std::string::npos) << t;  // nothing worn, no row

    const ItemPtr sword = Compendium.copyItem("Wood Sword"), shirt = Compendium.copyItem("Brown Shirt");
    wear(EquipSlot::Weapon, sword);
    wear(EquipSlot::Armor, shirt);
    // Pays for one upgrade at 200 and leaves 50, too little for the next at 300, so one sum serves
    // both the success and the refusal.
    PlayerData.Gold = 250;
    // The list was drawn with nothing worn, so the tab is tapped again to bring in the two pieces.
    tapOn("Upgrade");
    std::vector<std::string> heads;
    for (const auto& t : texts())
        if (t.find("Level:  ") != std::string::npos) heads.push_back(t);
    EXPECT_EQ(heads, (std::vector<std::string>{"Weapon Level:  1", "Armor Level:  1"}));
    // One sprite a row, in the order of the headings: index 0 is the weapon and index 1 the armor.
    const auto figures = sprites(Merchant().ListLayer);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_TRUE(figures[0]->isPlaying()) << "the weapon moves";
    EXPECT_FALSE(figures[1]->isPlaying()) << "the armor stands still";
    EXPECT_EQ(figures[1]->frame(), 1);

    tapOn("Weapon picture");
    const double dmg = sword->Dmg.value_or(0);
    // Only the figure takes the colour; its label reads as the other labels do.
    EXPECT_TRUE(showsGrowth("Damage: ", formatNumber(dmg) + " -> " + formatNumber(dmg + 1)));
    EXPECT_TRUE(showsGrowth("Level ", "1 -> 2"));
    tapOn("upgrade button");
    EXPECT_EQ(PlayerData.Gold, 50);
    EXPECT_EQ(sword->Dmg.value_or(0), dmg + 1);
    EXPECT_TRUE(showsText("Weapon Level:  2"));
    EXPECT_TRUE(showsGrowth("Level ", "2 -> 3"));
    EXPECT_TRUE(showsText("Upgrade Cost :  300 Gold"));
    const int errors = playsOf("error");
    tapOn("upgrade button");  // 50 gold: the error alone, no line
    EXPECT_EQ(playsOf("error"), errors + 1);
    EXPECT_TRUE(queuedTexts().empty());
    EXPECT_EQ(sword->level(), 2);
    // The refused tap must leave the save at the level that was paid for.
    EXPECT_EQ(savedPlayer()["Weapon"]["Level"], 2);
}

TEST_F(MerchantScreens, ARefusalReadOverTheCounterLeavesPlayHeldUntilX) {
    camp();
    const ItemPtr sword = Compendium.copyItem("Wood Sword");
    sword->Level = 20.0;  // tier 1's cap
    wear(EquipSlot::Weapon, sword);
    openCounter();
    tapOn("Upgrade");
    tapOn("Weapon picture");
    // The panel offers the next level even at the cap; the refusal comes only with the tap on the
    // button. The price shown there is 21 * 300 = 6300.
    EXPECT_TRUE(showsGrowth("Level ", "20 -> 21"));
    EXPECT_TRUE(showsText("Upgrade Cost :  " + formatNumber(21 * 300) + " Gold"));
    tapOn("upgrade button");
    ASSERT_EQ(queuedTexts(),
              std::vector<std::string>{"Unfortunately this item's materials can no longer grow in power. I apologize."});
    EXPECT_EQ(TypeText().Text[0].Name, "");
    // Reading a line gives play back after the goodbye, but here the counter is still open and
    // must keep the hold. The extra frames below would catch a mode that changes late.
    readLines();
    EXPECT_TRUE(showsText("Raredav's Wares"));
    EXPECT_EQ(board()->mode, "Pause");
    stepFrames(3);
    EXPECT_EQ(board()->mode, "Pause");
    tapOn("X");
    readLines();
    EXPECT_EQ(board()->mode, "Action");
}

TEST_F(MerchantScreens, RecordsTheDatabasesOrTheCatalogueDoNotKnowStillShowTheirPanels) {
    camp();
    // A skill no record names, a look the catalogue lacks; a skill without a description.
    ItemPtr odd = Compendium.copyItem("Saber");
    odd->Skill = "Nothing Like It";
    odd->Skin = "No Such Look";
    ItemPtr shield = Compendium.copyItem("Wood Shield");
    shield->Skill = "Summon Skeleton";
    stockWith({});
    // Added after the restock, which would otherwise clear it away.
    RaredavInventory.push_back(odd);
    ItemPtr sold = Compendium.copyItem("Saber");
    sold->Skill = "Nothing Like It";
    sold->Skin = "No Such Look";
    PlayerData.Inventory = {sold};
    wear(EquipSlot::Shield, shield);
    wear(EquipSlot::Weapon, Compendium.copyItem("Saber"));
    // Changed after the piece was put on, so its bonuses are those of an ordinary Saber and only
    // the lookups by skill and name are left without a match.
    PlayerData.Weapon->Skill = "Nothing Like It";
    PlayerData.Weapon->Name = "No Such Weapon";  // the upgrade list shows it by name
    openCounter();

    tapOn("Buy");
    tapRow(odd->display(CL));
    EXPECT_TRUE(showsText("Skill :  Nothing Like It"));
    EXPECT_TRUE(shown("buy button"));

    tapOn("Sell");
    // The Sell list puts the level before a weapon's name, while the Buy list shows the name
    // alone.
    tapOn("Lvl 1 " + sold->display(CL));
    EXPECT_TRUE(showsText("Skill :  Nothing Like It"));
    EXPECT_TRUE(shown("sell button"));

    tapOn("Upgrade");
    tapOn("Weapon picture");
    EXPECT_TRUE(showsText("Skill :  Nothing Like It"));
    tapOn("Shield picture");
    EXPECT_TRUE(showsText("Skill :  Summon Skeleton"));
    // Checked on the shield's panel, the last one opened: the skill's name is shown and the
    // description line is left out, not drawn empty.
    for (const auto& t : texts()) EXPECT_EQ(t.find("Description : "), std::string::npos) << t;
    EXPECT_TRUE(shown("upgrade button"));
}

TEST_F(MerchantScreens, TheCounterSwallowsTheHudsTouchesAndRebuiltButtonsStayUnderIt) {
    GameScene& s = camp();
    ItemPtr potions = Compendium.copyItem("Potion");
    PlayerData.Inventory = {potions};
    wear(EquipSlot::Weapon, Compendium.copyItem("Saber"));  // its skill makes a skill button
    openCounter();
    // Noted before the touches, as any step the hero takes would show as a change in x.
    const float heroAt = s.hero().Object->sprite->x();
    // Attack and the d-pad's right arrow, under the backdrop.
    tapAt(387, 262);
    // Held for 20 frames and then let go, because a d-pad moves the hero while it is pressed and a
    // short tap might not show a leak.
    touch(engine::TouchPhase::Began, 115, 220, 1);
    stepFrames(20);
    touch(engine::TouchPhase::Ended, 115, 220, 1);
    stepFrames(1);
    // No live hit box means that the touch on Attack did not start a swing.
    EXPECT_EQ(s.hitBoxes().liveCount(), 0u);
    EXPECT_FLOAT_EQ(s.hero().Object->sprite->x(), heroAt);
    EXPECT_TRUE(queuedTexts().empty());

    PlayerData.ActionButton.Name = "Potion";
    // The scene answers reset on its next frame by building the HUD's buttons anew, now with one
    // for the Potion. New children could easily land above the open counter, and that is the case
    // tested here.
    board()->reset = true;
    stepFrames(1);
    ASSERT_TRUE(s.hud().ActionButton) << "rebuilt on reset";
    const auto& ui = *board();
    // The place among the board's children decides what is drawn on top, so each rebuilt widget
    // needs a lower index than the counter's layer. The check for 0 or more makes sure that the
    // layer is a direct child of the board at all.
    const int base = ui.indexOf(Merchant().CounterLayer.get());
    ASSERT_GE(base, 0);
    EXPECT_EQ(Merchant().CounterLayer->name(), "BaseLayer");
    for (const auto& w : {s.hud().ActionButton, s.hud().ActionAmount, s.hud().ActionPic, s.hud().Skill[0]}) {
        ASSERT_TRUE(w);
        EXPECT_LT(ui.indexOf(w.get()), base) << w->name();
    }
}

}  // namespace
