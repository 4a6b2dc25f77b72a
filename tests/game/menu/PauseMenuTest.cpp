// The pause menu driven by touches on the game scene's frame: opening, the left
// column, the bag counter, Status and Options, closing.
#include "engine/audio/Audio.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/ScrollView.h"
#include "game/menu/MenuLook.h"
#include "game/menu/MenuModule.h"
#include "tests/game/menu/ScreenFixture.h"

namespace {

using namespace game;
using dctest::MenuScreenTest;

// Opens the menu on the board and checks what it draws, what it stores and where touches end.
// Opening switches the board's mode to "Pause" and puts three layers on top; closing returns the
// mode to "Action", raises reset and removes the layers. The left column is looked up in the base
// layer, the chosen screen in the list and info layers. Screens are drawn from PlayerData and the
// property bag, so a test sets those before it opens the menu.
class PauseMenu : public MenuScreenTest {
protected:
    // The opening beep stays in the record here, so a test that compares later sounds has to drain
    // it first.
    void open() {
        MenU::Open(board, false, nullptr);
        stepFrames(1);
    }
};

TEST_F(PauseMenu, OpensOnStatusPausesAndXGivesPlayBack) {
    open();
    EXPECT_EQ(Menu().screen(), MenuScreen::Pause);
    EXPECT_EQ(board->mode, "Pause");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sys_beep.wav"}));
    EXPECT_TRUE(shows(Menu().listLayer(), "Status"));
    EXPECT_TRUE(shows(Menu().infoLayer(), "Equipped"));
    EXPECT_TRUE(shows(Menu().infoLayer(), "Birthday Suit"));
    for (const char* row : {"Menu", "Items", "Equip", "Status", "Options", "Feats", "X"})
        EXPECT_TRUE(shows(Menu().baseLayer(), row)) << row;
    // The layers lie on top of everything the board held, InfoLayer topmost.
    const int n = board->numChildren();
    EXPECT_EQ(board->child(n - 1), Menu().infoLayer());
    EXPECT_EQ(board->child(n - 2), Menu().listLayer());
    EXPECT_EQ(board->child(n - 3), Menu().baseLayer());

    pressText("X");
    EXPECT_EQ(board->mode, "Action");
    EXPECT_TRUE(board->reset);
    EXPECT_EQ(Menu().screen(), MenuScreen::Closed);
    // n was counted with the menu open, so three fewer means the board is back to what it held
    // before.
    EXPECT_EQ(board->numChildren(), n - 3) << "the layers are gone";

    board->reset = false;
    open();
    EXPECT_TRUE(shows(Menu().listLayer(), "Health:  Normal")) << "built anew";
}

// The points tried lie on no control, yet the menu must still swallow them, or play behind it
// would react.
TEST_F(PauseMenu, TouchesOutsideItsControlsReachNothingBelow) {
    int reached = 0;
    // The comma expression counts the call and then returns true, which marks the event as
    // handled. Touches and taps are separate events, so each needs a listener.
    scope += catcher->addTouchListener([&](engine::TouchEvent&) { return ++reached, true; });
    scope += catcher->addTapListener([&](engine::TapEvent&) { return ++reached, true; });
    open();
    for (auto [x, y] : {std::pair{300.f, 5.f}, {60.f, 230.f}, {470.f, 316.f}, {200.f, 200.f}}) tapAt(x, y);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(Menu().screen(), MenuScreen::Pause);
}

TEST_F(PauseMenu, FeatsIsRefusedAndTheScreenStays) {
    open();
    pressText("Options");
    // Clears the sounds of opening and of "Options", leaving those of the refused press alone.
    soundsPlayed();
    pressText("Feats");
    // The press beeps like any row and the refusal follows it; the Options screen is not replaced.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sys_beep.wav", "error.wav"}));
    EXPECT_TRUE(shows(Menu().listLayer(), "Options"));
}

TEST_F(PauseMenu, TheBagCounterCountsEntriesAgainstTheLimit) {
    struct Case {
        int entries;
        bool red;
    };
    // The counter turns red as soon as the limit is reached, not only past it: with a limit of 15,
    // 14 entries are green, 15 and 16 red.
    for (Case c : {Case{15, true}, Case{14, false}, Case{16, true}}) {
        SCOPED_TRACE(c.entries);
        PlayerData.Inventory.clear();
        // Stacks and equipment alternate to show that every record counts as one entry, whatever
        // its kind.
        for (int i = 0; i < c.entries; ++i) PlayerData.Inventory.push_back(item(i % 2 ? "Potion" : "Wood Sword"));
        PlayerData.Limit = 15;
        open();
        // Looked up by the object's name, because its text differs in each round.
        auto counter = findText(Menu().baseLayer(), "space");
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->text(), "Bag: " + std::to_string(c.entries) + " / 15");
        EXPECT_EQ(counter->color(), ColourOf(c.red ? PanelColour::Red : PanelColour::Green));
        // Closed before the next round so that the counter is built again from the new bag.
        Menu().MenuClose();
    }
}

TEST_F(PauseMenu, StatusShowsTheHeroAndTheWornPieces) {
    PlayerData.Condition = "Poisoned";
    PlayerData.Hp = 7;
    PlayerData.Gold = 1250;
    PlayerData.Shield = item("Buckler");
    open();
    for (const char* line : {"Health:  Poisoned", "Gold:  1250", "Gems:  0", "Hp:  7 / 10", "Str:  1", "Luk:  1"})
        EXPECT_TRUE(shows(Menu().listLayer(), line)) << line;
    // A shield without a weapon keeps the bottom row; the middle one is blank.
    auto shield = findText(Menu().infoLayer(), PlayerData.Shield->display(1));
    auto suit = findText(Menu().infoLayer(), "Birthday Suit");
    ASSERT_TRUE(shield && suit);
    // Two rows of 70 put the shield about 140 below the armor. The bound of 120 leaves room for
    // different text heights, yet a shield moved up to the middle row, about 70 below, would fail.
    EXPECT_GT(centreOf(shield).y - centreOf(suit).y, 120) << "two rows of 70 below the armor";
    EXPECT_EQ(textsOf(Menu().infoLayer()).size(), 4u) << "title, armor line, shield's two lines";
}

// The lock is stored at each press, the volume only when the finger lifts, though the sound
// follows the drag at once.
TEST_F(PauseMenu, OptionsFlipTheDpadLockAndSetTheVolumeOnRelease) {
    propertyBag.setProperty("Dpad Locked", "true");
    propertyBag.setProperty("Game Volume", "50");
    open();
    pressText("Options");
    auto box = findText(Menu().listLayer(), "Dpad Locked");
    ASSERT_TRUE(box);
    // Cleared so that the count of two further down covers just the two flips.
    engine::Log::clear();
    pressNamed("Dpad Locked box");
    EXPECT_EQ(propertyBag.getProperty("Dpad Locked"), "false");
    EXPECT_NE(readDoc("defaults").value_or("").find("Dpad Locked=false"), std::string::npos);
    pressNamed("Dpad Locked box");
    EXPECT_EQ(propertyBag.getProperty("Dpad Locked"), "true");
    EXPECT_EQ(logCount("saving to file..."), 2);

    // Only "true" and "false" flip into each other; anything else is left as it was found.
    propertyBag.setProperty("Dpad Locked", "maybe");
    pressNamed("Dpad Locked box");
    EXPECT_EQ(propertyBag.getProperty("Dpad Locked"), "maybe") << "an unknown value stays";

    // Dragging to the left end silences at once and stores nothing until release.
    std::shared_ptr<engine::Slider> slider;
    // The slider is found by type, walking the layer's tree; the last one met would win.
    std::function<void(const engine::DisplayObjectPtr&)> find = [&](const engine::DisplayObjectPtr& o) {
        if (auto s = std::dynamic_pointer_cast<engine::Slider>(o)) slider = s;
        if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
            for (const auto& c : g->children()) find(c);
    };
    find(Menu().listLayer());
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 50);
    // The drag starts at the middle, where the value is 50, and ends 20 past the left edge, so the
    // value also has to stop at 0.
    const engine::Bounds b = slider->contentBounds();
    const float y = (b.yMin + b.yMax) / 2;
    touch(engine::TouchPhase::Began, (b.xMin + b.xMax) / 2, y);
    touch(engine::TouchPhase::Moved, b.xMin - 20, y);
    stepFrames(1);
    EXPECT_FLOAT_EQ(engine::Audio::get().masterVolume(), 0.f);
    // The stored value is still the old one while the finger is down, although the master volume
    // is already 0.
    EXPECT_EQ(propertyBag.getProperty("Game Volume"), "50");
    touch(engine::TouchPhase::Ended, b.xMin - 20, y);
    stepFrames(1);
    EXPECT_EQ(propertyBag.getProperty("Game Volume"), "0");
    EXPECT_NE(readDoc("defaults").value_or("").find("Game Volume=0"), std::string::npos);
}

}  // namespace
