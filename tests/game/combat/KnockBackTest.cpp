// Knock-back bands, which hits push, and the contact reactions built on them.
#include "game/combat/KnockBack.h"
#include "game/combat/MonsterContacts.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using namespace game;
using combat_test::CombatTest;
using combat_test::TestWeapon;

// Whole numbers fall into the bands 0 and below, 1 to 5, 6 to 10 and 11 and up, with strengths 2,
// 10, 25 and 50. Fractions between two bands, such as 0.5, 5.5 and 10.25, come back as their own
// strength, so rounding the input first would change these results. In this table the pushed flag
// is set just from 11 upwards.
TEST(KnockBackBands, ImpactLessWeightFallsIntoFourBands) {
    struct Case {
        double v, strength;
        bool pushed;
    } cases[] = {
        {-7, 2, false}, {0, 2, false},    {0.5, 0.5, false}, {1, 10, false},  {5, 10, false},
        {5.5, 5.5, false}, {6, 25, false}, {10, 25, false}, {10.25, 10.25, false}, {11, 50, true},
        {400, 50, true},
    };
    for (const auto& c : cases) {
        const KnockBackStrength kb = knockBackBand(c.v);
        EXPECT_EQ(kb.strength, c.strength) << c.v;
        EXPECT_EQ(kb.pushed, c.pushed) << c.v;
    }
}

// Checks how the weapon, the monster's weight and the hit box together pick a strength. Impact
// less weight feeds the bands: the club's impact 8 against weight 5 leaves 3, so 10, and against
// weight 1 leaves 7, so 25.
TEST(KnockBackBands, WeaponsBareHandsAndBoxes) {
    const WeaponStats bare{};
    const WeaponStats club = combat_test::heldWeapon(10, 0, 8);
    const WeaponStats heavy = combat_test::heldWeapon(10, 0, 20);
    HitObject swing, skill, knock;
    skill.Type = HitObjectType::Skill;
    skill.SkillDmg = 1.5;
    // Copied from the skill box, so it is both a skill and a knock-back box. Its expected 100
    // shows that the KnockBack flag outranks the 50 of a skill.
    knock = skill;
    knock.KnockBack = true;
    struct Case {
        const char* name;
        // The table keeps references to the weapons and boxes declared above, so those must
        // outlive the loop.
        const WeaponStats& weapon;
        double weight;
        const HitObject& box;
        double strength;
        bool pushed;
    } cases[] = {
        {"bare hands push 10", bare, 10, swing, 10, false},
        {"impact at most the weight pushes 2", club, 8, swing, 2, false},
        {"impact over weight by 3", club, 5, swing, 10, false},
        {"impact over weight by 7", club, 1, swing, 25, false},
        {"skill box pushes 50", club, 8, skill, 50, false},
        {"knock-back box pushes 100", bare, 1, knock, 100, false},
        {"heavy weapon marks the monster pushed", heavy, 1, skill, 50, true},
    };
    for (const auto& c : cases) {
        // Strength and the pushed flag are settled separately. A skill box gives 50 with either
        // weapon, but the flag follows the weapon: club 8 against weight 8 leaves it clear, heavy
        // 20 against weight 1 leaves 19 and sets it.
        const KnockBackStrength kb = hitKnockBack(c.weapon, c.weight, c.box);
        EXPECT_EQ(kb.strength, c.strength) << c.name;
        EXPECT_EQ(kb.pushed, c.pushed) << c.name;
    }
}

TEST(KnockBackPushes, OnlyWhereTheRulesAllow) {
    MonsterState m = combat_test::makeMonster(10);
    // Copied before isBoss is set, so the boss row differs from the plain row in nothing but that
    // flag.
    MonsterState boss = m;
    boss.isBoss = true;
    MonsterState fallen = combat_test::makeMonster(0);
    HitObject plain, popUp, noBack, freeze;
    popUp.OnHit = BoxOnHit::PopUp;
    noBack.NoBack = true;
    freeze.Freeze = true;
    // A push needs every condition to hold, so each refusing row breaks a single one: boss, pop-up
    // box, NoBack, crush, no hit points, or a freeze box used while facing up. The same freeze box
    // still pushes when the hero faces down or right.
    struct Case {
        const char* name;
        const MonsterState& monster;
        const HitObject& box;
        bool crushed;
        Facing facing;
        bool pushes;
    } cases[] = {
        {"plain", m, plain, false, Facing::Left, true},
        {"boss", boss, plain, false, Facing::Left, false},
        {"pop up box", m, popUp, false, Facing::Down, false},
        {"no back", m, noBack, false, Facing::Down, false},
        {"crushed", m, plain, true, Facing::Down, false},
        {"no hit points", fallen, plain, false, Facing::Down, false},
        {"freeze box facing up", m, freeze, false, Facing::Up, false},
        {"freeze box facing down", m, freeze, false, Facing::Down, true},
        {"freeze box facing right", m, freeze, false, Facing::Right, true},
    };
    for (const auto& c : cases) EXPECT_EQ(hitPushes(c.monster, c.box, c.crushed, c.facing), c.pushes) << c.name;
}

// The y axis grows downwards, so Down is +5 and Up is -5. A facing of None yields no impulse at
// all instead of a default direction.
TEST(KnockBackPushes, AlongTheHerosFacing) {
    EXPECT_EQ(alongFacing(Facing::Down, 5), (Impulse{0, 5}));
    EXPECT_EQ(alongFacing(Facing::Up, 5), (Impulse{0, -5}));
    EXPECT_EQ(alongFacing(Facing::Left, 5), (Impulse{-5, 0}));
    EXPECT_EQ(alongFacing(Facing::Right, 5), (Impulse{5, 0}));
    EXPECT_EQ(alongFacing(Facing::None, 5), (Impulse{0, 0}));
    // Facings are parsed from the walk names. A text without a direction, such as "Ready", gives
    // an empty result, which callers must check before use.
    EXPECT_EQ(parseText<Facing>("WalkLeft"), Facing::Left);
    EXPECT_FALSE(parseText<Facing>("Ready"));
}

// A touch pushes by the side the monster stands on, not by the distance. With the monster at 110,
// 120 and the hero at 100, 100 the offsets are 10 and 20, yet both axes get the same 2 for the
// monster and -5 for the hero. An axis on which they are level gets 0.
TEST(KnockBackPushes, ATouchPushesBothApartUnlessTheArmorHoldsTheHero) {
    auto armor = [](const char* name, std::optional<std::string> element) {
        ItemRecord a;
        a.Name = name;
        a.Element = element;
        return a;
    };
    const ItemRecord bday = armor("Bday", std::nullopt), iron = armor("Iron Plate", "Iron"),
                     robe = armor("Robe", "Water");
    // The hero's push drops to zero when the armor is Bday or of the Iron element, or when
    // heroPushed is false, while the monster still moves. A monster that no longer lives cancels
    // both pushes.
    struct Case {
        const char* name;
        double mx, my;
        bool lives, heroPushed;
        const ItemRecord* armor;
        Impulse monster, hero;
    } cases[] = {
        {"right and below", 110, 120, true, true, &robe, {2, 2}, {-5, -5}},
        {"left, level", 90, 100, true, true, &robe, {-2, 0}, {5, 0}},
        {"bare body stays", 90, 90, true, true, &bday, {-2, -2}, {0, 0}},
        {"iron stays", 110, 90, true, true, &iron, {2, -2}, {0, 0}},
        {"reflected touch moves only the monster", 110, 90, true, false, &robe, {2, -2}, {0, 0}},
        {"a fallen monster moves nothing", 110, 90, false, true, &robe, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // The monster's position comes before the hero's. Swapping the two pairs would turn every
        // push round.
        const TouchPushes p = touchPushes(c.mx, c.my, 100, 100, c.lives, c.heroPushed, c.armor);
        EXPECT_EQ(p.monster, c.monster) << c.name;
        EXPECT_EQ(p.hero, c.hero) << c.name;
    }
}

class HitBoxContacts : public CombatTest {
protected:
    // The test framework builds a new fixture for each test, so every test starts with an unhurt
    // monster of 100 hit points.
    MonsterState monster = combat_test::makeMonster(100);
};

// Contrasts a box that is used up by its first contact with one that stays in play. The contact
// itself sets removed on the shot, and a removed shot no longer resolves against the next monster.
TEST_F(HitBoxContacts, AShotHurtsOneMonsterAndIsSpentASwingHurtsEveryMonster) {
    wield(TestWeapon{10});
    HitObject shot, swing;
    shot.Type = HitObjectType::Ranged;
    MonsterState other = combat_test::makeMonster(100);
    auto c = ResolveHitBoxContact(ctx, monster, shot, Facing::Right);
    EXPECT_TRUE(c.spentShot);
    EXPECT_TRUE(shot.removed);
    EXPECT_FALSE(ResolveHitBoxContact(ctx, other, shot, Facing::Right).resolved);
    EXPECT_EQ(other.Data.Hp, 100);

    EXPECT_TRUE(ResolveHitBoxContact(ctx, monster, swing, Facing::Right).damage);
    EXPECT_TRUE(ResolveHitBoxContact(ctx, other, swing, Facing::Right).damage);
    EXPECT_FALSE(swing.removed);
    // 100 less the swing's 10. The shot that met this monster earlier took nothing, otherwise the
    // value would be lower.
    EXPECT_EQ(other.Data.Hp, 90);
}

// Follows one ordinary swing through all of its effects. The difference of 12 lies in the top
// band, so the strength is 50 and the monster is marked pushed; strength 50 arrives as an impulse
// of 5 along the facing.
TEST_F(HitBoxContacts, PushesSquashesAndDamagesInTurn) {
    wield(TestWeapon{10, std::nullopt, std::nullopt, std::nullopt, 0, 13});  // Impact 13 - Weight 1
    HitObject swing;
    const auto c = ResolveHitBoxContact(ctx, monster, swing, Facing::Down);
    EXPECT_TRUE(c.squash);
    EXPECT_TRUE(c.pushed);
    EXPECT_TRUE(monster.pushed);
    // The push and the damage are optional, so each is asserted before it is dereferenced.
    ASSERT_TRUE(c.push);
    EXPECT_EQ(*c.push, (Impulse{0, 5}));
    ASSERT_TRUE(c.damage);
    EXPECT_EQ(c.damage->damage, 10);
}

// No weapon is wielded, so the bare-handed 1 times the multiplier 4 gives 4. The multiplier also
// selects the Multiplied number, and with Mute set that row has no hit sound.
TEST_F(HitBoxContacts, ASkillBoxHitsWithItsMultiplierMutedAsMarked) {
    HitObject area;
    area.Type = HitObjectType::Skill;
    area.SkillDmg = 4;
    area.Mute = true;
    const auto c = ResolveHitBoxContact(ctx, monster, area, Facing::Left);
    ASSERT_TRUE(c.damage && c.push);
    EXPECT_EQ(c.damage->damage, 4);
    EXPECT_EQ(c.damage->number, DamageNumberStyle::Multiplied);
    EXPECT_TRUE(c.damage->hitSound.empty());
    EXPECT_EQ(*c.push, (Impulse{-5, 0}));
}

// A judgement box reports a burst for the caller to carry out and leaves the monster at 100 hit
// points although SkillDmg is 2. A crush takes away the squash and the push but still deals its
// damage.
TEST_F(HitBoxContacts, JudgementDealsNothingItselfAndACrushNeitherSquashesNorPushes) {
    HitObject judgement;
    judgement.Type = HitObjectType::Skill;
    judgement.OnHit = BoxOnHit::Judgement;
    judgement.SkillDmg = 2;
    auto c = ResolveHitBoxContact(ctx, monster, judgement, Facing::Left);
    EXPECT_TRUE(c.onHit.judgementBurst);
    EXPECT_FALSE(c.damage);
    EXPECT_FALSE(c.push);
    EXPECT_EQ(monster.Data.Hp, 100);

    wield(TestWeapon{10, std::nullopt, std::nullopt, "Crush"});
    // Fixes the first draw at 50 or less so that the crush succeeds. This depends on the crush
    // roll being the first draw of the contact; a draw placed before it would make the outcome
    // depend on the seed.
    rng = combat_test::rngWhoseFirstDraw(100, [](long long r) { return r <= 50; });
    HitObject swing;
    c = ResolveHitBoxContact(ctx, monster, swing, Facing::Left);
    EXPECT_TRUE(c.onHit.crushed);
    EXPECT_FALSE(c.squash);
    EXPECT_FALSE(c.push);
    EXPECT_TRUE(c.damage);
}

TEST_F(HitBoxContacts, ADyingMonsterTakesNoMoreHits) {
    wield(TestWeapon{200, std::nullopt, std::nullopt, "Poison"});
    HitObject a, b;
    auto first = ResolveHitBoxContact(ctx, monster, a, Facing::Left);
    ASSERT_TRUE(first.damage && first.damage->death);
    EXPECT_TRUE(first.push);  // pushed before the damage, while it still had hit points
    // The second box is unused, so the refusal comes from the dying monster and not from a spent
    // box.
    const auto second = ResolveHitBoxContact(ctx, monster, b, Facing::Left);
    EXPECT_FALSE(second.resolved);
}

class HeroTouches : public CombatTest {
protected:
    // Overriding SetUp hides the fixture's own, so that one has to be called explicitly, and
    // first, before the player is changed. Def 0 lets the whole attack of Str 6 plus Int 2
    // through, which is the 8 seen in the tests. The robe is neither Bday nor given an element, so
    // it does not hold the hero in place.
    void SetUp() override {
        CombatTest::SetUp();
        player.Def = 0;
        player.Armor = std::make_shared<ItemRecord>();
        player.Armor->Name = "Robe";
        monster.Data.Str = 6;
        monster.Data.Int = 2;
    }
    MonsterState monster = combat_test::makeMonster(100);
};

// Blocking does not soften a touch: the block is broken and the full 8 still lands, 100 to 92. The
// monster stands 20 to the right and level, so the pushes run along x alone.
TEST_F(HeroTouches, HurtsTheHeroBreaksTheBlockAndPushesBothApart) {
    hero.Blocking = true;
    const HeroTouch t = MonsterTouchesHero(ctx, monster, 120, 100, 100, 100);
    ASSERT_TRUE(t.resolved);
    EXPECT_TRUE(t.brokeBlock);
    EXPECT_FALSE(hero.Blocking);
    ASSERT_TRUE(t.taken);
    EXPECT_EQ(t.taken->damage, 8);
    EXPECT_EQ(player.Hp, 92);
    EXPECT_EQ(t.pushes.monster, (Impulse{2, 0}));
    EXPECT_EQ(t.pushes.hero, (Impulse{-5, 0}));
    EXPECT_FALSE(t.reflected);
}

// With Feedback running, the monster's 8 goes to the monster and the hero stays at 100. The touch
// then counts as reflected, so the monster, standing above, is moved up by 2 and the hero stays
// put.
TEST_F(HeroTouches, FeedbackReflectsTheMonstersOwnAttack) {
    player.Buffs = {{"Feedback", 100}};
    const HeroTouch t = MonsterTouchesHero(ctx, monster, 100, 80, 100, 100);
    ASSERT_TRUE(t.reflected);
    EXPECT_EQ(t.reflected->damage, 8);
    EXPECT_EQ(monster.Data.Hp, 92);
    EXPECT_EQ(player.Hp, 100);
    EXPECT_FALSE(t.taken);
    EXPECT_EQ(t.pushes.monster, (Impulse{0, -2}));
    EXPECT_EQ(t.pushes.hero, (Impulse{0, 0}));
}

TEST_F(HeroTouches, NothingOnceTheHeroHasFallenOrTheSceneIsLeft) {
    player.Hp = 0;
    EXPECT_FALSE(MonsterTouchesHero(ctx, monster, 120, 100, 100, 100).resolved);
    // Hit points are restored first, so that the scene flag is the one remaining reason for the
    // second refusal.
    player.Hp = 50;
    ctx.sceneChanging = true;
    EXPECT_FALSE(MonsterTouchesHero(ctx, monster, 120, 100, 100, 100).resolved);
    EXPECT_EQ(player.Hp, 50);
}

// Walks through the remaining contacts in turn: a held shield nudges by 1, a slam pushes by 3 and
// stuns, a pushed monster hurts the one it runs into, and a shield stops a shot.
TEST_F(HeroTouches, ShieldBoxesAndPushedMonsters) {
    EXPECT_EQ(ShieldBlockPush(Facing::Up), (Impulse{0, -1}));

    // An Empowerment of Def with Def 9999 is the defence the slam is expected to break, leaving
    // Def at 0.
    monster.Empowered = Empowerment::Def;
    monster.Data.Def = 9999;
    const ShieldSlamContact slam = ResolveShieldSlam(monster, Facing::Right);
    EXPECT_TRUE(slam.brokeDefence);
    EXPECT_EQ(monster.Data.Def, 0);
    EXPECT_EQ(slam.push, (Impulse{3, 0}));
    EXPECT_EQ(monster.Data.Speed, 0);
    EXPECT_EQ(slam.stun.ms, 2000);
    // The slam sets Speed to 0 and returns a stun that carries what is needed to undo it. The
    // caller has to hand that same stun back once the time is over, here restoring the speed to 2.
    RestoreSpeed(monster, slam.stun);
    EXPECT_EQ(monster.Data.Speed, 2);

    MonsterState victim = combat_test::makeMonster(100);
    const auto hit = PushedMonsterHits(ctx, victim);
    ASSERT_TRUE(hit);
    // The monster that was run into is marked pushed as well as hurt.
    EXPECT_TRUE(victim.pushed);
    EXPECT_EQ(victim.Data.Hp, 99);  // bare hands

    EnemyShot shot;
    EXPECT_TRUE(ShotMeetsShieldBlock(shot));
    // The first meeting uses the shot up, so asking again about the same shot gives false and
    // cannot count one block twice.
    EXPECT_FALSE(ShotMeetsShieldBlock(shot));
}

}  // namespace
