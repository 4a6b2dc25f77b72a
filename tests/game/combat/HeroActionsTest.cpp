// The HUD's Attack, Block and Dash buttons on the hero: the scanner that talks to
// the camp, the swing with its box or shot, the block and the slam, the dash.
#include "engine/display/Image.h"
#include "game/combat/Swing.h"
#include "game/core/GameState.h"
#include "tests/game/combat/HeroActionsFixture.h"
#include "tests/support/game/Walkers.h"

namespace {

using namespace game;
using dctest::HeroActionsFixture;

// Measured from the bounds on screen, so a box turned to the hero's facing shows its width and
// height as swapped.
float widthOf(const HitBoxPtr& b) {
    const auto r = b->object->contentBounds();
    return r.xMax - r.xMin;
}
float heightOf(const HitBoxPtr& b) {
    const auto r = b->object->contentBounds();
    return r.yMax - r.yMin;
}

// ---- Attack: the swing ---------------------------------------------------------

struct MeleeCase {
    // The offsets run from the hero's position to the box's, with y growing downward; the size is
    // as seen on screen.
    const char* walk;
    bool armed;
    float dx, dy, w, h;
};

class MeleeBoxes : public HeroActionsFixture, public ::testing::WithParamInterface<MeleeCase> {};

// Bare hands reach 30 with a box of 15 by 10, the test weapon 20 with one of 40 by 30. Facing left
// or right swaps width and height.
TEST_P(MeleeBoxes, TheBoxStandsInFrontBySizeAndReachOfTheHand) {
    const MeleeCase& c = GetParam();
    if (c.armed) wearWeapon();
    face(c.walk);
    tap(attackAt);
    stepFrames(2);  // the press, then the scanner's decision 3 ms later
    const auto melee = liveBoxes(HitObjectType::Melee);
    ASSERT_EQ(melee.size(), 1u);
    EXPECT_NEAR(melee[0]->object->x(), heroX() + c.dx, 0.01);
    EXPECT_NEAR(melee[0]->object->y(), heroY() + c.dy, 0.01);
    EXPECT_NEAR(widthOf(melee[0]), c.w, 0.01);
    EXPECT_NEAR(heightOf(melee[0]), c.h, 0.01);
    auto body = engine::Body::of(*melee[0]->object);
    ASSERT_TRUE(body);
    // A sensor reports contacts without pushing what it meets, and a dynamic body also makes
    // contact with static and kinematic ones, which do not collide among themselves.
    EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
    EXPECT_TRUE(body->isSensor());
    // Gone 50 ms after it was made.
    stepFrames(2);
    // Two frames are about 33 ms, so the box still stands; two more make 67 ms, past its 50.
    EXPECT_EQ(liveBoxes(HitObjectType::Melee).size(), 1u);
    stepFrames(2);
    EXPECT_TRUE(liveBoxes(HitObjectType::Melee).empty());
}

INSTANTIATE_TEST_SUITE_P(ByFacing, MeleeBoxes,
                         ::testing::Values(MeleeCase{"WalkDown", false, 0, 30, 15, 10},
                                           MeleeCase{"WalkUp", false, 0, -30, 15, 10},
                                           MeleeCase{"WalkLeft", false, -30, 0, 10, 15},
                                           MeleeCase{"WalkRight", false, 30, 0, 10, 15},
                                           MeleeCase{"WalkDown", true, 0, 20, 40, 30},
                                           MeleeCase{"WalkUp", true, 0, -20, 40, 30},
                                           MeleeCase{"WalkLeft", true, -20, 0, 30, 40},
                                           MeleeCase{"WalkRight", true, 20, 0, 30, 40}));

class Attack : public HeroActionsFixture {};

TEST_F(Attack, APunchIsOverIn100msAndLeavesNoReload) {
    face("WalkRight");
    tap(attackAt);
    stepFrames(2);
    EXPECT_TRUE(hero->Attacking);
    EXPECT_FALSE(rig.state.reload);
    // Facing right, the hero strikes on frame 4 and returns to frame 1 once the swing ends.
    EXPECT_EQ(hero->sprite->frame(), 4);
    EXPECT_EQ(plays(systemSound.Punch), 1);
    stepFrames(6);  // 100 ms after the swing began
    EXPECT_FALSE(hero->Attacking);
    EXPECT_EQ(hero->sprite->frame(), 1);
    // A punch sets no reload, so the next press swings at once.
    tap(attackAt);
    stepFrames(2);
    EXPECT_EQ(plays(systemSound.Punch), 2);
    // The first punch's box ran out after 50 ms, so the one found here belongs to the second.
    EXPECT_EQ(liveBoxes(HitObjectType::Melee).size(), 1u);
}

TEST_F(Attack, AWeaponSwingWaitsForItsReloadAndAPressMeanwhileDoesNothingAtAll) {
    wearWeapon();
    face("WalkDown");
    tap(attackAt);
    stepFrames(2);
    EXPECT_TRUE(hero->Attacking);
    EXPECT_TRUE(rig.state.reload);
    EXPECT_EQ(plays(SystemLoad.SFX("Sharp")), 1);
    EXPECT_EQ(plays(systemSound.Punch), 0);
    // Twelve frames are 200 ms, enough for both the tween and the 10 ms after it. Attacking has
    // ended by then while the reload still holds, so the two flags have to be checked separately.
    stepFrames(12);  // the 150 ms tween and 10 ms more
    EXPECT_FALSE(hero->Attacking);
    EXPECT_TRUE(rig.state.reload);  // the per-frame loop counts it off
    // The refused press must leave no trace: no swing, no box and no second sound.
    tap(attackAt);
    stepFrames(6);
    EXPECT_FALSE(hero->Attacking);
    EXPECT_TRUE(liveBoxes(HitObjectType::Melee).empty());
    EXPECT_EQ(plays(SystemLoad.SFX("Sharp")), 1);
    // Nothing in this test runs the loop that counts the reload off, so the flag is cleared by
    // hand to let the next press through.
    rig.state.reload = false;
    tap(attackAt);
    stepFrames(2);
    EXPECT_TRUE(hero->Attacking);
    EXPECT_EQ(liveBoxes(HitObjectType::Melee).size(), 1u);
}

TEST_F(Attack, AHeroFacingNowhereMakesNothing) {
    // The sequence names none of the four walks, so there is no direction in which to place a
    // scanner or a box.
    hero->sprite->setSequence("GetUp");
    tap(attackAt);
    stepFrames(3);
    EXPECT_EQ(boxes->liveCount(), 0u);
    EXPECT_FALSE(hero->Attacking);
    // The one child left in the group is the hero's sprite.
    EXPECT_EQ(front->numChildren(), 1);  // no scanner either
}

TEST_F(Attack, TheButtonKeepsItsTouchSoASlideOntoOtherButtonsIsNotAPress) {
    face("WalkRight");
    press(attackAt, 3);
    // The same touch id moves onto Dash and ends there. Because Attack took the focus when the
    // touch began, Dash hears nothing of it and the press still counts as one attack.
    touch(engine::TouchPhase::Moved, dashAt.x, dashAt.y, 3);
    touch(engine::TouchPhase::Ended, dashAt.x, dashAt.y, 3);
    stepFrames(2);
    EXPECT_FALSE(rig.state.DashActive);
    EXPECT_EQ(liveBoxes(HitObjectType::Melee).size(), 1u);
}

// The rest offsets are measured from the hero after the swing is over, and a negative scale means
// the weapon is mirrored on that axis.
struct PoseCase {
    const char* walk;
    int heroFrame;
    bool inFront;
    float restDx, restDy, restXScale, restYScale;
};

class SwingPosesTest : public HeroActionsFixture, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SwingPosesTest, TheWeaponSwingsFromItsSideAndRestsWhereTheFacingPutsIt) {
    const PoseCase& c = GetParam();
    auto weapon = wearWeapon();
    face(c.walk);
    tap(attackAt);
    stepFrames(2);
    EXPECT_EQ(hero->sprite->frame(), c.heroFrame);
    EXPECT_EQ(weapon->sequence(), "Attack");
    // A later child of the group is drawn over an earlier one, so a higher index than the hero's
    // puts the weapon in front of him. Facing left or up it has to be behind.
    const int w = front->indexOf(weapon.get()), h = front->indexOf(hero->sprite.get());
    EXPECT_EQ(w > h, c.inFront) << "weapon at " << w << ", hero at " << h;
    // Ten frames are 167 ms, past the 150 ms tween. What follows checks the clean-up at its end:
    // pose, rotation, place, scale and the return to Ready.
    stepFrames(10);  // the tween is over
    EXPECT_EQ(hero->sprite->frame(), 1);
    EXPECT_FLOAT_EQ(weapon->rotation(), 0);
    EXPECT_NEAR(weapon->x(), heroX() + c.restDx, 0.01);
    EXPECT_NEAR(weapon->y(), heroY() + c.restDy, 0.01);
    EXPECT_FLOAT_EQ(weapon->xScale(), c.restXScale);
    EXPECT_FLOAT_EQ(weapon->yScale(), c.restYScale);
    EXPECT_EQ(weapon->sequence(), "Ready");
    EXPECT_TRUE(weapon->isPlaying());
}

// Facing down the weapon rests where the tween left it.
INSTANTIATE_TEST_SUITE_P(ByFacing, SwingPosesTest,
                         ::testing::Values(PoseCase{"WalkDown", 2, true, -5, 15, 1, -1},
                                           PoseCase{"WalkRight", 4, true, -14, 14, 1, -1},
                                           PoseCase{"WalkLeft", 2, false, 12, 8, 1, 1},
                                           PoseCase{"WalkUp", 2, false, 0, 10, -1, -1}));

TEST_F(Attack, AHeroWhoFellDuringTheSwingKeepsTheWeaponWhereItWentAndStaysAttacking) {
    auto weapon = wearWeapon();
    face("WalkRight");
    tap(attackAt);
    stepFrames(2);
    // Health drops to zero with the tween still running. The tween plays out, but its ending then
    // skips the usual clean-up.
    PlayerData.Hp = 0;
    stepFrames(15);
    // 120 degrees and 10 to the right are where the tween itself leaves the weapon; the rest
    // position would be rotation 0 and 14 to the left.
    EXPECT_FLOAT_EQ(weapon->rotation(), 120);
    EXPECT_NEAR(weapon->x(), heroX() + 10, 0.01);
    EXPECT_TRUE(hero->Attacking);
}

TEST_F(Attack, WeaponSkillsBorrowTheSwingWithoutItsSoundOrBox) {
    auto weapon = wearWeapon();
    face("WalkLeft");
    // Called directly, with no touch and no scanner, so the flags and the weapon's sequence change
    // before a frame has passed.
    actions->Swing();
    EXPECT_TRUE(hero->Attacking);
    EXPECT_TRUE(rig.state.reload);
    EXPECT_EQ(weapon->sequence(), "Attack");
    stepFrames(2);
    EXPECT_EQ(boxes->liveCount(), 0u);
    EXPECT_EQ(plays(SystemLoad.SFX("Sharp")), 0);
    // A swing under way, or the reload, refuses another.
    stepFrames(12);
    // The first swing is over after these frames, but its reload is still set, and that alone is
    // enough to refuse the second.
    actions->Swing();
    EXPECT_FALSE(hero->Attacking);
}

TEST_F(Attack, TheStorySwingSwingsEvenWhileReloadingAndLeavesTheReloadAsItIs) {
    auto weapon = wearWeapon();
    face("WalkUp");
    // Both flags that would refuse an ordinary swing are set, to show that the scripted one looks
    // at neither.
    rig.state.reload = true;
    hero->Attacking = true;
    actions->ScriptedSwingUp();
    // Index 0 puts the weapon behind the hero, as facing up requires. No frame has been stepped
    // yet, so pose, box and sound all come from the call itself.
    EXPECT_EQ(front->indexOf(weapon.get()), 0);
    EXPECT_FLOAT_EQ(weapon->rotation(), 60);
    EXPECT_NEAR(weapon->x(), heroX() - 12, 0.01);
    EXPECT_EQ(liveBoxes(HitObjectType::Melee).size(), 1u);
    EXPECT_EQ(plays(SystemLoad.SFX("Sharp")), 1);
    stepFrames(12);
    EXPECT_FALSE(hero->Attacking);
    // The swing ended and cleared Attacking, yet the reload it found set is still set.
    EXPECT_TRUE(rig.state.reload);
    EXPECT_NEAR(weapon->y(), heroY() + 10, 0.01);

    // With the weapon taken away the same call becomes a punch. Unlike the weapon swing before it,
    // it turns the reload off.
    PlayerData.Weapon = PlayerDataRecord::emptyWeapon();
    actions->ScriptedSwingUp();
    EXPECT_EQ(plays(systemSound.Punch), 1);
    EXPECT_FALSE(rig.state.reload);
    // The earlier box ended during the twelve frames, so this one is the punch's.
    EXPECT_EQ(liveBoxes(HitObjectType::Melee).size(), 1u);
}

// ---- Attack: ranged ----------------------------------------------------------

class Ranged : public HeroActionsFixture {
protected:
    // The base SetUp has to come first, since wearing a weapon needs its display group and scope.
    // A shot then moves 6 per frame and loses 0.1 of its alpha per frame, so it fades out in ten.
    void SetUp() override {
        HeroActionsFixture::SetUp();
        wearWeapon("Ranged");
        PlayerData.Weapon->Projectile = "GFX/Fx/energy.png";
        PlayerData.Weapon->pSpeed = 6;
        PlayerData.Weapon->Decay = 0.1;
    }
};

TEST_F(Ranged, AShotFliesThroughWallsFadingAndIsGoneOnItsTenthFrameOfPlay) {
    // A wall right in its way.
    wall(heroX() + 40, heroY());
    // The wall stands 40 ahead, well inside the 74 the shot covers by its ninth frame, so a shot
    // that stopped at walls would fail the later position check.
    face("WalkRight");
    tap(attackAt);
    stepFrames(2);  // made, and moved once in that frame
    auto shots = liveBoxes(HitObjectType::Ranged);
    ASSERT_EQ(shots.size(), 1u);
    auto shot = shots[0]->object;
    EXPECT_TRUE(shot->isVisible());
    EXPECT_FLOAT_EQ(shot->rotation(), -90);
    // The shot starts 20 ahead of the hero and has moved once by 6, and one step of decay leaves
    // its alpha at 0.9.
    EXPECT_NEAR(shot->x(), heroX() + 20 + 6, 0.01);
    EXPECT_NEAR(shot->alpha(), 0.9, 1e-4);
    // Paused play holds it as it is.
    board->mode = "Pause";
    // Neither movement nor fading may advance while the board is paused, so five frames change
    // nothing.
    stepFrames(5);
    EXPECT_NEAR(shot->x(), heroX() + 26, 0.01);
    EXPECT_NEAR(shot->alpha(), 0.9, 1e-4);
    board->mode = "Action";
    // Eight more steps make nine: the shot is 20 + 54 = 74 ahead with about 0.1 of alpha left. The
    // tenth uses that up and removes it.
    stepFrames(8);  // its ninth frame of play
    EXPECT_FALSE(shot->removed());
    EXPECT_NEAR(shot->x(), heroX() + 20 + 9 * 6, 0.01);
    stepFrames(1);
    EXPECT_TRUE(shot->removed());
}

TEST_F(Ranged, TheBolasSpinsAndAShotSpentOnAMonsterGoes) {
    PlayerData.Weapon->Name = "Bolas";
    // A slower decay keeps the shot from fading out while the test looks at it.
    PlayerData.Weapon->Decay = 0.01;
    face("WalkDown");
    tap(attackAt);
    stepFrames(2);
    auto shot = liveBoxes(HitObjectType::Ranged).at(0);
    // One frame of play turns it by 20 degrees. Its body must not have a fixed rotation, unlike a
    // shot that keeps pointing along its flight.
    EXPECT_FLOAT_EQ(shot->object->rotation(), 20);
    EXPECT_FALSE(engine::Body::of(*shot->object)->isFixedRotation());
    // Setting this flag only marks the box as spent. The display object stays until the shot's
    // next frame sees the mark and removes it.
    shot->removed = true;  // the monster's contact rules spent it
    stepFrames(1);
    EXPECT_TRUE(shot->object->removed());
}

TEST_F(Ranged, AShotGoesWithAFallenHeroOrALeavingScene) {
    face("WalkUp");
    tap(attackAt);
    stepFrames(2);
    auto shot = liveBoxes(HitObjectType::Ranged).at(0);
    EXPECT_FLOAT_EQ(shot->object->rotation(), -180);
    // The shot looks at this flag on each frame, so it goes on the next one although its alpha has
    // not run out.
    leaving = true;
    stepFrames(1);
    EXPECT_TRUE(shot->object->removed());
}

// ---- Attack: the scanner -----------------------------------------------------

class Scanner : public HeroActionsFixture {
protected:
    // A camp object drawn as a sprite with the four walks, with a solid body.
    CampObjectPtr prop(CampObjectType type, float x, float y) {
        auto sprite = dctest::walkingSprite(tiles, "GFX/none.png", 30);
        sprite->setPosition(x, y);
        sprite->setSequence("WalkDown");
        sprite->play();
        auto o = std::make_shared<CampObject>(type, sprite);
        engine::BodyDef def;
        def.type = engine::BodyType::Static;
        def.fixtures = {engine::FixtureDef::box(30, 30)};
        // The body leads back to the camp object through its owner, which is how a contact can
        // tell whom the hero faces.
        def.owner = o;
        EXPECT_TRUE(physics->addBody(sprite, def));
        props.push_back(o);
        return o;
    }
    // Keeps the objects alive for the whole test, including those whose returned pointer a test
    // does not store.
    std::vector<CampObjectPtr> props;
};

TEST_F(Scanner, VeroInFrontHearsTheHeroAndTurnsToHimInsteadOfASwing) {
    face("WalkDown");
    // Y grows downward, so 40 below the hero is straight in front of one who faces down.
    auto vero = prop(CampObjectType::Vero, heroX(), heroY() + 40);
    tap(attackAt);
    stepFrames(1);
    EXPECT_TRUE(scanned.empty());  // decided 3 ms after the press, not before
    stepFrames(1);
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(scanned[0], vero);
    // The scanner tells the partner which group to open in before handing it on; for Vero that is
    // the board.
    EXPECT_EQ(vero->ObjectGroup, std::static_pointer_cast<engine::Group>(board));
    // The partner takes the walk opposite to the hero's and stands still: the hero looks down, so
    // Vero looks up. Talking also replaces the swing, hence no box, no punch and no Attacking.
    EXPECT_EQ(vero->sprite()->sequence(), "WalkUp");
    EXPECT_FALSE(vero->sprite()->isPlaying());
    EXPECT_FALSE(hero->Attacking);
    EXPECT_EQ(boxes->liveCount(), 0u);
    EXPECT_EQ(plays(systemSound.Punch), 0);
    EXPECT_EQ(front->numChildren(), 1);  // the scanner is gone
}

TEST_F(Scanner, TheMerchantRecordsAMillisecondLateTurnsDownAPointAndStillOpens) {
    face("WalkRight");
    auto raredav = prop(CampObjectType::Shop, heroX() + 35, heroY());
    // The height is kept because the merchant is moved when he is addressed, ending one point
    // lower than he stood.
    const float y = raredav->view->y();
    tap(attackAt);
    stepFrames(2);
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(scanned[0], raredav);
    EXPECT_EQ(raredav->sprite()->sequence(), "WalkLeft");
    EXPECT_FLOAT_EQ(raredav->view->y(), y + 1);
    EXPECT_FALSE(hero->Attacking);
}

TEST_F(Scanner, TheStashOpensOnTheTilesWithTheBoardAsItsScreen) {
    face("WalkUp");
    auto stash = prop(CampObjectType::TheStash, heroX(), heroY() - 35);
    tap(attackAt);
    stepFrames(2);
    ASSERT_EQ(scanned.size(), 1u);
    // The stash differs from Vero here: it opens in the tile group and gets the board separately
    // as its uiGroup.
    EXPECT_EQ(stash->ObjectGroup, tiles);
    EXPECT_EQ(stash->uiGroup, std::static_pointer_cast<FlagBoard>(board));
}

TEST_F(Scanner, TheArchIsNoPartnerAndNothingInFrontMeansASwing) {
    face("WalkLeft");
    // The arch is well within reach, so it is its type that rules it out, while the sign after it
    // is a valid kind of object placed too far away. With no partner found, the press falls back
    // to a swing.
    prop(CampObjectType::MapSelect, heroX() - 35, heroY());
    prop(CampObjectType::News, heroX() + 200, heroY());  // far off
    tap(attackAt);
    stepFrames(2);
    EXPECT_TRUE(scanned.empty());
    EXPECT_TRUE(hero->Attacking);
    EXPECT_EQ(liveBoxes(HitObjectType::Melee).size(), 1u);
}

TEST_F(Scanner, ASecondPressBeforeTheFirstDecidesLeavesOneDecision) {
    face("WalkDown");
    prop(CampObjectType::ArenaSign, heroX(), heroY() + 40);
    // Both taps arrive before a frame has run, so the first scanner has not decided yet. The
    // second press must not add a decision of its own, or the sign would open twice.
    tap(attackAt);
    tap(attackAt);
    stepFrames(3);
    EXPECT_EQ(scanned.size(), 1u);
}

TEST_F(Scanner, ASceneOnItsWayOutOpensNothing) {
    face("WalkDown");
    prop(CampObjectType::Enchanter, heroX(), heroY() + 40);
    tap(attackAt);
    stepFrames(1);
    // The scanner is already out when the scene starts to leave, so the check has to be made at
    // the decision and not at the press. It then drops both outcomes, the talk and the swing.
    leaving = true;
    stepFrames(1);
    EXPECT_TRUE(scanned.empty());
    EXPECT_FALSE(hero->Attacking);
}

// ---- Block and the Shield Slam ------------------------------------------------

class Block : public HeroActionsFixture {
protected:
    // ~ms of frames
    void waitMs(double ms) { stepFrames(static_cast<int>(ms / (1000.0 / 60) + 0.5)); }
};

TEST_F(Block, AShieldBlocksWithItsOwnSizeTurnedToTheFacingWhileTheButtonIsHeld) {
    // The shield is 20 wide and 8 high as seen from the front. Turned to the left it becomes 8 by
    // 20, standing 15 from the hero.
    wearShield(20, 8);
    face("WalkLeft");
    press(blockAt);
    stepFrames(1);
    const HitBoxPtr box = actions->BlockPhysics();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Type, HitObjectType::ShieldBlock);
    EXPECT_NEAR(widthOf(box), 8, 0.01);
    EXPECT_NEAR(heightOf(box), 20, 0.01);
    EXPECT_NEAR(box->object->x(), heroX() - 15, 0.01);
    // A kinematic body goes where the code puts it and is not pushed away by what hits it.
    EXPECT_EQ(engine::Body::of(*box->object)->type(), engine::BodyType::Kinematic);
    EXPECT_TRUE(hero->Blocking);
    // Blocking is kept on the hero and again in the combat state, and both have to change together
    // on press and release.
    EXPECT_TRUE(rig.state.combat.Blocking);
    EXPECT_EQ(hero->sprite->frame(), 4);
    EXPECT_FALSE(hero->sprite->isPlaying());
    // A full second shows that the block has no time limit of its own; it is the release that ends
    // it.
    waitMs(1000);
    EXPECT_FALSE(box->object->removed());
    release(blockAt);
    stepFrames(1);
    EXPECT_TRUE(box->object->removed());
    EXPECT_FALSE(actions->BlockPhysics());
    EXPECT_FALSE(hero->Blocking);
    EXPECT_FALSE(rig.state.combat.Blocking);
    EXPECT_EQ(hero->sprite->frame(), 1);
}

TEST_F(Block, BareHandsBlockWithASmallBoxAndFacingRightShowFrameTwo) {
    face("WalkRight");
    press(blockAt);
    stepFrames(1);
    ASSERT_TRUE(actions->BlockPhysics());
    // Without a shield the box is 10 by 5, turned like a shield's when the hero faces sideways.
    EXPECT_NEAR(widthOf(actions->BlockPhysics()), 5, 0.01);
    EXPECT_NEAR(heightOf(actions->BlockPhysics()), 10, 0.01);
    EXPECT_EQ(hero->sprite->frame(), 2);
}

TEST_F(Block, ASecondPressWithin300msSlamsAndThenTheButtonIsDeadUntilTheCooldownEnds) {
    wearShield(20, 8);
    face("WalkDown");
    const float y0 = heroY();
    tap(blockAt);
    // The release ended the first block, so no box is left. 250 ms is still inside the window of
    // 300 that turns the next press into a slam.
    waitMs(250);
    EXPECT_FALSE(actions->BlockPhysics());
    press(blockAt);
    stepFrames(1);
    EXPECT_TRUE(rig.state.SlamActive);
    // While the slam runs the hero counts as using a skill. It begins with the dash sound; the
    // slam's own sound comes with the box.
    EXPECT_TRUE(rig.state.combat.SkillActive);
    EXPECT_EQ(plays(systemSound.Dash), 1);
    waitMs(100);  // the top of the rise
    const HitBoxPtr slam = actions->BlockPhysics();
    ASSERT_TRUE(slam);
    EXPECT_EQ(slam->Type, HitObjectType::ShieldSlam);
    EXPECT_EQ(plays(systemSound.ShieldSlam), 1);
    EXPECT_NEAR(widthOf(slam), 70, 0.01);
    EXPECT_NEAR(heightOf(slam), 50, 0.01);
    // At the top the hero is 10 above his start and the box lies 25 below him. The wide tolerance
    // allows for the rise being sampled on whole frames.
    EXPECT_NEAR(slam->object->y(), y0 - 10 + 25, 0.6);
    release(blockAt);  // ignored while the slam runs
    waitMs(150);
    EXPECT_TRUE(slam->object->removed());
    EXPECT_FALSE(hero->Blocking);
    EXPECT_FALSE(rig.state.combat.SkillActive);
    // The rise is undone in full, so repeated slams do not shift the hero.
    EXPECT_NEAR(heroY(), y0, 0.01);
    // Every press until the cooldown ends does nothing, not even a block.
    press(blockAt);
    // The slam is over but its cooldown is not, and the press is swallowed instead of falling back
    // to a plain block.
    stepFrames(1);
    EXPECT_FALSE(actions->BlockPhysics());
    EXPECT_FALSE(hero->Blocking);
}

TEST_F(Block, PressesFartherApartAreTwoPlainBlocks) {
    face("WalkUp");
    tap(blockAt);
    // 350 ms is past the 300 ms window, so the second press starts afresh as a block.
    waitMs(350);
    press(blockAt);
    stepFrames(1);
    EXPECT_FALSE(rig.state.SlamActive);
    ASSERT_TRUE(actions->BlockPhysics());
    EXPECT_EQ(actions->BlockPhysics()->Type, HitObjectType::ShieldBlock);
    EXPECT_NEAR(actions->BlockPhysics()->object->y(), heroY() - 15, 0.01);
}

TEST_F(Block, APressDuringASwingMakesNoBoxButOpensTheSlamWindow) {
    wearWeapon();
    face("WalkDown");
    tap(attackAt);
    stepFrames(2);
    ASSERT_TRUE(hero->Attacking);
    // The swing refuses the block, but the time of the press is still remembered. The next press
    // comes within 300 ms of it and therefore slams.
    tap(blockAt);
    stepFrames(1);
    EXPECT_FALSE(actions->BlockPhysics());
    EXPECT_FALSE(hero->Blocking);
    press(blockAt);
    stepFrames(1);
    EXPECT_TRUE(rig.state.SlamActive);
}

TEST_F(Block, AMonstersTouchBreaksTheBlock) {
    face("WalkDown");
    press(blockAt);
    stepFrames(1);
    const HitBoxPtr box = actions->BlockPhysics();
    ASSERT_TRUE(box);
    // The finger is still on the button, so the block ends here without a release, and with the
    // same clean-up as a release would bring.
    actions->BreakBlock();
    EXPECT_TRUE(box->object->removed());
    EXPECT_FALSE(hero->Blocking);
    EXPECT_EQ(hero->sprite->frame(), 1);
}

// ---- Dash --------------------------------------------------------------------

class Dash : public HeroActionsFixture {};

TEST_F(Dash, TheHeroLungesForwardUntouchableWithHisPiecesHiddenAndStopsAfter50ms) {
    auto weapon = wearWeapon();
    face("WalkRight");
    const float x0 = heroX();
    press(dashAt);
    // The dash acts in the frame of the press: the pieces are hidden and both flags are up.
    stepFrames(1);
    EXPECT_TRUE(rig.state.combat.SkillActive);
    EXPECT_TRUE(rig.state.DashActive);
    EXPECT_FALSE(weapon->isVisible());
    EXPECT_EQ(hero->sprite->frame(), 2);
    EXPECT_EQ(plays(systemSound.Dash), 1);
    // Four frames in all are 67 ms, so the 50 ms of the dash are over while its distance has been
    // covered.
    stepFrames(3);
    EXPECT_GT(heroX(), x0 + 60);
    // The dash runs along the facing only, so the hero stays on the row he started from.
    EXPECT_NEAR(heroY(), kHeroY, 0.01);
    EXPECT_FALSE(rig.state.combat.SkillActive);
    EXPECT_TRUE(weapon->isVisible());
    EXPECT_EQ(hero->sprite->frame(), 1);
    // The body is stopped outright; left with speed, the hero would go on sliding after the dash.
    const auto v = hero->body()->getLinearVelocity();
    EXPECT_EQ(v.x, 0);
    // The sprite's rotation is checked later than the rest, once there has been time for it to
    // come back to upright.
    stepFrames(6);
    EXPECT_FLOAT_EQ(hero->sprite->rotation(), 0);
}

TEST_F(Dash, ASecondDashDuringTheCooldownOnlySaysNo) {
    face("WalkLeft");
    tap(dashAt);
    // Ten frames are 167 ms: the first dash has ended, but its cooldown has not. The position is
    // taken only now, so a later difference could come from the second press alone.
    stepFrames(10);
    const float x = heroX();
    tap(dashAt);
    stepFrames(5);
    // The refused press is heard as the error sound, while the dash sound stays at one play.
    EXPECT_EQ(plays(systemSound.Error), 1);
    EXPECT_EQ(plays(systemSound.Dash), 1);
    EXPECT_FLOAT_EQ(heroX(), x);
}

// ---- Sprite listeners ----------------------------------------------------------

class Listeners : public HeroActionsFixture {};

TEST_F(Listeners, TheWalkSoundsOnTheTwoStepFramesOfEachCycle) {
    // The test attaches the walk listener itself and leaves the sprite running, since the other
    // tests here hold it paused through face.
    scope += hero->sprite->addSpriteListener(HeroActions::HeroAnimationControl);
    hero->sprite->setSequence("WalkDown");
    hero->sprite->play();
    stepFrames(42);  // one 700 ms cycle
    EXPECT_EQ(plays(systemSound.Walk), 2);
}

TEST_F(Listeners, AWeaponThatPlayedItsAttackGoesBackToReady) {
    auto weapon = wearWeapon();
    weapon->setSequence("Attack");
    weapon->play();
    // Twelve frames are 200 ms, past the 149 ms of Attack. The listener attached by wearWeapon
    // then sets Ready and starts it again, for a finished sequence would otherwise stay on its
    // last frame.
    stepFrames(12);
    EXPECT_EQ(weapon->sequence(), "Ready");
    EXPECT_TRUE(weapon->isPlaying());
}

}  // namespace
