#pragma once
// The texts the combat rules branch on, as enums. Records and hit objects carry
// the game's own texts ("Melee Caster", "Deep Wounds", "WalkLeft"); they are read
// into these enums once, where they enter the rules, and written back as the same
// texts, so a misspelt name shows up as "unknown" instead of quietly matching
// nothing.
//
//   auto ai = game::parseText<game::MonsterAi>("Melee Caster");  // MonsterAi::MeleeCaster
//   game::textOf(game::MonsterDebuff::DeepWounds);                // "Deep Wounds"
//   game::parseText<game::Facing>("Sideways");                    // nothing
#include <optional>
#include <span>
#include <string_view>

namespace game {

template <class E>
struct EnumText {
    E value;
    std::string_view text;
};

// A monster's steering kind (`AI` of its record).
enum class MonsterAi { None, Zombie, MeleeCaster, Luck };
inline constexpr EnumText<MonsterAi> kMonsterAiTexts[] = {
    {MonsterAi::None, "None"},
    {MonsterAi::Zombie, "Zombie"},
    {MonsterAi::MeleeCaster, "Melee Caster"},
    {MonsterAi::Luck, "Luck"},
};
constexpr std::span<const EnumText<MonsterAi>> enumTexts(MonsterAi) { return kMonsterAiTexts; }

// The one status a monster carries at a time.
enum class MonsterDebuff { None, Curse, Poison, Burn, DeepWounds, Silence };
inline constexpr EnumText<MonsterDebuff> kMonsterDebuffTexts[] = {
    {MonsterDebuff::None, "None"},       {MonsterDebuff::Curse, "Curse"},
    {MonsterDebuff::Poison, "Poison"},   {MonsterDebuff::Burn, "Burn"},
    {MonsterDebuff::DeepWounds, "Deep Wounds"}, {MonsterDebuff::Silence, "Silence"},
};
constexpr std::span<const EnumText<MonsterDebuff>> enumTexts(MonsterDebuff) { return kMonsterDebuffTexts; }

// What an item world's empowered monster gives its item; None is the game's `false`.
enum class Empowerment { None, Str, Agi, Int, Def, Luk, Hp };
inline constexpr EnumText<Empowerment> kEmpowermentTexts[] = {
    {Empowerment::None, "false"}, {Empowerment::Str, "Str"}, {Empowerment::Agi, "Agi"},
    {Empowerment::Int, "Int"},    {Empowerment::Def, "Def"}, {Empowerment::Luk, "Luk"},
    {Empowerment::Hp, "Hp"},
};
constexpr std::span<const EnumText<Empowerment>> enumTexts(Empowerment) { return kEmpowermentTexts; }

// `OnDeath` of a monster.
enum class OnDeathEffect { None, CorpseExplosion };
inline constexpr EnumText<OnDeathEffect> kOnDeathTexts[] = {
    {OnDeathEffect::None, "None"},
    {OnDeathEffect::CorpseExplosion, "Corpse Explosion"},
};
constexpr std::span<const EnumText<OnDeathEffect>> enumTexts(OnDeathEffect) { return kOnDeathTexts; }

// A weapon's `OnHit`.
enum class WeaponOnHit {
    None, Lifesteal, MeltArmor, Feedback, Root, Freeze, Curse, Poison, Slow, Stagger,
    Burn, DeepWounds, Silence, Holy, DoubleStrike, Impulse, Blast, Crush, ChainLightning,
};
inline constexpr EnumText<WeaponOnHit> kWeaponOnHitTexts[] = {
    {WeaponOnHit::None, "None"},
    {WeaponOnHit::Lifesteal, "Lifesteal"},
    {WeaponOnHit::MeltArmor, "Melt Armor"},
    {WeaponOnHit::Feedback, "Feedback"},
    {WeaponOnHit::Root, "Root"},
    {WeaponOnHit::Freeze, "Freeze"},
    {WeaponOnHit::Curse, "Curse"},
    {WeaponOnHit::Poison, "Poison"},
    {WeaponOnHit::Slow, "Slow"},
    {WeaponOnHit::Stagger, "Stagger"},
    {WeaponOnHit::Burn, "Burn"},
    {WeaponOnHit::DeepWounds, "Deep Wounds"},
    {WeaponOnHit::Silence, "Silence"},
    {WeaponOnHit::Holy, "Holy"},
    {WeaponOnHit::DoubleStrike, "Double Strike"},
    {WeaponOnHit::Impulse, "Impulse"},
    {WeaponOnHit::Blast, "Blast"},
    {WeaponOnHit::Crush, "Crush"},
    {WeaponOnHit::ChainLightning, "Chain Lightning"},
};
constexpr std::span<const EnumText<WeaponOnHit>> enumTexts(WeaponOnHit) { return kWeaponOnHitTexts; }

// A skill box's own `OnHit`. No skill makes a "Stagger" box, but the rules answer one.
enum class BoxOnHit { None, Heal, Judgement, FrostNova, IceSpear, Curse, Slow, CorpseExplosion, PopUp, Stagger };
inline constexpr EnumText<BoxOnHit> kBoxOnHitTexts[] = {
    {BoxOnHit::None, "None"},
    {BoxOnHit::Heal, "Heal"},
    {BoxOnHit::Judgement, "Judgement"},
    {BoxOnHit::FrostNova, "Frost Nova"},
    {BoxOnHit::IceSpear, "Ice Spear"},
    {BoxOnHit::Curse, "Curse"},
    {BoxOnHit::Slow, "Slow"},
    {BoxOnHit::CorpseExplosion, "Corpse Explosion"},
    {BoxOnHit::PopUp, "Pop Up"},
    {BoxOnHit::Stagger, "Stagger"},
};
constexpr std::span<const EnumText<BoxOnHit>> enumTexts(BoxOnHit) { return kBoxOnHitTexts; }

// `Type` of the objects the hero's actions put into the world.
enum class HitObjectType { Melee, Ranged, Skill, ShieldBlock, ShieldSlam };
inline constexpr EnumText<HitObjectType> kHitObjectTypeTexts[] = {
    {HitObjectType::Melee, "Melee"},
    {HitObjectType::Ranged, "Ranged"},
    {HitObjectType::Skill, "Skill"},
    {HitObjectType::ShieldBlock, "Shield Block"},
    {HitObjectType::ShieldSlam, "Shield Slam"},
};
constexpr std::span<const EnumText<HitObjectType>> enumTexts(HitObjectType) { return kHitObjectTypeTexts; }

// A weapon's `Amp`: the stat that amplifies its damage.
enum class WeaponAmp { None, Strength, Agility, Intelligence };
inline constexpr EnumText<WeaponAmp> kWeaponAmpTexts[] = {
    {WeaponAmp::None, "None"},
    {WeaponAmp::Strength, "Strength"},
    {WeaponAmp::Agility, "Agility"},
    {WeaponAmp::Intelligence, "Intelligence"},
};
constexpr std::span<const EnumText<WeaponAmp>> enumTexts(WeaponAmp) { return kWeaponAmpTexts; }

// The hero's facing, which is the name of its current walk sequence. None: the
// hero shows some other sequence, and directional actions make nothing.
enum class Facing { None, Down, Up, Left, Right };
inline constexpr EnumText<Facing> kFacingTexts[] = {
    {Facing::Down, "WalkDown"},
    {Facing::Up, "WalkUp"},
    {Facing::Left, "WalkLeft"},
    {Facing::Right, "WalkRight"},
};
constexpr std::span<const EnumText<Facing>> enumTexts(Facing) { return kFacingTexts; }

// The enum named by `text`, or nothing when no entry has exactly that text.
template <class E>
constexpr std::optional<E> parseText(std::string_view text) {
    for (const auto& e : enumTexts(E{}))
        if (e.text == text) return e.value;
    return std::nullopt;
}

// The game's text for a value ("" for one without a text, such as Facing::None).
template <class E>
constexpr std::string_view textOf(E value) {
    for (const auto& e : enumTexts(E{}))
        if (e.value == value) return e.text;
    return {};
}

// Logs "unknown <what> \"<text>\", read as <fallback>".
void logUnknownText(std::string_view what, std::string_view text, std::string_view fallback);

// The same as parseText, falling back to `fallback` with a log line (`what` names
// the field in it: "monster AI", "weapon OnHit").
template <class E>
E parseTextOr(std::string_view text, E fallback, std::string_view what) {
    if (auto v = parseText<E>(text)) return *v;
    logUnknownText(what, text, textOf(fallback));
    return fallback;
}

}  // namespace game
