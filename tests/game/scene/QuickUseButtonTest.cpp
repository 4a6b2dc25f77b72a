// The HUD's quick-use button: a touch uses one unit of its consumable, the count
// follows, and the button goes with the last unit.
#include "engine/display/Text.h"
#include "game/combat/RunBag.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Plays the button through real touches on the HUD, with a stack of two so that both an ordinary
// use and the last one are seen.
class QuickUseButton : public SceneEntryFixture {};

TEST_F(QuickUseButton, ATouchUsesOneUnitAndTheLastUnitTakesTheButtonAway) {
    writeMap(room("map_a1_1", 6, 6));
    // Works on a copy, so setting its amount leaves the compendium's potion alone.
    ItemPtr potions = Copy(*Compendium.findItem("Potion"));
    potions->setAmount(2);
    PlayerData.Inventory = {potions};
    PlayerData.ActionButton.Name = "Potion";
    PlaceInBag(PlayerData, "Potion");
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    ASSERT_TRUE(s.hud().ActionButton);
    // Kept for both touches, since the button may be gone after the second.
    const float x = s.hud().ActionButton->x(), y = s.hud().ActionButton->y();

    // Leaves room to heal, so a rise in Hp shows that the potion worked.
    PlayerData.Hp = 1;
    touch(engine::TouchPhase::Began, x, y);
    stepFrames(1);
    touch(engine::TouchPhase::Ended, x, y);
    stepFrames(1);
    EXPECT_GT(PlayerData.Hp, 1);
    EXPECT_DOUBLE_EQ(potions->amount(), 1);
    EXPECT_DOUBLE_EQ(bagAmount(PlayerData, "Potion"), 0) << "a used unit is not lost again at death";
    auto label = std::dynamic_pointer_cast<engine::Text>(s.hud().ActionAmount);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "x 1");

    PlayerData.Hp = 1;
    touch(engine::TouchPhase::Began, x, y);
    // The unit is spent when the touch begins. No Ended touch is needed for the button to go.
    stepFrames(1);
    EXPECT_TRUE(PlayerData.Inventory.empty());
    EXPECT_FALSE(s.hud().ActionButton);
    EXPECT_FALSE(s.hud().ActionAmount);
    EXPECT_EQ(docJson("PlayerData.json")["Inventory"].size(), 0u) << "every use saves";
}

}  // namespace
