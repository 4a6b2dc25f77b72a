// The cast bar over the hero and the fireball a full bar launches.
#include "game/anim/LoadAnim.h"
#include "game/combat/MonsterState.h"
#include "game/combat/SupportSkills.h"
#include "game/core/GameState.h"
#include "tests/game/combat/HeroActionsFixture.h"

namespace {

using namespace game;

// Drives a spell cast tick by tick and checks what a finished, a broken and a non-fireball cast
// leave behind. The two tests of the bar go through startCast, which fills the shared combat state
// before the actions get the button, and tick then advances the cast without stepping the physics.
// The flight test skips the bar, calls SpellCasted directly and steps whole frames, because its
// collisions come from the physics world.
class Cast : public dctest::HeroActionsFixture {
protected:
    void SetUp() override {
        HeroActionsFixture::SetUp();
        LoadAnim.Open();
    }
    void TearDown() override {
        HeroActionsFixture::TearDown();
        LoadAnim.reset();
    }
    SkillButtonState button(const std::string& skill, double dmg) {
        SkillRecord r;
        r.Name = skill;
        r.Dmg = dmg;
        r.CD = 300;
        return SkillButtonState::of(r);
    }
    // The Fireball press as the skill makes it: the cast's fields, then its look.
    void startCast(const SkillButtonState& b) {
        // The state must accept the cast before StartCast gets the button. A failed assertion
        // returns from this helper alone, so the calling test goes on without a started cast.
        ASSERT_TRUE(startFireball(rig.state.combat).started);
        actions->StartCast(b);
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) actions->TickCast();
    }
};

TEST_F(Cast, TheBarFillsInAHundredTicksAndThenTheFireballFliesFromTheHerosSide) {
    face("WalkRight");
    startCast(button("Fireball", 3));
    ASSERT_TRUE(actions->CastAnim());
    ASSERT_TRUE(actions->CastBar());
    EXPECT_EQ(actions->CastAnim()->parent(), skill);
    // One tick short of the hundred: the bar reads 99 / 100 = 0.99 and no skill box may exist yet.
    tick(99);
    EXPECT_NEAR(actions->CastBar()->progress(), 0.99, 1e-4);
    EXPECT_FLOAT_EQ(actions->CastBar()->x(), heroX());
    EXPECT_FLOAT_EQ(actions->CastBar()->y(), heroY() + 30);
    const float sx = actions->CastAnim()->xScale();
    EXPECT_GE(sx, 0.5f);
    EXPECT_LE(sx, 1.f);
    EXPECT_TRUE(liveBoxes(HitObjectType::Skill).empty());
    // Holding the bar here lets the test ask whether it was removed, whatever the actions do with
    // their own pointer on the last tick.
    auto bar = actions->CastBar();
    tick(1);
    EXPECT_TRUE(bar->removed());
    EXPECT_FALSE(actions->CastAnim());
    EXPECT_FALSE(actions->SpellCast());
    EXPECT_FALSE(rig.state.combat.Casting);
    EXPECT_EQ(rig.state.combat.CT, 0);
    EXPECT_EQ(plays(systemSound.Fire), 1);
    const auto balls = liveBoxes(HitObjectType::Skill);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->SkillDmg, 3);
    EXPECT_NEAR(balls[0]->object->x(), heroX() + 20, 0.01);
    EXPECT_FLOAT_EQ(balls[0]->object->rotation(), 90);
    EXPECT_TRUE(engine::Body::of(*balls[0]->object)->isBullet());
}

TEST_F(Cast, MovingSwingingOrBlockingDropsTheCast) {
    face("WalkDown");
    for (int way = 0; way < 3; ++way) {
        startCast(button("Fireball", 3));
        tick(10);
        if (way == 0) hero->body()->setLinearVelocity(0, 5);
        if (way == 1) hero->Attacking = true;
        if (way == 2) hero->Blocking = true;
        auto bar = actions->CastBar();
        tick(1);
        EXPECT_FALSE(rig.state.combat.Casting) << way;
        EXPECT_EQ(rig.state.combat.CT, 0) << way;
        EXPECT_TRUE(bar->removed()) << way;
        EXPECT_FALSE(actions->SpellCast()) << way;
        // The cause is cleared before the next round, or that cast would be dropped for the
        // previous reason and prove nothing about its own.
        hero->body()->setLinearVelocity(0, 0);
        hero->Attacking = hero->Blocking = false;
    }
    EXPECT_TRUE(liveBoxes(HitObjectType::Skill).empty());
}

TEST_F(Cast, AnyOtherSpellLaunchesNothing) {
    face("WalkDown");
    actions->SpellCasted(button("Heal", 1));
    EXPECT_TRUE(liveBoxes(HitObjectType::Skill).empty());
    EXPECT_EQ(plays(systemSound.Fire), 0);
}

TEST_F(Cast, TheFireballFliesThroughMonstersAndExplodesOnTheWallWithAShortQuake) {
    face("WalkRight");
    std::vector<engine::CollisionEvent> monsterSaw;
    dummy(heroX() + 70, heroY(), &monsterSaw, std::make_shared<MonsterState>());
    wall(heroX() + 170, heroY());
    actions->SpellCasted(button("Fireball", 3));
    const HitBoxPtr ball = liveBoxes(HitObjectType::Skill).at(0);
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(ball->object);
    ASSERT_TRUE(sprite);
    int frames = 0;
    // At 60 frames a second 120 frames are the two seconds named below; the cap ends the loop if
    // the ball never hits the wall.
    while (!board->QuakeOn && frames < 120) {
        stepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(board->QuakeOn) << "no explosion in two seconds";
    ASSERT_FALSE(monsterSaw.empty());
    EXPECT_EQ(monsterSaw[0].otherOwner<HitObject>(), ball);
    // The monster stands at +70 and the wall at +170, so an x beyond +100 shows the ball went past
    // the monster.
    EXPECT_GT(sprite->x(), heroX() + 100);
    EXPECT_EQ(sprite->sequence(), "Splode");
    EXPECT_EQ(plays(systemSound.Splode3), 1);
    // Ten frames, about 167 ms, outlast the quake but not the explosion, whose sprite is gone by
    // frame 50, about 833 ms.
    stepFrames(10);
    EXPECT_FALSE(board->QuakeOn);
    EXPECT_FALSE(sprite->removed());
    stepFrames(40);
    EXPECT_TRUE(sprite->removed());
}

}  // namespace
