#pragma once
// The 35 skills a piece of equipment can carry, as an enum read once from the
// skill record's name, with what each needs to run and what kind of thing it does.
//
//   std::optional<game::SkillName> s = game::parseSkillName(record.Name);  // unknown: logged
//   if (s && game::skillInfo(*s).need == game::SkillNeed::WeaponSprite) ...
//   game::textOf(game::SkillName::BansheesWail);                          // "Banshees Wail"
#include <optional>
#include <span>
#include <string_view>

#include "game/combat/CombatTexts.h"

namespace game {

enum class SkillName {
    Thrust, Heal, GreaterHeal, HolyStrike, DivineJudgement, BattleShout, BerserkersRage,
    VorthelWeaponThrow, BansheesWail, CrossSlash, Whirlwind, FrostNova, IceBarrier, IceSpear,
    Stealth, Feedback, Eviscerate, Fireball, BlastWave, Curse, CorpseExplosion, SummonSkeleton,
    Slow, DovuzsOffense, HeroicLeap, Protect, BrennochSmash, LightningStrike, FreezingGale,
    Miracle, AllSlash, ChainPolymorph, Reflect, SunfirePresence, WrathOfTheDead,
};

inline constexpr EnumText<SkillName> kSkillNameTexts[] = {
    {SkillName::Thrust, "Thrust"},
    {SkillName::Heal, "Heal"},
    {SkillName::GreaterHeal, "Greater Heal"},
    {SkillName::HolyStrike, "Holy Strike"},
    {SkillName::DivineJudgement, "Divine Judgement"},
    {SkillName::BattleShout, "Battle Shout"},
    {SkillName::BerserkersRage, "Berserker's Rage"},
    {SkillName::VorthelWeaponThrow, "Vorthel Weapon Throw"},
    {SkillName::BansheesWail, "Banshees Wail"},
    {SkillName::CrossSlash, "Cross Slash"},
    {SkillName::Whirlwind, "Whirlwind"},
    {SkillName::FrostNova, "Frost Nova"},
    {SkillName::IceBarrier, "Ice Barrier"},
    {SkillName::IceSpear, "Ice Spear"},
    {SkillName::Stealth, "Stealth"},
    {SkillName::Feedback, "Feedback"},
    {SkillName::Eviscerate, "Eviscerate"},
    {SkillName::Fireball, "Fireball"},
    {SkillName::BlastWave, "Blast Wave"},
    {SkillName::Curse, "Curse"},
    {SkillName::CorpseExplosion, "Corpse Explosion"},
    {SkillName::SummonSkeleton, "Summon Skeleton"},
    {SkillName::Slow, "Slow"},
    {SkillName::DovuzsOffense, "Dovuz's Offense"},
    {SkillName::HeroicLeap, "Heroic Leap"},
    {SkillName::Protect, "Protect"},
    {SkillName::BrennochSmash, "Brennoch Smash"},
    {SkillName::LightningStrike, "Lightning Strike"},
    {SkillName::FreezingGale, "Freezing Gale"},
    {SkillName::Miracle, "Miracle"},
    {SkillName::AllSlash, "All-Slash"},
    {SkillName::ChainPolymorph, "Chain Polymorph"},
    {SkillName::Reflect, "Reflect"},
    {SkillName::SunfirePresence, "Sunfire Presence"},
    {SkillName::WrathOfTheDead, "Wrath of the Dead"},
};
constexpr std::span<const EnumText<SkillName>> enumTexts(SkillName) { return kSkillNameTexts; }

// What must hold, besides hit points, for the skill to do anything once pressed.
enum class SkillNeed {
    Nothing,
    WeaponSprite,            // the hero's weapon sprite exists
    WeaponSpriteAndStealth,  // and the hero is stealthed (without stealth the press is refused)
    WornWeapon,              // a weapon is worn (PlayerData.Weapon is not "None")
};

enum class SkillKind { Strike, Projectile, Heal, Buff, Cast, Wall, Summon, FallingShots, Nothing };

struct SkillInfo {
    SkillName name;
    SkillNeed need;
    SkillKind kind;
};

// All 35, in the order of kSkillNameTexts.
std::span<const SkillInfo> skillTable();
const SkillInfo& skillInfo(SkillName name);

// The skill of that exact name, or nothing; an unknown name is logged.
std::optional<SkillName> parseSkillName(std::string_view text);

}  // namespace game
