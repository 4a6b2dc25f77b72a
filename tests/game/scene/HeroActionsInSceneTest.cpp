// The hero's actions in the real game scene: the HUD's buttons, the board's
// scripted swing, the loop's reload and cooldowns and its cast bar.
#include "engine/display/Text.h"
#include "game/combat/HeroActions.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/SupportSkills.h"
#include "game/core/Constants.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// The touch points are offsets from W and H and must match where the HUD puts its buttons. If a
// button moves and its point does not, the taps here miss it.
constexpr float kW = static_cast<float>(W), kH = static_cast<float>(H);
constexpr engine::Point kAttack{kW + 147, kH + 102}, kBlock{kW + 220, kH + 100}, kDash{kW + 75, kH + 125};

using dctest::textOf;

class HeroActionsInScene : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        writeMap(room("map_a1_1", 6, 6));
    }
    GameScene& floor() { return enterTower(TowerId::Genesis, 0, "map_a1_1"); }
    // Press and release come with no frame between them, so both have happened before the next
    // stepFrames. A test that needs the button held sends Began and Ended itself, with frames
    // between.
    void tap(engine::Point p) {
        touch(engine::TouchPhase::Began, p.x, p.y, 4);
        touch(engine::TouchPhase::Ended, p.x, p.y, 4);
    }
    // Counts the boxes live at this moment. A box that has run out is no longer counted, so the
    // result depends on how many frames were stepped since the blow.
    static std::size_t boxesOf(const GameScene& s, HitObjectType type) {
        std::size_t n = 0;
        for (const auto& b : s.hitBoxes().live()) n += b->Type == type ? 1 : 0;
        return n;
    }
};

// The dash cooldown is 180 frames: one frame after the tap the label reads 179, and 179 frames
// later it is empty and the button opaque again. DashActive holds for that whole time. The block,
// by contrast, lasts only as long as its touch is down.
TEST_F(HeroActionsInScene, TheHudButtonsSwingBlockAndDash) {
    GameScene& s = floor();
    tap(kAttack);
    stepFrames(2);
    EXPECT_EQ(boxesOf(s, HitObjectType::Melee), 1u);
    stepFrames(12);  // the punch is over
    touch(engine::TouchPhase::Began, kBlock.x, kBlock.y, 5);
    stepFrames(1);
    ASSERT_TRUE(s.heroActions().BlockPhysics());
    touch(engine::TouchPhase::Ended, kBlock.x, kBlock.y, 5);
    stepFrames(1);
    EXPECT_FALSE(s.heroActions().BlockPhysics());
    tap(kDash);
    stepFrames(1);
    EXPECT_TRUE(s.hero().state.DashActive);
    EXPECT_EQ(textOf(s.hud().DashTimer), "179");
    EXPECT_FLOAT_EQ(s.hud().DashButton->alpha(), 0.25f);
    stepFrames(179);
    EXPECT_FALSE(s.hero().state.DashActive);
    EXPECT_EQ(textOf(s.hud().DashTimer), "");
    EXPECT_FLOAT_EQ(s.hud().DashButton->alpha(), 1);
}

// A second tap on the block button five frames after the first makes the slam. Its cooldown is 300
// frames: 299 shown after the first, gone after 299 more. The last press is left without an end
// because the block body exists only while the button is held.
TEST_F(HeroActionsInScene, AfterASlamTheBlockButtonCountsItsCooldownDown) {
    GameScene& s = floor();
    tap(kBlock);
    stepFrames(5);
    tap(kBlock);
    stepFrames(1);
    ASSERT_TRUE(s.hero().state.SlamActive);
    EXPECT_EQ(textOf(s.hud().BlockTimer), "299");
    stepFrames(299);
    EXPECT_FALSE(s.hero().state.SlamActive);
    EXPECT_EQ(textOf(s.hud().BlockTimer), "");
    touch(engine::TouchPhase::Began, kBlock.x, kBlock.y, 4);
    stepFrames(1);
    EXPECT_TRUE(s.heroActions().BlockPhysics());
}

TEST_F(HeroActionsInScene, TheLoopCountsTheWeaponsReloadOffAndTheWeaponStaysInFrontOfTheSwing) {
    PlayerData.Weapon = Compendium.copyItem("Long Sword");  // Speed 10
    GameScene& s = floor();
    s.hero().Object->sprite->setSequence("WalkRight");
    tap(kAttack);
    // Reload is checked at 2, 7 and 11 frames after the tap: running at the first, over by the
    // last. The middle stop falls within the swing, where a higher index in the group means drawn
    // further in front.
    stepFrames(2);
    ASSERT_TRUE(s.hero().state.reload);
    const auto& front = *s.layers().WorldFront;
    stepFrames(5);  // the melee box is gone, the swing goes on
    EXPECT_GT(front.indexOf(s.hero().ObjectWeapon.get()), front.indexOf(s.hero().Object->sprite.get()));
    stepFrames(4);
    EXPECT_FALSE(s.hero().state.reload);
}

TEST_F(HeroActionsInScene, TheBoardsScriptedSwingIsAnsweredOnce) {
    GameScene& s = floor();
    // The request is written straight to uiGroup, with no touch. The loop must set it back to None
    // in the frame that answers it, or the next frame would swing again.
    s.layers().uiGroup->Atk = BoardAttack::Up;
    stepFrames(1);
    EXPECT_EQ(s.layers().uiGroup->Atk, BoardAttack::None);
    EXPECT_TRUE(s.hero().Object->Attacking);
    EXPECT_EQ(boxesOf(s, HitObjectType::Melee), 1u);
}

TEST_F(HeroActionsInScene, AFullCastBarLaunchesTheFireballAndAPauseHoldsIt) {
    GameScene& s = floor();
    SkillRecord fireball;
    fireball.Name = "Fireball";
    fireball.Dmg = 2;
    // The cast counts one per frame up to 100: 50 before the pause, none during its 100 frames,
    // then 49 more without a box, and the hundredth launches it and removes the bar.
    ASSERT_TRUE(startFireball(s.hero().state.combat).started);
    s.heroActions().StartCast(SkillButtonState::of(fireball));
    stepFrames(50);
    s.layers().uiGroup->mode = "Pause";
    stepFrames(100);
    EXPECT_EQ(s.hero().state.combat.CT, 50);
    s.layers().uiGroup->mode = "Action";
    stepFrames(49);
    EXPECT_EQ(boxesOf(s, HitObjectType::Skill), 0u);
    stepFrames(1);
    EXPECT_EQ(boxesOf(s, HitObjectType::Skill), 1u);
    EXPECT_FALSE(s.heroActions().CastBar());
}

}  // namespace
