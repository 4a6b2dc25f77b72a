// The press of a skill button: every one of the 35 skills accepted or refused by
// the same rules, the cooldown each press records, and cooldowns shared by name
// and kept through a save.
#include "game/combat/SkillAcceptance.h"
#include "game/combat/SkillCooldowns.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using V = SkillPressVerdict;

// What each skill needs, written out from the game's table rather than read from
// the code under test.
enum class Needs { None, Weapon, WeaponStealth, WornWeapon };
// Pairs a skill's exact name with what it needs, as the expectation for one line of the 35.
struct SkillRow {
    const char* name;
    Needs needs;
};
// Eviscerate alone also needs stealth, and All-Slash alone asks for the worn weapon instead of the
// weapon's sprite.
constexpr SkillRow kRows[] = {
    {"Thrust", Needs::Weapon},           {"Heal", Needs::None},
    {"Greater Heal", Needs::None},       {"Holy Strike", Needs::Weapon},
    {"Divine Judgement", Needs::Weapon}, {"Battle Shout", Needs::None},
    {"Berserker's Rage", Needs::None},   {"Vorthel Weapon Throw", Needs::Weapon},
    {"Banshees Wail", Needs::None},      {"Cross Slash", Needs::Weapon},
    {"Whirlwind", Needs::Weapon},        {"Frost Nova", Needs::None},
    {"Ice Barrier", Needs::None},        {"Ice Spear", Needs::None},
    {"Stealth", Needs::None},            {"Feedback", Needs::None},
    {"Eviscerate", Needs::WeaponStealth}, {"Fireball", Needs::None},
    {"Blast Wave", Needs::None},         {"Curse", Needs::None},
    {"Corpse Explosion", Needs::None},   {"Summon Skeleton", Needs::None},
    {"Slow", Needs::None},               {"Dovuz's Offense", Needs::None},
    {"Heroic Leap", Needs::None},        {"Protect", Needs::None},
    {"Brennoch Smash", Needs::Weapon},   {"Lightning Strike", Needs::None},
    {"Freezing Gale", Needs::None},      {"Miracle", Needs::None},
    {"All-Slash", Needs::WornWeapon},    {"Chain Polymorph", Needs::None},
    {"Reflect", Needs::None},            {"Sunfire Presence", Needs::None},
    {"Wrath of the Dead", Needs::None},
};

// The hero at the press.
struct Situation {
    // The sprite and the worn weapon are separate facts: the sprite is passed to ActivateSkill,
    // while the worn weapon is read from the player's record.
    const char* name;
    double hp;
    bool weaponSprite, weaponWorn, stealth;
};
// Each situation after the first removes something different. With a weapon worn but no sprite,
// Thrust is spent while All-Slash still runs, which is the one place the two weapon needs part.
constexpr Situation kSituations[] = {
    {"armed_and_stealthed", 50, true, true, true},
    {"armed_in_the_open", 50, true, true, false},
    {"weapon_worn_but_no_sprite", 50, false, true, true},
    {"bare_handed", 50, false, false, true},
    {"down", 0, true, true, true},
};

// Health is decided first, so a hero at 0 spends even a skill without needs. For Eviscerate the
// sprite comes before stealth: with no weapon the press is spent, and only an armed hero in the
// open gets NoStealth.
V expected(Needs needs, const Situation& s) {
    if (s.hp <= 0) return V::Spent;
    switch (needs) {
        case Needs::None: return V::Runs;
        case Needs::Weapon: return s.weaponSprite ? V::Runs : V::Spent;
        case Needs::WeaponStealth: return !s.weaponSprite ? V::Spent : (s.stealth ? V::Runs : V::NoStealth);
        case Needs::WornWeapon: return s.weaponWorn ? V::Runs : V::Spent;
    }
    // No row expects Cooling, so a need added without its own case would fail the table test.
    return V::Cooling;
}

// Gives each test its own living hero with no cooldowns. The tests press buttons built from the
// loaded skills and read the result from the verdict, the player's SkillCD records and the hero's
// SkillActive guard.
class SkillPressTest : public dctest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
        player.Hp = player.MaxHp = 50;
    }
    // Every call makes a new button state, so two calls with one name stand for two buttons
    // carrying the same skill.
    SkillButtonState button(const std::string& name) {
        const SkillRecord* r = Compendium.findSkill(name);
        EXPECT_TRUE(r) << name;
        return r ? SkillButtonState::of(*r) : SkillButtonState{};
    }
    // A failed ASSERT here leaves only this helper, not the test that called it. Empty hands are
    // the emptyWeapon() record, not a null pointer.
    void wear(bool weapon) {
        player.Weapon = weapon ? Compendium.copyItem("Long Sword") : PlayerDataRecord::emptyWeapon();
        ASSERT_TRUE(player.Weapon);
    }

    PlayerDataRecord player;
    HeroCombatState hero;
};

TEST_F(SkillPressTest, EveryOneOfTheThirtyFiveIsAcceptedOrRefusedByItsNeeds) {
    ASSERT_EQ(std::size(kRows), 35u);
    // Equal sizes, together with the lookup of each row by name, catch a skill added to the
    // content but not to the table.
    ASSERT_EQ(Compendium.SkillDB.size(), 35u);
    for (const SkillRow& row : kRows) {
        for (const Situation& s : kSituations) {
            SCOPED_TRACE(std::string(row.name) + " / " + s.name);
            // Without this the second situation of a skill would be refused as Cooling.
            player.SkillCD.clear();
            player.Hp = s.hp;
            wear(s.weaponWorn);
            hero = {};
            hero.Stealth = s.stealth;
            SkillButtonState b = button(row.name);
            // Taken before the press, which receives the button by reference and changes it.
            const double cd = b.CD;

            const SkillPress p = ActivateSkill(b, player, hero, s.weaponSprite);
            const V want = expected(row.needs, s);
            EXPECT_EQ(p.verdict, want);
            ASSERT_TRUE(p.skill);
            EXPECT_EQ(textOf(*p.skill), row.name);

            ASSERT_EQ(player.SkillCD.size(), 1u) << "every accepted press records one cooldown";
            EXPECT_EQ(player.SkillCD[0].Skill, row.name);
            EXPECT_EQ(player.SkillCD[0].timer, 0);
            // A spent press costs the full cooldown just as a running one does. Only NoStealth
            // records 0, so Eviscerate in the open gets a record that ends at once.
            EXPECT_EQ(player.SkillCD[0].CD, want == V::NoStealth ? 0 : cd);
            EXPECT_EQ(hero.SkillActive, want == V::Runs) << "the guard is up only for a skill that runs";
            // NoStealth also leaves the button free, and it is the only one of these verdicts that
            // brings a sound.
            EXPECT_EQ(b.Active, want != V::NoStealth);
            EXPECT_EQ(p.sound.empty(), want != V::NoStealth);
        }
    }
}

TEST_F(SkillPressTest, ACoolingSkillIsRefusedOnEveryButtonThatCarriesIt) {
    wear(true);
    SkillButtonState weapon = button("Frost Nova"), shield = button("Frost Nova");
    ASSERT_EQ(ActivateSkill(weapon, player, hero, true).verdict, V::Runs);

    // The shield's own Active flag is still off, so this refusal comes from the record found under
    // the skill's name.
    const SkillPress again = ActivateSkill(shield, player, hero, true);
    EXPECT_EQ(again.verdict, V::Cooling);
    EXPECT_EQ(again.sound, SoundCue::system(&SystemSound::Error));
    EXPECT_EQ(player.SkillCD.size(), 1u) << "a refused press records nothing";
    EXPECT_FALSE(hero.SkillActive) << "a refused press ends the guard another skill left up";

    // The per-frame recount dims both; once the record ends both are free.
    const PlayFrame play;
    // Active is kept per button, so each one needs its own recount to learn that a shared record
    // has started or ended.
    SkillButtonRecount(shield, player);
    EXPECT_TRUE(shield.Active);
    for (int i = 0; i < 360; ++i) TickSkillCooldowns(player, play);
    SkillButtonRecount(weapon, player);
    SkillButtonRecount(shield, player);
    EXPECT_FALSE(weapon.Active);
    EXPECT_EQ(ActivateSkill(shield, player, hero, true).verdict, V::Runs);
}

TEST_F(SkillPressTest, AnActiveButtonIsRefusedEvenWithoutARecord) {
    SkillButtonState b = button("Heal");
    b.Active = true;
    // The button's flag is enough to refuse by itself, which covers a button already dimmed when
    // no record backs it.
    EXPECT_EQ(ActivateSkill(b, player, hero, true).verdict, V::Cooling);
    EXPECT_TRUE(player.SkillCD.empty());
}

TEST_F(SkillPressTest, AnUnknownSkillIsLoggedWhenItsButtonIsMadeAndRefused) {
    SkillRecord odd;
    // The trailing space matters: names are matched exactly, not trimmed.
    odd.Name = "Thrust ";
    odd.CD = 100;
    SkillButtonState b = SkillButtonState::of(odd);
    EXPECT_TRUE(engine::Log::contains("unknown skill \"Thrust \""));
    // Raised beforehand so that the check at the end can see the refusal lower it.
    hero.SkillActive = true;
    const SkillPress p = ActivateSkill(b, player, hero, true);
    EXPECT_EQ(p.verdict, V::Unknown);
    EXPECT_FALSE(p.sound.empty());
    EXPECT_TRUE(player.SkillCD.empty()) << "no cooldown is spent on a skill that does not exist";
    EXPECT_FALSE(hero.SkillActive);
}

TEST_F(SkillPressTest, EviscerateOutsideStealthIsFreeAgainAtTheNextTick) {
    wear(true);
    SkillButtonState b = button("Eviscerate");
    ASSERT_EQ(ActivateSkill(b, player, hero, true).verdict, V::NoStealth);
    // A record with CD 0 is over at the first tick, and the recount then frees the button.
    TickSkillCooldowns(player, PlayFrame{});
    SkillButtonRecount(b, player);
    EXPECT_FALSE(b.Active);
    hero.Stealth = true;
    EXPECT_EQ(ActivateSkill(b, player, hero, true).verdict, V::Runs);
    // The press that runs records the full 3600, where the refused one recorded 0.
    EXPECT_EQ(player.SkillCD.back().CD, 3600);
}

TEST_F(SkillPressTest, ACooldownSurvivesASaveAndALoad) {
    SkillButtonState b = button("Protect");
    ASSERT_EQ(ActivateSkill(b, player, hero, true).verdict, V::Runs);
    for (int i = 0; i < 100; ++i) TickSkillCooldowns(player, PlayFrame{});
    ASSERT_TRUE(saveTable(player, "PlayerData.json"));

    const auto saved = loadTable("PlayerData.json");
    ASSERT_TRUE(saved);
    RepairNotes notes;
    // The load goes through the same repair step as any save, which must keep a cooldown half way
    // through.
    PlayerDataRecord restarted = playerDataFromJson(*saved, notes);
    ASSERT_EQ(restarted.SkillCD.size(), 1u);
    EXPECT_EQ(restarted.SkillCD[0].Skill, "Protect");
    EXPECT_EQ(restarted.SkillCD[0].timer, 100);
    EXPECT_EQ(restarted.SkillCD[0].CD, 1200);

    SkillButtonState rebuilt = button("Protect");  // a new scene builds new buttons
    // The new button starts inactive, so only the loaded record, at 100 of 1200, can refuse it.
    EXPECT_EQ(ActivateSkill(rebuilt, restarted, hero, true).verdict, V::Cooling);
}

}  // namespace
