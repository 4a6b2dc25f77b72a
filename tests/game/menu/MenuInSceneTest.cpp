// The pause menu in the real game scene: the HUD's Menu button opens it on a
// dungeon floor and at the camp, play stands while it is open, and the HUD's
// buttons rebuilt behind it stay under it.
#include "game/menu/MenuModule.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;

class MenuInScene : public dctest::SceneEntryFixture {
protected:
    // The HUD's Menu button, as the finger finds it.
    void pressMenu(GameScene& s) {
        const engine::Bounds b = s.hud().PauseButton->contentBounds();
        tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
};

TEST_F(MenuInScene, TheMenuButtonOpensItOnAFloorAndXGivesPlayBack) {
    writeMap(room("map_a1_1", 6, 5));
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    ItemPtr sword = Compendium.copyItem("Gladius");
    PlayerData.Inventory = {sword};
    pressMenu(s);
    EXPECT_EQ(Menu().screen(), MenuScreen::Pause);
    EXPECT_EQ(s.layers().uiGroup->mode, "Pause");
    EXPECT_EQ(Menu().group(), s.layers().uiGroup);
    ASSERT_EQ(PlayerData.WeaponSkins.size(), 1u) << "the carried looks join the wardrobe first";
    EXPECT_EQ(PlayerData.WeaponSkins[0].Skin, "Gladius");

    Menu().MenuClose();
    stepFrames(1);
    EXPECT_EQ(s.layers().uiGroup->mode, "Action");
    EXPECT_FALSE(s.layers().uiGroup->reset) << "the scene has rebuilt the HUD's buttons";
}

TEST_F(MenuInScene, PlayStandsBehindTheMenuAndANewSkillComesWithItsClose) {
    writeMap(room("map_a1_1", 6, 5));
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    ItemPtr saber = Compendium.copyItem("Saber");  // "Cross Slash"
    PlayerData.Inventory = {saber};
    PlayerData.Buffs = {{"MoveSpeed", 100}};
    pressMenu(s);
    stepFrames(30);
    EXPECT_EQ(PlayerData.Buffs.at(0).Duration, 100) << "nothing ticks while the menu is open";

    Menu().OpenList(MenuList::Weapons);
    Menu().ItemInfo(saber);
    // The panel's Equip, as the finger presses it.
    std::shared_ptr<engine::DisplayObject> button;
    std::function<void(const engine::DisplayObjectPtr&)> find = [&](const engine::DisplayObjectPtr& o) {
        if (o->name() == "Equip") button = o;
        if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
            for (const auto& c : g->children()) find(c);
    };
    find(Menu().infoLayer());
    ASSERT_TRUE(button);
    const engine::Bounds b = button->contentBounds();
    tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    stepFrames(1);
    EXPECT_EQ(PlayerData.Weapon, saber);
    EXPECT_TRUE(s.hero().ObjectWeapon) << "checkequip redrew the hero behind the menu";
    EXPECT_FALSE(s.skillButtons()[0]) << "the skill button waits for the menu to close";

    Menu().MenuClose();
    stepFrames(1);
    EXPECT_TRUE(s.skillButtons()[0]);
    stepFrames(2);
    EXPECT_LT(PlayerData.Buffs.empty() ? 0 : PlayerData.Buffs[0].Duration, 100) << "and play runs again";
}

TEST_F(MenuInScene, TheMenuButtonOpensItAtTheCamp) {
    writeMap(room("map_camp", 8, 6));
    GameScene& s = enterCamp();
    stepFrames(2);
    pressMenu(s);
    EXPECT_EQ(Menu().screen(), MenuScreen::Pause);
    EXPECT_EQ(s.layers().uiGroup->mode, "Pause");
}

TEST_F(MenuInScene, ButtonsRebuiltBehindTheOpenMenuStayUnderIt) {
    writeMap(room("map_a1_1", 6, 5));
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    ItemPtr potions = Compendium.copyItem("Potion");
    ItemPtr saber = Compendium.copyItem("Saber");  // its skill makes a skill button
    PlayerData.Inventory = {potions};
    PlayerData.Weapon = saber;
    pressMenu(s);
    ASSERT_EQ(Menu().screen(), MenuScreen::Pause);
    // The quick-use "Equip" of the potion's panel raises reset behind the menu.
    Menu().OpenItems();
    Menu().ItemInfo(potions);
    PlayerData.ActionButton.Name = "Potion";
    s.layers().uiGroup->reset = true;
    stepFrames(1);
    ASSERT_TRUE(s.hud().ActionButton) << "rebuilt on reset";
    const auto& ui = *s.layers().uiGroup;
    const int base = ui.indexOf(Menu().baseLayer().get());
    for (const auto& w : {s.hud().ActionButton, s.hud().ActionAmount, s.hud().ActionPic, s.hud().Skill[0],
                          s.hud().SkillTimer[0]}) {
        ASSERT_TRUE(w);
        EXPECT_LT(ui.indexOf(w.get()), base) << w->name();
    }
}

}  // namespace
