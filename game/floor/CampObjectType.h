#pragma once
// What a camp prop or inhabitant leads to. The camp's level script names each
// object by one of these; the hero's contacts handle the first two, the Attack
// button's probe hands the others to Event.Scanned.
//
//   auto type = game::campObjectTypeFromText("Vero");   // CampObjectType::Vero
//   if (!type) log("not a camp object: ...");            // a typo is caught here, once
//   game::campObjectTypeText(CampObjectType::RerirI);   // "Rerir I", as the game writes it
//
// Header-only, so the level scripts and the combat code that build and probe
// camp objects need not link the camp's services.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

enum class CampObjectType {
    MapSelect,  // the entrance arch
    TheDark,    // the stairs down to The Dark
    Shop,       // Raredav, the merchant
    Quest,      // the league emissary
    Enchanter,
    TheStash,
    Vero,       // the fisherman
    RerirI,     // the racer
    ArenaSign,
    News,
};

inline constexpr std::array<std::pair<CampObjectType, std::string_view>, 10> kCampObjectTypeTexts{{
    {CampObjectType::MapSelect, "Map Select"},
    {CampObjectType::TheDark, "The Dark"},
    {CampObjectType::Shop, "Shop"},
    {CampObjectType::Quest, "Quest"},
    {CampObjectType::Enchanter, "Enchanter"},
    {CampObjectType::TheStash, "The Stash"},
    {CampObjectType::Vero, "Vero"},
    {CampObjectType::RerirI, "Rerir I"},
    {CampObjectType::ArenaSign, "Arena Sign"},
    {CampObjectType::News, "News"},
}};

// Exact texts only: "vero" or "The stash" are not camp objects.
inline std::optional<CampObjectType> campObjectTypeFromText(std::string_view text) {
    for (const auto& [type, name] : kCampObjectTypeTexts)
        if (name == text) return type;
    return std::nullopt;
}

inline std::string_view campObjectTypeText(CampObjectType type) {
    for (const auto& [t, name] : kCampObjectTypeTexts)
        if (t == type) return name;
    return {};
}

}  // namespace game
