#include "game/combat/SkillAcceptance.h"

#include "game/combat/SkillCooldowns.h"

namespace game {

SkillButtonState SkillButtonState::of(const SkillRecord& r) {
    SkillButtonState b;
    b.Skill = r.Name;
    b.name = parseSkillName(r.Name);
    b.SkillDmg = r.Dmg;
    b.Width = r.Width;
    b.Height = r.Height;
    b.CD = r.CD;
    return b;
}

namespace {

SkillPress refuse(SkillPressVerdict verdict, HeroCombatState& hero, std::optional<SkillName> skill) {
    // A refused press also ends whatever guard another skill left up.
    hero.SkillActive = false;
    return {verdict, skill, SoundCue::system(&SystemSound::Error)};
}

bool needMet(SkillNeed need, const PlayerDataRecord& player, bool weaponSprite) {
    switch (need) {
    case SkillNeed::Nothing: return true;
    case SkillNeed::WeaponSprite:
    case SkillNeed::WeaponSpriteAndStealth: return weaponSprite;
    case SkillNeed::WornWeapon: return player.Weapon && player.Weapon->Name != "None";
    }
    return false;
}

}  // namespace

SkillPress ActivateSkill(SkillButtonState& button, PlayerDataRecord& player, HeroCombatState& hero,
                         bool weaponSprite) {
    if (button.Active || SkillCooling(player, button.Skill))
        return refuse(SkillPressVerdict::Cooling, hero, button.name);
    // A name no branch carries would spend a cooldown on nothing, for ever after,
    // on every press: it is refused instead (the name was logged when the button
    // was made).
    if (!button.name) return refuse(SkillPressVerdict::Unknown, hero, std::nullopt);

    CooldownRecord cd;
    cd.Skill = button.Skill;
    cd.timer = 0;
    cd.CD = button.CD;
    player.SkillCD.push_back(std::move(cd));
    button.Active = true;
    hero.SkillActive = true;

    const SkillInfo& info = skillInfo(*button.name);
    if (player.Hp <= 0 || !needMet(info.need, player, weaponSprite)) {
        hero.SkillActive = false;
        return {SkillPressVerdict::Spent, button.name, {}};
    }
    if (info.need == SkillNeed::WeaponSpriteAndStealth && !hero.Stealth) {
        button.Active = false;
        EndSkillCooldown(player, button.Skill);
        return refuse(SkillPressVerdict::NoStealth, hero, button.name);
    }
    return {SkillPressVerdict::Runs, button.name, {}};
}

}  // namespace game
