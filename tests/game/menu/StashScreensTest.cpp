// The camp stash, transmute and the news board driven by touches.
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/widgets/ScrollView.h"
#include "game/menu/MenuLook.h"
#include "game/menu/MenuModule.h"
#include "game/menu/NewsText.h"
#include "tests/game/menu/ScreenFixture.h"

namespace {

using namespace game;
using dctest::MenuScreenTest;

// Builds a chest by hand in a group of its own and opens the stash on it directly, without walking
// the hero there. The tests then press texts and named views on the menu's layers and compare what
// is shown with PlayerData, the saved document, the board's flags and the sounds. Shown state,
// record and file are checked together because one press is expected to change all of them.
class StashScreens : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        tiles = engine::Group::create(world);
        auto chest = engine::Image::create(tiles, "GFX/stash.png");
        chest->setPosition(kHeroX - 40, kHeroY);
        stash = std::make_shared<CampObject>(CampObjectType::TheStash, chest);
        // The body names the stash as its owner, which is how a probe gets from a touched body
        // back to the camp object. The first test reads this owner again after the picture has
        // changed.
        engine::BodyDef def;
        def.type = engine::BodyType::Static;
        def.owner = stash;
        ASSERT_TRUE(physics->addBody(chest, def));
        stash->ObjectGroup = tiles;
        stash->uiGroup = board;
    }
    // Steps one frame so the screen stands before the first press, then calls soundsPlayed() just
    // to empty the record. Without that call the opening's own sounds would show up in a test's
    // first comparison.
    void open() {
        MenU::StashOpen(stash, tiles, board);
        stepFrames(1);
        soundsPlayed();
    }
    // Goes through stash->view each time instead of keeping the chest from SetUp, so it follows a
    // view that has been replaced. A view that is no image gives "", which fails the comparison
    // instead of crashing.
    std::string chestImage() const {
        auto img = std::dynamic_pointer_cast<engine::Image>(stash->view);
        return img ? img->path() : "";
    }

    engine::GroupPtr tiles;
    CampObjectPtr stash;
};

TEST_F(StashScreens, TheChestOpensAndClosesAroundTheScreen) {
    // Taken before the opening, because the open chest must stand exactly where the closed one
    // stood.
    const float x = stash->view->x(), y = stash->view->y();
    open();
    EXPECT_EQ(Menu().screen(), MenuScreen::Stash);
    EXPECT_EQ(board->mode, "Pause");
    EXPECT_EQ(chestImage(), "GFX/stashopen.png");
    EXPECT_EQ(stash->view->x(), x);
    EXPECT_EQ(stash->view->y(), y);
    auto body = engine::Body::of(*stash->view);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->owner<CampObject>(), stash) << "the probe still finds the stash";
    for (const char* row : {"Stash", "Deposit", "Withdraw", "Transmute", "X"}) EXPECT_TRUE(shows(Menu().baseLayer(), row));
    EXPECT_FALSE(shows(Menu().baseLayer(), "Feats"));

    pressText("X");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"lootequip.wav"}));
    EXPECT_EQ(chestImage(), "GFX/stash.png");
    EXPECT_TRUE(engine::Body::of(*stash->view));
    // One child means the open picture has left the group; a picture left behind would make it
    // two.
    EXPECT_EQ(tiles->numChildren(), 1);
    EXPECT_EQ(board->mode, "Action");
    EXPECT_TRUE(board->reset);
    EXPECT_FALSE(stash->uiGroup) << "set again at the next press of Attack";
}

// With 97 kept and 5 carried, the kept stack takes 2 to reach 99 and the other 3 stay in the
// carried record. That same record then becomes the second stash entry, so later checks can
// compare pointers.
TEST_F(StashScreens, DepositMergesUpTo99AndWithdrawIgnoresTheLimit) {
    ItemPtr kept = stack("Potion", 97), carried = stack("Potion", 5);
    PlayerData.Stash = {kept};
    PlayerData.Inventory = {carried, item("Saber")};
    open();
    pressText("Deposit");
    // Built while the amount is still 5, so the same string can later prove that the row has left
    // the list.
    const std::string row = carried->display(1) + " x 5";
    pressText(row);
    EXPECT_TRUE(shows(Menu().infoLayer(), "Item Info"));
    EXPECT_FALSE(shows(Menu().infoLayer(), "Use"));
    // "Deposit" stands both in the column and on the info panel; naming the layer presses the
    // panel's button, the one that moves the item.
    pressText("Deposit", 1, Menu().infoLayer());
    EXPECT_EQ(kept->amount(), 99);
    EXPECT_EQ(PlayerData.Stash, (std::vector<ItemPtr>{kept, carried}));
    EXPECT_EQ(carried->amount(), 3);
    EXPECT_FALSE(shows(Menu().listLayer(), row));
    EXPECT_EQ(docJson("PlayerData.json")["Stash"].size(), 2u);

    // The Saber alone already fills a limit of 1, so the withdrawal takes the inventory to 2
    // entries.
    PlayerData.Limit = 1;
    pressText("Withdraw");
    pressText(carried->display(1) + " x 3");
    pressText("Withdraw", 1, Menu().infoLayer());
    EXPECT_EQ(PlayerData.Inventory.size(), 2u) << "past the limit";
    EXPECT_EQ(PlayerData.Inventory.back(), carried);
    EXPECT_EQ(docJson("PlayerData.json")["Inventory"].size(), 2u);
}

TEST_F(StashScreens, APiecesStashPanelHasNoTierNoTotalAndOneButton) {
    PlayerData.Weapon = item("Gladius");
    PlayerData.Inventory = {item("Heavy Sword")};
    open();
    pressText("Deposit");
    pressText("Lvl 1 " + PlayerData.Inventory[0]->display(1));
    const auto lines = textsOf(Menu().infoLayer());
    for (const std::string& s : lines) {
        // rfind with start 0 can match only at the beginning, so this rejects lines that start
        // with the word and lets it pass elsewhere in a line.
        EXPECT_NE(s.rfind("Tier", 0), 0u) << s;
        EXPECT_NE(s.rfind("Stats", 0), 0u) << s;
    }
    EXPECT_FALSE(findNamed(Menu().infoLayer(), "trash"));
    EXPECT_FALSE(shows(Menu().infoLayer(), "Equip"));
    EXPECT_EQ(findText(Menu().infoLayer(), "Damage: ")->color(), ColourOf(PanelColour::Green));
}

// One gem carries the whole story: a refusal that costs nothing, a change that takes the count
// from 1 to 0, then a second "Yes" refused for want of a gem.
TEST_F(StashScreens, TransmuteRefusesAnEmptySlotThenSpendsAGemOnAnOwnedLook) {
    PlayerData.ArmorSkins = {{"Leather Armor"}, {"Dud"}};
    PlayerData.Gems = 1;
    open();
    pressText("Transmute");
    pressText("Armor", 1, Menu().listLayer());
    const std::vector<std::string> sounds = soundsPlayed();
    // One beep for each of the two presses, then the refusal. Only the first three sounds are
    // compared, so any that follow the dialogue's start don't matter.
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 3),
              (std::vector<std::string>{"sys_beep.wav", "sys_beep.wav", "error.wav"}));
    ASSERT_FALSE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Text.back().Text, "You must have armor equipped to use this feature.");
    dismissDialogue();
    EXPECT_EQ(Menu().screen(), MenuScreen::Stash);

    ItemPtr armor = item("Leather Armor");
    PlayerData.Armor = armor;
    pressText("Armor", 1, Menu().listLayer());
    EXPECT_TRUE(shows(Menu().baseLayer(), "Armor Transmute"));
    EXPECT_FALSE(shows(Menu().baseLayer(), "Deposit")) << "the chooser takes the column's place";
    EXPECT_TRUE(shows(Menu().listLayer(), "Dud"));
    EXPECT_TRUE(shows(Menu().listLayer(), "Leather Armor"));
    EXPECT_FALSE(shows(board, "Transmute Armor?")) << "the finger that opened the chooser chose no look";

    pressNamed("Dud");
    EXPECT_TRUE(shows(board, "Transmute Armor?"));
    EXPECT_TRUE(shows(board, "1  Gems Owned"));
    pressText("Yes");
    // The look is kept in Skin while Name still says what the piece is, so the armor stays the
    // same item.
    EXPECT_EQ(armor->Skin, "Dud");
    EXPECT_EQ(armor->Name, "Leather Armor");
    EXPECT_EQ(PlayerData.Gems, 0);
    EXPECT_TRUE(board->checkequip);
    EXPECT_EQ(docJson("PlayerData.json")["Armor"]["Skin"], "Dud");
    EXPECT_TRUE(shows(Menu().baseLayer(), "Deposit")) << "back to the stash column";
    EXPECT_FALSE(shows(board, "Transmute Armor?"));

    pressText("Transmute");
    pressText("Armor", 1, Menu().listLayer());
    pressNamed("Leather Armor");
    // Drops the sounds of the presses that led here, leaving the next comparison with those of
    // "Yes" alone.
    soundsPlayed();
    pressText("Yes");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sys_beep.wav", "error.wav"}));
    EXPECT_EQ(armor->Skin, "Dud") << "no gem, no change";
    EXPECT_TRUE(shows(board, "Transmute Armor?")) << "the box stays until No";
    // "No" closes just the box; the chooser is still there, and "<" is what leads back to the
    // column.
    pressText("No");
    EXPECT_FALSE(shows(board, "Transmute Armor?"));
    pressText("<");
    EXPECT_TRUE(shows(Menu().baseLayer(), "Deposit"));
}

TEST_F(StashScreens, TheNewsBoardStacksItsLinesAndShowsTheLastOne) {
    MenU::NewsOpen(board);
    stepFrames(1);
    EXPECT_EQ(Menu().screen(), MenuScreen::News);
    EXPECT_EQ(board->mode, "Pause");
    auto view = findNamed(Menu().baseLayer(), "news");
    ASSERT_TRUE(view);
    auto content = std::dynamic_pointer_cast<engine::ScrollView>(view)->content();
    const std::vector<std::string> lines = NewsLines(kNewsText);
    ASSERT_GE(lines.size(), 30u);
    // One text per line, blank lines included, so a child's index is also its line's index.
    ASSERT_EQ(content->numChildren(), static_cast<int>(lines.size()));
    EXPECT_EQ(lines.front(), "") << "the headline stands one block down";
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(content->child(content->numChildren() - 1))->text(),
              lines.back());
    // Each block starts where the one above it ends; a long line wraps in its own block.
    bool wrapped = false;
    for (int i = 1; i < content->numChildren(); ++i) {
        auto above = std::dynamic_pointer_cast<engine::Text>(content->child(i - 1));
        auto t = content->child(i);
        // A block below a blank line is not measured here; the others must start at the top of the
        // block above plus its height.
        if (!above->text().empty()) {
            EXPECT_FLOAT_EQ(t->y(), above->y() + above->height()) << i;
        }
        // A block taller than 20 is taken as wrapped. The check after the loop needs at least one,
        // or the placing of wrapped lines would go untested.
        if (above->height() > 20) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    // Only text closed by a newline counts as a line, so "lost", which has none after it, is
    // dropped.
    EXPECT_EQ(NewsLines("a\nb\nlost"), (std::vector<std::string>{"a", "b"}));

    pressText("X");
    EXPECT_EQ(board->mode, "Action");
    EXPECT_TRUE(board->reset);
    EXPECT_EQ(Menu().screen(), MenuScreen::Closed);
}

}  // namespace
