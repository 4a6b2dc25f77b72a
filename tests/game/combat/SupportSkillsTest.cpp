// Heals, buffs, the cast, the wall, the summon, the slime rain and the skills that
// do nothing; then the hero's skill projectiles and the thrown weapon.
#include "game/combat/BuffChecks.h"
#include "game/combat/SkillCooldowns.h"
#include "game/combat/SkillShots.h"
#include "game/combat/SupportSkills.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/combat/SkillFixture.h"

#include <cmath>
#include <set>

namespace {

using namespace game;
using combat_test::CombatTest;
using N = SkillName;
using F = Facing;

// Puts the player and hero into a known state, calls one skill function directly, then compares
// the result it returns with the records it changed. The table-driven suites run their rows
// through one test body, and each case has a PrintTo so that a failure prints its name. Several
// tests set hero.SkillActive first, because a flag that was already false would hide a skill that
// fails to drop it. Random results are drawn many times and held to a range or a set. The fixture
// supplies player, hero and rng.
BuffRecord buff(const std::string& name, double frames) {
    BuffRecord b;
    b.Name = name;
    b.Duration = frames;
    return b;
}

// frames is the length a fresh record gets and, where extends is true, also what a second use adds
// to the time left.
struct BuffCase {
    const char* name;
    SkillName skill;
    const char* buff;
    double frames;
    bool extends;
};
// GoogleTest finds this overload by the argument's type; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const BuffCase& c, std::ostream* os) { *os << c.name; }
class BuffSkills : public CombatTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(BuffSkills, AppendThenExtendOrNot) {
    const BuffCase& c = GetParam();
    // A buff of another name stands first, so the new record must land at index 1, and code that
    // changed every record would show at index 0.
    player.Buffs = {buff("MoveSpeed", 3000)};
    hero.SkillActive = true;

    const auto first = applyBuff(c.skill, player, hero);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->appended);
    EXPECT_FALSE(hero.SkillActive) << "every buff drops the guard at once";
    ASSERT_EQ(player.Buffs.size(), 2u);
    EXPECT_EQ(player.Buffs[1].Name, c.buff);
    EXPECT_EQ(player.Buffs[1].Duration, c.frames);

    player.Buffs[1].Duration = 50;  // it has been running a while
    const auto second = applyBuff(c.skill, player, hero);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->appended);
    // A second Protect still returns a result, but with both appended and extended false.
    EXPECT_EQ(second->extended, c.extends);
    ASSERT_EQ(player.Buffs.size(), 2u) << "never a second record of one buff";
    // Battle Shout ends at 50 + 180 = 230 and Protect stays at 50. Starting from 50, a mere reset
    // to the full length would give 180 or 800 and fail either way.
    EXPECT_EQ(player.Buffs[1].Duration, c.extends ? 50 + c.frames : 50);
    EXPECT_EQ(player.Buffs[0].Duration, 3000) << "other buffs are left alone";
}

// The lambda makes each case's name the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuffSkills,
    ::testing::Values(BuffCase{"battle_shout", N::BattleShout, "Battle Shout", 180, true},
                      BuffCase{"berserkers_rage", N::BerserkersRage, "Berserker's Rage", 900, true},
                      BuffCase{"stealth", N::Stealth, "Stealth", 360, true},
                      BuffCase{"feedback", N::Feedback, "Feedback", 260, true},
                      BuffCase{"protect_never_lengthens", N::Protect, "Protect", 800, false}),
    [](const auto& info) { return std::string(info.param.name); });

using SupportSkills = CombatTest;

TEST_F(SupportSkills, ABuffAddsToEveryRunningRecordOfItsName) {
    // A save edited by hand, or written by an older build, may list one twice.
    player.Buffs = {buff("Feedback", 10), buff("Battle Shout", 1), buff("Feedback", 20)};
    // Feedback adds 260 to both of its records: 10 becomes 270 and 20 becomes 280. The Battle
    // Shout between them makes sure the search does not stop at a record that fails to match.
    applyBuff(N::Feedback, player, hero);
    EXPECT_EQ(player.Buffs[0].Duration, 270);
    EXPECT_EQ(player.Buffs[2].Duration, 280);
    EXPECT_EQ(player.Buffs.size(), 3u);
}

// Stealth is set on the hero himself, while the tint, the quake and the protect images travel in
// the returned result. Heal is not a buff, so applyBuff returns empty for it.
TEST_F(SupportSkills, StealthHidesTheHeroAndTheRagesTintAndQuake) {
    applyBuff(N::Stealth, player, hero);
    EXPECT_TRUE(hero.Stealth);
    const auto rage = applyBuff(N::BerserkersRage, player, hero);
    EXPECT_TRUE(rage->tintRed);
    EXPECT_TRUE(rage->quake);
    EXPECT_TRUE(applyBuff(N::Protect, player, hero)->protectImages);
    EXPECT_FALSE(applyBuff(N::Heal, player, hero));
}

// amount is the number shown and hpAfter the hits once the cap has been applied. They part when
// the cap bites: 90 of 100 with an amount of 25 ends at 100, not 115.
struct HealCase {
    const char* name;
    SkillName skill;
    double hp, maxHp;
    double amount, hpAfter;
};
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }
class HealSkills : public CombatTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealSkills, ShareOfMaxHpRoundedHalfUpAndCapped) {
    const HealCase& c = GetParam();
    player.Hp = c.hp;
    player.MaxHp = c.maxHp;
    hero.SkillActive = true;
    const auto heal = applyHeal(c.skill, player, hero);
    ASSERT_TRUE(heal);
    EXPECT_EQ(heal->amount, c.amount) << "the green number shows the whole amount";
    EXPECT_EQ(player.Hp, c.hpAfter);
    // gained is the real change, not the share: greater_capped gives 100 - 90 = 10 though its
    // amount is 25, and never_lowered_by_the_cap gives 0.
    EXPECT_EQ(heal->gained, c.hpAfter - c.hp);
    EXPECT_FALSE(hero.SkillActive);
}

// Heal is a tenth of MaxHp and Greater Heal a quarter. The halves must go up: 4.5 to 5 and 12.5 to
// 13, where rounding to even would give 4 and 12. In the last case Hp starts above MaxHp, and a
// bare minimum of the two would pull it from 120 down to 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealSkills,
    ::testing::Values(HealCase{"heal_tenth", N::Heal, 10, 100, 10, 20},
                      HealCase{"heal_half_rounds_up", N::Heal, 10, 45, 5, 15},      // 4.5
                      HealCase{"heal_just_below_half", N::Heal, 10, 44, 4, 14},     // 4.4
                      HealCase{"heal_at_full", N::Heal, 100, 100, 10, 100},
                      HealCase{"greater_quarter", N::GreaterHeal, 1, 100, 25, 26},
                      HealCase{"greater_half_rounds_up", N::GreaterHeal, 1, 50, 13, 14},  // 12.5
                      HealCase{"greater_capped", N::GreaterHeal, 90, 100, 25, 100},
                      HealCase{"never_lowered_by_the_cap", N::Heal, 120, 100, 10, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SupportSkills, HealsPlayTheirSounds) {
    EXPECT_EQ(applyHeal(N::Heal, player, hero)->sounds, std::vector<SoundCue>{SoundCue::system(&SystemSound::Potion)});
    // The whole list is compared, so the order of the two sounds counts as well.
    EXPECT_EQ(applyHeal(N::GreaterHeal, player, hero)->sounds,
              (std::vector<SoundCue>{SoundCue::system(&SystemSound::Cure), SoundCue::system(&SystemSound::Plop)}));
}

TEST_F(SupportSkills, SevenSkillsOnlySpendTheirCooldown) {
    std::vector<std::string> none;
    // The names are gathered in the order of skillTable, so moving a row there changes this result
    // as much as giving one of these skills an effect.
    for (const SkillInfo& s : skillTable())
        if (onlySpendsCooldown(s.name)) none.emplace_back(textOf(s.name));
    EXPECT_EQ(none, (std::vector<std::string>{"Freezing Gale", "Miracle", "All-Slash", "Chain Polymorph", "Reflect",
                                              "Sunfire Presence", "Wrath of the Dead"}));
}

// The first call leaves Casting set, and the second is refused with the error sound. SkillActive
// drops in both, so a refused cast does not leave the hero holding it.
TEST_F(SupportSkills, AFireballWhileOneChargesIsAnError) {
    hero.SkillActive = true;
    const FireballStart first = startFireball(hero);
    EXPECT_TRUE(first.started);
    EXPECT_EQ(first.sound, SoundCue::system(&SystemSound::Charge));
    EXPECT_TRUE(hero.Casting);
    EXPECT_EQ(hero.CastSpeed, 1);
    EXPECT_FALSE(hero.SkillActive);

    // A value other than the starting one makes a restart visible; the refused call must leave it
    // alone.
    hero.CT = 40;
    // Set again because the first start cleared it; without this the last check would pass
    // whatever the second call did.
    hero.SkillActive = true;
    const FireballStart second = startFireball(hero);
    EXPECT_FALSE(second.started);
    EXPECT_EQ(second.sound, SoundCue::system(&SystemSound::Error));
    EXPECT_EQ(hero.CT, 40) << "the running cast goes on";
    EXPECT_FALSE(hero.SkillActive);
}

// A placement reads x, y, turn. Left puts the wall at x -40 turned by 90, Down at y 40 unturned,
// so y grows downwards. Without a facing there is no side to stand on and the result is empty.
TEST_F(SupportSkills, TheIceWallStandsFortyAheadTurnedWhenSideways) {
    EXPECT_EQ(raiseIceBarrier(F::Left, hero)->at, (Placement{-40, 0, 90}));
    EXPECT_EQ(raiseIceBarrier(F::Down, hero)->at, (Placement{0, 40, 0}));
    EXPECT_FALSE(raiseIceBarrier(F::None, hero));
}

TEST_F(SupportSkills, TheSkeletonStartsOnFrameOneOrTwo) {
    std::set<int> frames;
    // The set shows both that nothing but 1 and 2 comes up and that each of them does. With even
    // odds, 40 draws would miss one of them about once in 2^39 runs.
    for (int i = 0; i < 40; ++i) frames.insert(summonSkeleton(hero, rng).startFrame);
    EXPECT_EQ(frames, (std::set<int>{1, 2}));
}

TEST_F(SupportSkills, SlimeBallsFallAroundWhereTheSkillWasUsed) {
    // The half in x gives the whole-number check below something to catch. A spread of 80 either
    // way runs from 120.5 to 280.5, whose whole numbers are 121 to 280; for y, -40 gives -120 to
    // 40.
    const Point usedAt{200.5, -40};
    for (int i = 0; i < 200; ++i) {
        const Point start = slimeBallStart(rng);
        EXPECT_GE(start.x, -15);
        EXPECT_LE(start.x, 15);
        EXPECT_GE(start.y, -10);
        EXPECT_LE(start.y, -5);
        const Point land = slimeBallLanding(usedAt, rng);
        EXPECT_EQ(land.x, std::floor(land.x));
        EXPECT_GE(land.x, 121);
        EXPECT_LE(land.x, 280);
        EXPECT_GE(land.y, -120);
        EXPECT_LE(land.y, 40);
    }
    const HitObject shot = slimeBallShot();
    EXPECT_EQ(shot.Type, HitObjectType::Ranged);
    EXPECT_FALSE(shot.SkillDmg) << "a plain hit, not a multiplied one";
}

// ---- Projectiles --------------------------------------------------------------

SkillButtonState buttonOf(SkillName s, double dmg) { return combat_test::skillButton(s, 0, 0, dmg); }

// at is the offset from the hero with its turn and flags, push the impulse of one frame. dir
// numbers the facings: 1 left, 2 right, 3 down, 4 up.
struct ShotCase {
    const char* name;
    SkillName skill;
    Facing facing;
    Placement at;
    int dir;
    Impulse push;
    BoxOnHit onHit;
};
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }
class SkillShotTable : public CombatTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SkillShotTable, LaunchPlaceTurnAndPush) {
    const ShotCase& c = GetParam();
    hero.SkillActive = true;
    const auto shot = launchSkillShot(c.skill, buttonOf(c.skill, 3), c.facing, hero);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->at, c.at);
    EXPECT_EQ(shot->Dir, c.dir);
    // The pushes are small fractions, so they are compared to within a few units in the last place
    // instead of bit for bit.
    EXPECT_DOUBLE_EQ(shot->perFrame.x, c.push.x);
    EXPECT_DOUBLE_EQ(shot->perFrame.y, c.push.y);
    EXPECT_EQ(shot->box.Type, HitObjectType::Skill);
    EXPECT_EQ(shot->box.OnHit, c.onHit);
    // The 3 was given to buttonOf above and must reach the hit box unchanged.
    EXPECT_EQ(shot->box.SkillDmg, 3);
    EXPECT_FALSE(hero.SkillActive);
}

// Offsets follow no single rule, which is why they are listed: the Ice Spear starts 30 out to the
// right, 20 up and 35 down. In these rows a skill's push keeps its size whichever way it goes,
// 0.0015 for Judgement and Ice Spear, 0.0005 for the throw and Curse. A short brace list leaves
// the turn and flags at their defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillShotTable,
    ::testing::Values(
        ShotCase{"judgement_left", N::DivineJudgement, F::Left, {-30, 0, -90}, 1, {-0.0015, 0}, BoxOnHit::Judgement},
        ShotCase{"judgement_down", N::DivineJudgement, F::Down, {0, 30, 180}, 3, {0, 0.0015}, BoxOnHit::Judgement},
        ShotCase{"throw_right", N::VorthelWeaponThrow, F::Right, {20, 0, 90}, 2, {0.0005, 0}, BoxOnHit::None},
        ShotCase{"throw_down", N::VorthelWeaponThrow, F::Down, {0, 25}, 3, {0, 0.0005}, BoxOnHit::None},
        ShotCase{"spear_right", N::IceSpear, F::Right, {30, 0, -90, true}, 2, {0.0015, 0}, BoxOnHit::IceSpear},
        ShotCase{"spear_up", N::IceSpear, F::Up, {0, -20, 0, false, true}, 4, {0, -0.0015}, BoxOnHit::IceSpear},
        ShotCase{"spear_down", N::IceSpear, F::Down, {0, 35}, 3, {0, 0.0015}, BoxOnHit::IceSpear},
        ShotCase{"curse_left", N::Curse, F::Left, {-20, 0, 90}, 1, {-0.0005, 0}, BoxOnHit::Curse},
        ShotCase{"curse_up", N::Curse, F::Up, {0, -20}, 4, {0, -0.0005}, BoxOnHit::Curse}),
    [](const auto& info) { return std::string(info.param.name); });

// Remove has two separate causes here: the third field of PlayFrame being set although the mode is
// still Action, and a second argument of 0 on an ordinary frame. A pause gives Hold, so the shot
// stays and can be pushed again afterwards.
TEST_F(SupportSkills, ShotsPushOnFramesOfPlayStandWhilePausedAndGoWithTheScene) {
    EXPECT_EQ(skillShotMoverStep(PlayFrame{}, 10), MoverStep::Push);
    EXPECT_EQ(skillShotMoverStep(PlayFrame{PlayMode::Pause}, 10), MoverStep::Hold);
    EXPECT_EQ(skillShotMoverStep(PlayFrame{PlayMode::Action, false, true}, 10), MoverStep::Remove);
    EXPECT_EQ(skillShotMoverStep(PlayFrame{}, 0), MoverStep::Remove);
}

struct PartnerCase {
    const char* name;
    ShotPartner partner;
    bool passes;       // Judgement, Ice Spear, Curse
    ThrowContact throwBefore;  // the thrown weapon before its bounce
};
void PrintTo(const PartnerCase& c, std::ostream* os) { *os << c.name; }
class ShotPartners : public ::testing::TestWithParam<PartnerCase> {};

TEST_P(ShotPartners, WhatAShotFliesThrough) {
    const PartnerCase& c = GetParam();
    EXPECT_EQ(skillShotPasses(c.partner), c.passes);
    // A fresh weapon for each case, because a bounce is remembered in it and changes the answer to
    // the next contact.
    ThrownWeapon w;
    EXPECT_EQ(thrownWeaponContact(w, c.partner), c.throwBefore);
    // Nothing but a bounce may set Bounced. Once it is set, touching the hero counts as a catch,
    // so a weapon marked by gold or a swing could be caught without ever having bounced.
    EXPECT_EQ(w.Bounced, c.throwBefore == ThrowContact::Bounce);
}

using TC = ThrowContact;
// The two rules part in one row only: an awake monster lets a skill shot through but bounces the
// thrown weapon. The hero and the untyped marker share an empty type, so the first flag alone
// tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotPartners,
    ::testing::Values(PartnerCase{"hero", {true, false, ""}, true, TC::None},
                      PartnerCase{"dormant_monster", {false, true, "Enemy"}, true, TC::None},
                      PartnerCase{"awake_monster", {false, false, "Enemy"}, true, TC::Bounce},
                      PartnerCase{"enemy_shot", {false, false, "Enemy Ranged"}, true, TC::None},
                      PartnerCase{"swing", {false, false, "Melee"}, true, TC::None},
                      PartnerCase{"another_skill", {false, false, "Skill"}, true, TC::None},
                      PartnerCase{"gold", {false, false, "Gold"}, true, TC::None},
                      PartnerCase{"item", {false, false, "Item"}, true, TC::None},
                      PartnerCase{"wall", {false, false, "Wall"}, false, TC::Bounce},
                      PartnerCase{"door", {false, false, "Map Change"}, false, TC::Bounce},
                      PartnerCase{"skeleton", {false, false, "Summon"}, false, TC::Bounce},
                      PartnerCase{"untyped_marker", {false, false, ""}, false, TC::Bounce}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SupportSkills, TheThrownWeaponLandsNearTheHeroAndACatchEndsItsCooldown) {
    ThrownWeapon w;
    ASSERT_EQ(thrownWeaponContact(w, {false, false, "Wall"}), ThrowContact::Bounce);
    EXPECT_EQ(thrownWeaponContact(w, {false, false, "Wall"}), ThrowContact::None) << "it bounces once";

    for (int i = 0; i < 100; ++i) {
        // The bounds fit a point cut down to whole numbers with 50 either way: 100.9 counts as 100
        // and gives 50 to 150, 50.2 counts as 50 and gives 0 to 100.
        const ThrowArc arc = bounceThrownWeapon({100.9, 50.2}, rng);
        EXPECT_GE(arc.landing.x, 50);
        EXPECT_LE(arc.landing.x, 150);
        EXPECT_GE(arc.landing.y, 0);
        EXPECT_LE(arc.landing.y, 100);
    }

    CooldownRecord cd;
    cd.Skill = "Vorthel Weapon Throw";
    cd.CD = 600;
    player.SkillCD = {cd};
    // w has bounced by now, so the hero's touch is a Catch where a fresh weapon gives None.
    EXPECT_EQ(thrownWeaponContact(w, {true, false, ""}), ThrowContact::Catch);
    EXPECT_EQ(catchThrownWeapon(player), SoundCue::system(&SystemSound::LootEquip));
    // The record is looked for after one ticking frame. Counting down from 600 in the ordinary way
    // would leave it in the list, so an empty list shows that the catch ended the cooldown.
    TickSkillCooldowns(player, PlayFrame{});
    EXPECT_TRUE(player.SkillCD.empty());
}

// A launch refused for want of a direction still drops SkillActive, or the hero would keep it with
// no shot in flight. Heal shows the other refusal: the facing is good, but the skill has no
// projectile.
TEST_F(SupportSkills, NoShotWithoutAWalkFacing) {
    hero.SkillActive = true;
    EXPECT_FALSE(launchSkillShot(N::Curse, buttonOf(N::Curse, 1), F::None, hero));
    EXPECT_FALSE(hero.SkillActive);
    EXPECT_FALSE(launchSkillShot(N::Heal, buttonOf(N::Heal, 1), F::Down, hero));
}

}  // namespace
