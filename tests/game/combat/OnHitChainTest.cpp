// The on-hit chain: which row a weapon and a box reach, then what each row does.
#include "game/combat/OnHitChain.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using namespace game;
using combat_test::CombatTest;
using combat_test::TestWeapon;

// Builds a box with just the fields the chain's triggers look at. A skill box also gets a
// multiplier of 2, which shows up again as the 2.0 the curse box leaves on its monster.
HitObject box(HitObjectType type, BoxOnHit onHit = BoxOnHit::None, bool notSkill = false,
              bool activated = false) {
    HitObject b;
    b.Type = type;
    b.OnHit = onHit;
    b.NotSkill = notSkill;
    b.HitEffectActivated = activated;
    if (type == HitObjectType::Skill) b.SkillDmg = 2;
    return b;
}
constexpr auto Melee = HitObjectType::Melee;
constexpr auto Ranged = HitObjectType::Ranged;
constexpr auto Skill = HitObjectType::Skill;

// A row's number is its index plus one, so the numbers expected further down are also places in
// the chain: a lower number is tried earlier. Inserting or moving a row shifts the numbers after
// it, and the cases below must follow.
TEST(OnHitRows, AreTwentyOneInChainOrder) {
    const auto rows = onHitRows();
    ASSERT_EQ(rows.size(), 21u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
}

struct RowCase {
    const char* name;
    WeaponOnHit weapon;
    HitObject box;
    // Kept as a plain number so that a null result from chooseOnHitRow() can be written as 0 in
    // the table.
    int row;  // 0: no row
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class OnHitRowChoice : public ::testing::TestWithParam<RowCase> {};

// The choice needs only the weapon's effect and the box: no monster, no roll. The first row whose
// trigger fits is taken and later ones are not looked at, so a Freeze weapon with a corpse
// explosion box gives row 5 and never reaches 11.
TEST_P(OnHitRowChoice, FirstMatchingTriggerWins) {
    const RowCase& c = GetParam();
    const OnHitRow* r = chooseOnHitRow(c.weapon, c.box);
    EXPECT_EQ(r ? r->number : 0, c.row);
}

using W = WeaponOnHit;
using B = BoxOnHit;
// Most pairs here check what one trigger hides from a later one. A spent heal box no longer fits
// row 1, so a Root weapon gets its row 4. A NotSkill box is refused by Root, Burn and Crush but
// accepted by Freeze, Slow and Stagger. Curse as a weapon effect wants a melee box, and Poison
// takes melee and ranged ones; with a skill box both step aside, so a pop-up or corpse explosion
// on it still gets its turn. Lifesteal and MeltArmor match no row and hide nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnHitRowChoice,
    ::testing::Values(
        RowCase{"plain_swing", W::None, box(Melee), 0},
        RowCase{"heal_box", W::None, box(Skill, B::Heal), 1},
        RowCase{"heal_box_spent_falls_through_to_root", W::Root, box(Skill, B::Heal, false, true), 4},
        RowCase{"judgement_box", W::Root, box(Skill, B::Judgement), 2},
        RowCase{"frost_nova_beats_root", W::Root, box(Skill, B::FrostNova), 3},
        RowCase{"ice_spear", W::None, box(Skill, B::IceSpear), 3},
        RowCase{"root_swing", W::Root, box(Melee), 4},
        RowCase{"root_hides_skill_curse", W::Root, box(Skill, B::Curse), 4},
        RowCase{"root_hides_pop_up", W::Root, box(Skill, B::PopUp), 4},
        RowCase{"root_tick_box_falls_to_box_curse_row_needs_skill", W::Root, box(Skill, B::Curse, true), 0},
        RowCase{"freeze_hides_corpse_explosion", W::Freeze, box(Skill, B::CorpseExplosion), 5},
        RowCase{"freeze_on_tick_box", W::Freeze, box(Skill, B::None, true), 5},
        RowCase{"curse_weapon_swing", W::Curse, box(Melee), 6},
        RowCase{"curse_weapon_not_on_shot", W::Curse, box(Ranged), 0},
        RowCase{"curse_weapon_hides_nothing_from_skill", W::Curse, box(Skill, B::PopUp), 12},
        RowCase{"skill_curse_box", W::None, box(Skill, B::Curse), 7},
        RowCase{"poison_swing", W::Poison, box(Melee), 8},
        RowCase{"poison_shot", W::Poison, box(Ranged), 8},
        RowCase{"poison_hides_nothing_from_skill", W::Poison, box(Skill, B::CorpseExplosion), 11},
        RowCase{"poison_not_on_skill", W::Poison, box(Skill), 0},
        RowCase{"slow_box", W::None, box(Skill, B::Slow), 9},
        RowCase{"slow_weapon_hides_corpse", W::Slow, box(Skill, B::CorpseExplosion), 9},
        RowCase{"slow_weapon_on_tick_box", W::Slow, box(Skill, B::None, true), 9},
        RowCase{"stagger_weapon_hides_pop_up", W::Stagger, box(Skill, B::PopUp), 10},
        RowCase{"stagger_box", W::None, box(Skill, B::Stagger), 10},
        RowCase{"stagger_weapon_on_tick_box", W::Stagger, box(Skill, B::None, true), 10},
        RowCase{"corpse_box", W::None, box(Skill, B::CorpseExplosion), 11},
        RowCase{"pop_up_box", W::None, box(Skill, B::PopUp), 12},
        RowCase{"burn_swing", W::Burn, box(Melee), 13},
        RowCase{"burn_not_on_tick", W::Burn, box(Skill, B::None, true), 0},
        RowCase{"deep_wounds_skill_box", W::DeepWounds, box(Skill), 14},
        RowCase{"silence_shot", W::Silence, box(Ranged), 15},
        RowCase{"holy", W::Holy, box(Melee), 16},
        RowCase{"double_strike", W::DoubleStrike, box(Melee), 17},
        RowCase{"impulse", W::Impulse, box(Melee), 18},
        RowCase{"blast", W::Blast, box(Ranged), 19},
        RowCase{"crush", W::Crush, box(Melee), 20},
        RowCase{"crush_not_on_tick", W::Crush, box(Skill, B::None, true), 0},
        RowCase{"chain_lightning", W::ChainLightning, box(Melee), 21},
        RowCase{"lifesteal_has_no_row", W::Lifesteal, box(Melee), 0},
        RowCase{"melt_armor_has_no_row", W::MeltArmor, box(Skill, B::PopUp), 12}),
    [](const auto& info) { return std::string(info.param.name); });

class OnHitEffects : public CombatTest {
protected:
    // The row's roll, when it has one, comes out as wanted.
    void rollSucceeds(int sides, int atMost) {
        // Replaces the generator with one whose first draw on that many sides is at most atMost;
        // with 100 and 15 that is 1 to 15. Only the first draw is chosen, so this belongs right
        // before the chain runs: an earlier draw from rng would use it up.
        rng = combat_test::rngWhoseFirstDraw(sides, [=](long long r) { return r <= atMost; });
    }
    void rollFails(int sides, int atMost) {
        // The other side of the same bound: with 100 and 15 the first draw is 16 or more.
        rng = combat_test::rngWhoseFirstDraw(sides, [=](long long r) { return r > atMost; });
    }
    // GoogleTest builds a new fixture object for each test, so changes to this monster don't leak
    // into the next test. Tests that loop over cases make their own monster for each case instead.
    MonsterState monster = combat_test::makeMonster();
};

// One override of the speed: what the monster had, what it has while the effect runs, and for how
// long. A null label means that the row is not expected to fire at all, which is different from a
// row that fires and leaves the speed alone.
struct SpeedCase {
    const char* name;
    std::optional<std::string> weaponOnHit;
    BoxOnHit boxOnHit;
    int sides, atMost;  // the row's roll (sides 0: none)
    double speedBefore;
    std::optional<double> speedDuring;  // none: the speed is left alone
    double ms;
    const char* label;
};

// A row that changes the speed hands back the value it found, and RestoreSpeed() later writes that
// value. Slow takes 2 to 0.5 and back to 2. On a monster already at 0.5 it still fires and shows
// its label but gives no override; otherwise it would record 0.5 as the speed to return to, and
// the slow would outlast its time. Stagger at -0.5 follows the same rule.
TEST_F(OnHitEffects, SpeedOverridesHoldTheirValueAndRestoreWhatTheyFound) {
    const SpeedCase cases[] = {
        {"frost nova roots", std::nullopt, B::FrostNova, 0, 0, 2, 0.0, 2000, "Rooted"},
        {"frost nova skips a still monster", std::nullopt, B::FrostNova, 0, 0, 0, std::nullopt, 0, nullptr},
        {"root weapon", "Root", B::None, 100, 15, 2, 0.0, 2000, "Rooted"},
        {"freeze weapon", "Freeze", B::None, 10, 1, 2, 0.0, 5000, "Frozen"},
        {"slow", "Slow", B::None, 0, 0, 2, 0.5, 1500, "Slow"},
        {"slow on a slowed monster keeps it", "Slow", B::None, 0, 0, 0.5, std::nullopt, 0, "Slow"},
        {"stagger pulls away", std::nullopt, B::Stagger, 0, 0, 2, -0.5, 1500, "Stagger"},
        {"stagger on a staggered monster", "Stagger", B::None, 0, 0, -0.5, std::nullopt, 0, "Stagger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wield(TestWeapon{10, std::nullopt, std::nullopt, c.weaponOnHit});
        if (c.sides) rollSucceeds(c.sides, c.atMost);
        MonsterState m = combat_test::makeMonster();
        m.Data.Speed = c.speedBefore;
        // An effect carried by the box needs a skill box; the effects of the weapon are tried with
        // a plain swing.
        HitObject b = box(c.boxOnHit == B::None ? Melee : Skill, c.boxOnHit);
        const OnHitOutcome out = ApplyOnHitChain(ctx, m, b);
        EXPECT_EQ(out.fired, c.label != nullptr);
        // EXPECT_STREQ takes two null pointers as equal, so the case that doesn't fire passes here
        // without a label.
        EXPECT_STREQ(out.fired ? out.row->label : nullptr, c.label);
        // Both sides must agree before either is dereferenced below. ASSERT leaves the whole test,
        // not just this case.
        ASSERT_EQ(out.speed.has_value(), c.speedDuring.has_value());
        if (!out.speed) {
            EXPECT_EQ(m.Data.Speed, c.speedBefore);
            continue;
        }
        EXPECT_EQ(m.Data.Speed, *c.speedDuring);
        EXPECT_EQ(out.speed->ms, c.ms);
        EXPECT_TRUE(RestoreSpeed(m, *out.speed));
        EXPECT_EQ(m.Data.Speed, c.speedBefore);
    }
}

// Choosing a row and rolling for it are separate steps. Root's trigger fits, so row 4 is the
// outcome's row even when its roll fails, and the box's pop-up is not tried in its place. Callers
// must therefore read fired, not row, to know whether something happened.
TEST_F(OnHitEffects, AFailedRollStillEndsTheChain) {
    wield(TestWeapon{10, std::nullopt, std::nullopt, "Root"});
    rollFails(100, 15);
    HitObject b = box(Skill, B::PopUp);
    const OnHitOutcome out = ApplyOnHitChain(ctx, monster, b);
    ASSERT_NE(out.row, nullptr);
    EXPECT_EQ(out.row->number, 4);
    EXPECT_FALSE(out.fired);
    EXPECT_FALSE(out.popUp);
    EXPECT_FALSE(monster.isCasting);
    EXPECT_EQ(monster.Data.Speed, 2);
}

TEST_F(OnHitEffects, FreezeEndsOnlyOnALivingMonster) {
    wield(TestWeapon{10, std::nullopt, std::nullopt, "Freeze"});
    rollSucceeds(10, 1);
    HitObject b = box(Melee);
    const OnHitOutcome out = ApplyOnHitChain(ctx, monster, b);
    ASSERT_TRUE(out.speed);
    EXPECT_EQ(out.tint, MonsterTint::Blue);
    // Only the hit points change here, which is enough for RestoreSpeed() to refuse: it returns
    // false and the speed stays at the freeze's 0.
    monster.Data.Hp = 0;
    EXPECT_FALSE(RestoreSpeed(monster, *out.speed));
    EXPECT_EQ(monster.Data.Speed, 0);
}

// Overrides don't know of each other; each restore writes the value its own row found. The speed
// goes 2, 0.5 (slow), 0 (nova), then 2 when the slow ends and 0.5 when the nova ends. The restore
// that comes last decides the final speed.
TEST_F(OnHitEffects, OverlappingOverridesRestoreInTheOrderTheyEnd) {
    HitObject slow = box(Skill, B::Slow), nova = box(Skill, B::FrostNova);
    const auto first = ApplyOnHitChain(ctx, monster, slow);   // found 2
    const auto second = ApplyOnHitChain(ctx, monster, nova);  // found 0.5
    ASSERT_TRUE(first.speed && second.speed);
    RestoreSpeed(monster, *first.speed);  // the slow's 1500 ms end first
    EXPECT_EQ(monster.Data.Speed, 2);
    RestoreSpeed(monster, *second.speed);
    EXPECT_EQ(monster.Data.Speed, 0.5);
}

// What a status row leaves on the monster. Ticks of 0 marks a case where the row must not fire and
// the running status must go on as it was; dmg is then not compared.
struct DebuffCase {
    const char* name;
    std::optional<std::string> weaponOnHit;
    HitObject box;
    int sides, atMost;
    MonsterDebuff before;
    MonsterDebuff after;
    int ticks;
    std::optional<double> dmg;
    bool boxGoesSoon;
};

// A monster holds one status at a time, so a new one takes the place of the old: a swing with
// Curse turns Poison into Curse. They differ on a monster that already has the same status: Curse
// and Burn do nothing, while Poison starts over with its 5 ticks.
TEST_F(OnHitEffects, DebuffRowsReplaceTheRunningStatus) {
    const DebuffCase cases[] = {
        {"curse swing", "Curse", box(Melee), 0, 0, MonsterDebuff::Poison, MonsterDebuff::Curse, 5, std::nullopt, true},
        {"curse swing on a cursed monster adds nothing", "Curse", box(Melee), 0, 0, MonsterDebuff::Curse,
         MonsterDebuff::Curse, 0, std::nullopt, false},
        {"curse skill box carries its multiplier", std::nullopt, box(Skill, B::Curse), 0, 0, MonsterDebuff::None,
         MonsterDebuff::Curse, 5, 2.0, true},
        {"poison every swing, no roll", "Poison", box(Melee), 0, 0, MonsterDebuff::None, MonsterDebuff::Poison, 5,
         2.5, false},
        {"poison restarts a running poison", "Poison", box(Ranged), 0, 0, MonsterDebuff::Poison,
         MonsterDebuff::Poison, 5, 2.5, false},
        {"burn", "Burn", box(Melee), 100, 5, MonsterDebuff::Curse, MonsterDebuff::Burn, 3, 1.0, true},
        {"burn on a burning monster", "Burn", box(Melee), 100, 5, MonsterDebuff::Burn, MonsterDebuff::Burn, 0,
         std::nullopt, false},
        {"deep wounds", "Deep Wounds", box(Ranged), 100, 15, MonsterDebuff::None, MonsterDebuff::DeepWounds, 5,
         std::nullopt, false},
        {"silence", "Silence", box(Skill), 100, 15, MonsterDebuff::Burn, MonsterDebuff::Silence, 5, std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wield(TestWeapon{10, std::nullopt, std::nullopt, c.weaponOnHit});
        if (c.sides) rollSucceeds(c.sides, c.atMost);
        MonsterState m = combat_test::makeMonster();
        m.Debuff = c.before;
        // Values other than 0, so that a restart, which sets both to 0, can be told from a status
        // left alone.
        m.cTick = 3;
        m.Interval = 40;
        HitObject b = c.box;
        // The chain gets the copy b because it takes the box by reference and may change it; the
        // table stays as written.
        const OnHitOutcome out = ApplyOnHitChain(ctx, m, b);
        EXPECT_EQ(m.Debuff, c.after);
        EXPECT_EQ(out.removeBoxSoon, c.boxGoesSoon);
        if (c.ticks == 0) {
            EXPECT_FALSE(out.fired);
            EXPECT_EQ(m.cTick, 3);  // the running status goes on untouched
            continue;
        }
        EXPECT_TRUE(out.fired);
        EXPECT_EQ(m.Ticks, c.ticks);
        EXPECT_EQ(m.cTick, 0);
        EXPECT_EQ(m.Interval, 0);
        EXPECT_EQ(m.DebuffDmg, c.dmg);
    }
}

// Both effects use up their box, in different ways: Heal marks it as activated, Judgement removes
// it and hands back a burst with the same multiplier.
TEST_F(OnHitEffects, HealAndJudgementFireOncePerBox) {
    player.Hp = 50;
    player.MaxHp = 90;
    HitObject heal = box(Skill, B::Heal);
    auto out = ApplyOnHitChain(ctx, monster, heal);
    EXPECT_EQ(out.healed, 5);  // 4.5
    EXPECT_EQ(player.Hp, 55);
    EXPECT_TRUE(heal.HitEffectActivated);
    // The same box again: it is marked as spent, so row 1 passes it over, and with no weapon
    // effect behind it no row is found at all.
    out = ApplyOnHitChain(ctx, monster, heal);
    EXPECT_EQ(out.row, nullptr);
    EXPECT_EQ(player.Hp, 55);

    player.Hp = 88;
    HitObject heal2 = box(Skill, B::Heal);
    // The amount reported is not cut to the room left: 88 + 5 would be 93, the hero stops at his
    // maximum of 90, and healed still says 5.
    EXPECT_EQ(ApplyOnHitChain(ctx, monster, heal2).healed, 5);
    EXPECT_EQ(player.Hp, 90);

    HitObject judgement = box(Skill, B::Judgement);
    judgement.SkillDmg = 3;
    out = ApplyOnHitChain(ctx, monster, judgement);
    EXPECT_TRUE(judgement.removed);
    ASSERT_TRUE(out.judgementBurst);
    EXPECT_EQ(out.judgementBurst->Type, HitObjectType::Skill);
    EXPECT_EQ(out.judgementBurst->SkillDmg, 3);
    EXPECT_TRUE(out.judgementBurst->KnockBack);
}

// Holy, Double Strike and Blast don't strike at once: they ask for a second hit 300 ms later. Holy
// and Blast give it a damage of their own, while Double Strike leaves fixed empty. Impulse asks
// for no second hit.
TEST_F(OnHitEffects, BonusStrikesAndImpulse) {
    struct Case {
        const char* onHit;
        std::optional<double> fixed;
        bool followUp;
        bool knockBack;
    } cases[] = {
        {"Holy", 20.0, true, false},
        {"Double Strike", std::nullopt, true, false},
        {"Blast", 15.0, true, false},
        {"Impulse", std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onHit);
        wield(TestWeapon{10, std::nullopt, std::nullopt, c.onHit});
        // One bound serves the four rows: a draw of 25 or less is low enough for each of them to
        // fire.
        rollSucceeds(100, 25);
        HitObject b = box(Melee);
        const auto out = ApplyOnHitChain(ctx, monster, b);
        EXPECT_TRUE(out.fired);
        ASSERT_EQ(out.followUp.has_value(), c.followUp);
        if (out.followUp) {
            EXPECT_EQ(out.followUp->delayMs, 300);
            EXPECT_EQ(out.followUp->fixed, c.fixed);
        }
        // Impulse acts through the box it was given, not through the outcome, so the caller's own
        // box is the one that has to be checked.
        EXPECT_EQ(b.KnockBack, c.knockBack);
    }
}

// The effect waits on the monster itself until it dies: the row stores the kind and 3 * 0.25 =
// 0.75, so the box need not live that long.
TEST_F(OnHitEffects, CorpseExplosionMarksAQuarterOfTheMultiplier) {
    HitObject b = box(Skill, B::CorpseExplosion);
    b.SkillDmg = 3;
    ApplyOnHitChain(ctx, monster, b);
    EXPECT_EQ(monster.OnDeath, OnDeathEffect::CorpseExplosion);
    EXPECT_EQ(monster.OnDeathDmg, 0.75);
}

// A pop-up takes three calls: the chain throws the monster and sets isCasting, PopUpLanding()
// hurts it, and PopUpRecover() clears isCasting. Until that last call the monster stays held. The
// damage is the monster's own Def, here 12, which takes it from 100 to 88, and has nothing to do
// with the weapon's 10.
TEST_F(OnHitEffects, PopUpThrowsALivingMonsterAndItsLandingHurtsByItsOwnDefence) {
    wield(TestWeapon{10});
    monster.Data.Def = 12;
    HitObject b = box(Skill, B::PopUp);
    auto out = ApplyOnHitChain(ctx, monster, b);
    EXPECT_TRUE(out.popUp);
    EXPECT_TRUE(monster.isCasting);
    const auto landing = PopUpLanding(ctx, monster);
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->damage, 12);
    EXPECT_TRUE(landing->hitSound == SoundCue::table("Hit1"));  // a muted plain hit still sounds
    EXPECT_EQ(monster.Data.Hp, 88);
    PopUpRecover(monster);
    EXPECT_FALSE(monster.isCasting);

    // Life is checked twice, since a monster can die in the air: one at 0 hit points is not
    // thrown, and one that falls to 0 after the throw gets no landing.
    MonsterState dead = combat_test::makeMonster(0);
    HitObject b2 = box(Skill, B::PopUp);
    EXPECT_FALSE(ApplyOnHitChain(ctx, dead, b2).popUp);
    monster.Data.Hp = 0;
    EXPECT_FALSE(PopUpLanding(ctx, monster));
}

// Crush holds the monster with isCasting, as a pop-up does, but CrushRecover() looks at the hit
// points first. At -1 it returns false and leaves the flag set, so a dead monster stays flat and
// the caller knows not to stand it up.
TEST_F(OnHitEffects, CrushFlattensAndOnlyALivingMonsterStandsUp) {
    wield(TestWeapon{10, std::nullopt, std::nullopt, "Crush"});
    rollSucceeds(100, 50);
    HitObject b = box(Melee);
    const auto out = ApplyOnHitChain(ctx, monster, b);
    EXPECT_TRUE(out.crushed);
    EXPECT_TRUE(monster.isCasting);
    EXPECT_TRUE(CrushRecover(monster));
    EXPECT_FALSE(monster.isCasting);

    monster.isCasting = true;
    monster.Data.Hp = -1;
    EXPECT_FALSE(CrushRecover(monster));
    EXPECT_TRUE(monster.isCasting);
}

// The weapon carries its effect as text, and a misspelt one must not break a swing: it is reported
// in the log and then counts as None, so a plain melee box finds no row.
TEST_F(OnHitEffects, AnUnknownWeaponEffectIsLoggedAndActsAsNone) {
    wield(TestWeapon{10, std::nullopt, std::nullopt, "Rooot"});
    HitObject b = box(Melee);
    EXPECT_EQ(ApplyOnHitChain(ctx, monster, b).row, nullptr);
    EXPECT_TRUE(engine::Log::contains("unknown weapon OnHit \"Rooot\""));
}

}  // namespace
