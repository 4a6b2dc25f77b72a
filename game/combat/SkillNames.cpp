/*
 * Holds one row per skill, saying what it needs and what kind of thing it does, and turns a
 * record's skill name into the enum. Rows are found by the enum's number, not by a search, so the
 * compile-time checks tie the row order to the enum and to the name texts.
 */
#include "game/combat/SkillNames.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

using N = SkillName;
using Need = SkillNeed;
using K = SkillKind;

constexpr SkillInfo kSkills[] = {
    {N::Thrust, Need::WeaponSprite, K::Strike},
    {N::Heal, Need::Nothing, K::Heal},
    {N::GreaterHeal, Need::Nothing, K::Heal},
    {N::HolyStrike, Need::WeaponSprite, K::Strike},
    {N::DivineJudgement, Need::WeaponSprite, K::Projectile},
    {N::BattleShout, Need::Nothing, K::Buff},
    {N::BerserkersRage, Need::Nothing, K::Buff},
    {N::VorthelWeaponThrow, Need::WeaponSprite, K::Projectile},
    {N::BansheesWail, Need::Nothing, K::Strike},
    {N::CrossSlash, Need::WeaponSprite, K::Strike},
    {N::Whirlwind, Need::WeaponSprite, K::Strike},
    {N::FrostNova, Need::Nothing, K::Strike},
    {N::IceBarrier, Need::Nothing, K::Wall},
    {N::IceSpear, Need::Nothing, K::Projectile},
    {N::Stealth, Need::Nothing, K::Buff},
    {N::Feedback, Need::Nothing, K::Buff},
    {N::Eviscerate, Need::WeaponSpriteAndStealth, K::Strike},
    {N::Fireball, Need::Nothing, K::Cast},
    {N::BlastWave, Need::Nothing, K::Strike},
    {N::Curse, Need::Nothing, K::Projectile},
    {N::CorpseExplosion, Need::Nothing, K::Strike},
    {N::SummonSkeleton, Need::Nothing, K::Summon},
    {N::Slow, Need::Nothing, K::Strike},
    {N::DovuzsOffense, Need::Nothing, K::FallingShots},
    {N::HeroicLeap, Need::Nothing, K::Strike},
    {N::Protect, Need::Nothing, K::Buff},
    {N::BrennochSmash, Need::WeaponSprite, K::Strike},
    {N::LightningStrike, Need::Nothing, K::Strike},
    {N::FreezingGale, Need::Nothing, K::Nothing},
    {N::Miracle, Need::Nothing, K::Nothing},
    {N::AllSlash, Need::WornWeapon, K::Nothing},
    {N::ChainPolymorph, Need::Nothing, K::Nothing},
    {N::Reflect, Need::Nothing, K::Nothing},
    {N::SunfirePresence, Need::Nothing, K::Nothing},
    {N::WrathOfTheDead, Need::Nothing, K::Nothing},
};

// Equal lengths let tablesAgree walk both tables with one counter. A new skill needs its enum
// value, a name text and a row here, all at the same position.
static_assert(std::size(kSkills) == std::size(kSkillNameTexts));

// Row i must carry enum value i in both tables. Heal is 1, so swapping the Thrust and Heal rows
// here fails the build at i = 0.
constexpr bool tablesAgree() {
    for (std::size_t i = 0; i < std::size(kSkills); ++i)
        if (kSkills[i].name != kSkillNameTexts[i].value || static_cast<std::size_t>(kSkills[i].name) != i)
            return false;
    return true;
}
static_assert(tablesAgree(), "skill table rows must follow the enum's order");

}  // namespace

// The table is static, so the span stays valid for the whole run.
std::span<const SkillInfo> skillTable() { return kSkills; }

// Indexes without a bounds check: the name must be a real enum value, not a number cast from data.
const SkillInfo& skillInfo(SkillName name) { return kSkills[static_cast<std::size_t>(name)]; }

std::optional<SkillName> parseSkillName(std::string_view text) {
    if (auto s = parseText<SkillName>(text)) return s;
    // A bad name costs one log entry and an empty result, which the caller must test before asking
    // for skillInfo.
    engine::Log::line("unknown skill \"" + std::string(text) + "\": its button does nothing");
    return std::nullopt;
}

}  // namespace game
