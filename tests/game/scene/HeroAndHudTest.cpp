// The hero in his worn look, the camera on him and the HUD built at every entry.
#include "engine/display/Text.h"
#include "game/core/dpad/Dpad.h"
#include "game/scene/SceneSnapshot.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

using dctest::textOf;

class HeroAndHud : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        for (const char* name : {"map_camp", "map_a1_1", "map_itemhub"}) writeMap(room(name, 6, 6));
    }
    // The sprite's place is relative to the World group, so adding the group's offset gives its
    // place on the screen. The camera works by moving World, which is why the sum stays put while
    // the hero's own x changes.
    static float screenX(const GameScene& s) { return s.layers().World->x() + s.hero().Object->sprite->x(); }
    static float screenY(const GameScene& s) { return s.layers().World->y() + s.hero().Object->sprite->y(); }
};

// The hero's sprite sits 17 above the centre of his start tile, and World is shifted so that he
// appears at 240, 160. The five frames afterwards show that the running loop does not move the
// camera off the spot chosen at entry.
TEST_F(HeroAndHud, TheHeroStandsAboveHisStartTileInTheMiddleOfTheScreenWithABody) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    ASSERT_TRUE(s.hero().Object && s.hero().Object->sprite);
    const auto& hero = *s.hero().Object->sprite;
    EXPECT_FLOAT_EQ(hero.x(), *s.state().PstartX);
    EXPECT_FLOAT_EQ(hero.y(), *s.state().PstartY - 17);
    EXPECT_EQ(hero.sequence(), "WalkDown");
    EXPECT_TRUE(s.hero().Object->body());
    EXPECT_FLOAT_EQ(screenX(s), 240);
    EXPECT_FLOAT_EQ(screenY(s), 160);
    EXPECT_EQ(Dpad().focus(), s.hero().Object);
    stepFrames(5);
    EXPECT_FLOAT_EQ(screenX(s), 240);
    EXPECT_FLOAT_EQ(screenY(s), 160);
}

TEST_F(HeroAndHud, TheCameraKeepsAWalkingHeroWhereItPutHim) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    // The velocity is set on the body, so the physics step moves the sprite and the camera must
    // follow within the same frame. A camera one frame late would be off by up to a pixel, far
    // more than the 0.01 allowed for rounding.
    s.hero().Object->body()->setLinearVelocity(60, 30);
    stepFrames(10);
    EXPECT_GT(s.hero().Object->sprite->x(), 100);
    EXPECT_NEAR(screenX(s), 240, 0.01);
    EXPECT_NEAR(screenY(s), 160, 0.01);
    // uiGroup carries its own copy of World's x, which has to be renewed as the camera moves.
    EXPECT_FLOAT_EQ(s.layers().uiGroup->WorldX, s.layers().World->x());
}

TEST_F(HeroAndHud, TheLabelsShowTheFloorAndTheHitPoints) {
    PlayerData.Hp = 7;
    // The floor passed in counts from 0 while the label counts from 1, so 1 shows as Floor 2.
    GameScene& s = enterTower(TowerId::Genesis, 1, "map_a1_1");
    EXPECT_EQ(textOf(s.hud().Floor), "Floor 2 / 5");
    EXPECT_EQ(textOf(s.hud().Status), "Hp: 7 / 10");
    for (const auto& w : {s.hud().DashButton, s.hud().AttackButton, s.hud().BlockButton, s.hud().PauseButton})
        EXPECT_TRUE(w);
    EXPECT_EQ(textOf(s.hud().PauseIcon), "Menu");
    GameScene& camp = enterCamp();
    // The camp is no tower floor: the label must come out empty, not keep the text of the floor
    // before.
    EXPECT_EQ(textOf(camp.hud().Floor), "");
}

TEST_F(HeroAndHud, AWornPieceWithAKnownSkillGetsItsButton) {
    PlayerData.Weapon = Compendium.copyItem("Long Sword");
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    // The weapon's skill takes slot 0. With no other piece that brings a skill, slot 1 stays
    // empty, and slot 3 is kept for the full set.
    ASSERT_TRUE(s.hud().Skill[0]);
    ASSERT_TRUE(s.skillButtons()[0]);
    EXPECT_EQ(s.skillButtons()[0]->Skill, "Thrust");
    EXPECT_FALSE(s.hud().Skill[1]);
    EXPECT_FALSE(s.hud().Skill[3]);
    // Buttons lie under every other HUD widget.
    EXPECT_LT(s.layers().uiGroup->indexOf(s.hud().Skill[0].get()),
              s.layers().uiGroup->indexOf(s.hud().AttackButton.get()));

    // Buttons are made only while the scene is being entered, so the changed skill shows after a
    // new entry. A skill name the game does not know gives no button rather than a dead one.
    PlayerData.Weapon->Skill = "No Such Skill";
    GameScene& again = enterTower(TowerId::Genesis, 0, "map_a1_1");
    EXPECT_FALSE(again.hud().Skill[0]);
}

// Slot 3 opens only with all three pieces worn. Taking off the shield alone, with sword and armor
// still on, is enough to close it at the next entry.
TEST_F(HeroAndHud, TheFourthButtonNeedsDovuzsWholeSet) {
    PlayerData.Weapon = Compendium.copyItem("Poison Sword");
    PlayerData.Shield = Compendium.copyItem("Slime Shield");
    PlayerData.Armor = Compendium.copyItem("Dovuz's Defense");
    ASSERT_TRUE(PlayerData.Weapon && PlayerData.Shield && PlayerData.Armor);
    EXPECT_TRUE(enterTower(TowerId::Genesis, 0, "map_a1_1").hud().Skill[3]);
    PlayerData.Shield = PlayerDataRecord::emptyShield();
    EXPECT_FALSE(enterTower(TowerId::Genesis, 0, "map_a1_1").hud().Skill[3]);
}

// The compass flag is read at entry, so the floor is entered once without it and once with it.
TEST_F(HeroAndHud, TheCompassSlotNeedsTheCompass) {
    EXPECT_FALSE(enterTower(TowerId::Genesis, 0, "map_a1_1").hud().ActivateCompass);
    PlayerData.CompassUnlocked = true;
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    EXPECT_TRUE(s.hud().ActivateCompass);
    EXPECT_TRUE(s.hud().Violet);
}

TEST_F(HeroAndHud, TheItemWorldExitFloorShowsNoWornPieces) {
    PlayerData.Weapon = Compendium.copyItem("Long Sword");
    PlayerData.Shield = Compendium.copyItem("Slime Shield");
    // The tower floor comes first to prove that these pieces are drawn elsewhere. Otherwise the
    // empty slots at the hub could simply mean that nothing was worn.
    GameScene& tower = enterTower(TowerId::Genesis, 0, "map_a1_1");
    EXPECT_TRUE(tower.hero().ObjectWeapon);
    EXPECT_TRUE(tower.hero().ObjectShield);
    WorldState.setCampKinds();
    WorldState.WorldisItem = true;
    WorldState.WorldItem = PlayerData.Weapon;
    setMap("map_itemhub");
    GameScene& hub = enter();
    // Only the pictures and WepEquip are missing here; the test never takes the pieces off in
    // PlayerData.
    EXPECT_FALSE(hub.hero().ObjectWeapon);
    EXPECT_FALSE(hub.hero().ObjectShield);
    EXPECT_FALSE(hub.hero().state.WepEquip);
}

TEST_F(HeroAndHud, DressingAtTheCampHeals) {
    GameScene& s = enterCamp();
    PlayerData.Hp = 3;
    // Stands in for a change of clothes: the flag asks the loop to handle it. The next frame fills
    // Hp from 3 to MaxHp and clears the flag, so the healing happens once per change.
    s.layers().uiGroup->checkequip = true;
    stepFrames(1);
    EXPECT_DOUBLE_EQ(PlayerData.Hp, PlayerData.MaxHp);
    EXPECT_FALSE(s.layers().uiGroup->checkequip);
}

// The dump gives the hero's place in the floor's own coordinates, so x equals the start tile's x
// and not the 240 seen on the screen.
TEST_F(HeroAndHud, TheDumpHoldsTheHero) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    const nlohmann::json j = SnapshotGame(eng());
    ASSERT_TRUE(j.contains("hero"));
    EXPECT_DOUBLE_EQ(j["hero"]["x"].get<double>(), *s.state().PstartX);
    EXPECT_EQ(j["hero"]["sequence"], "WalkDown");
}

}  // namespace
