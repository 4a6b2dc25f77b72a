/*
 * Holds the scanner's decisions about camp objects as two functions without state: one says
 * whether and how a type is recorded, the other which way it turns. An empty answer means ignore
 * it, or leave it as it stands.
 */
#include "game/combat/Scanner.h"

namespace game {

std::optional<ScanRule> scanRule(CampObjectType type) {
    switch (type) {
        case CampObjectType::Shop:
        case CampObjectType::Quest: return ScanRule{true, false};
        case CampObjectType::TheStash: return ScanRule{false, true};
        case CampObjectType::Enchanter:
        case CampObjectType::Vero:
        case CampObjectType::RerirI:
        case CampObjectType::ArenaSign:
        case CampObjectType::News: return ScanRule{};
        case CampObjectType::MapSelect:
        case CampObjectType::TheDark: break;
    }
    return std::nullopt;
}

std::optional<std::string_view> scanTurn(CampObjectType type, double heroX, double heroY, double objX, double objY) {
    // Both tests are strict: with the object at 100, a hero from 90 to 110 is on neither side.
    const bool heroLeft = heroX < objX - 10, heroRight = heroX > objX + 10;
    switch (type) {
        case CampObjectType::Shop:
            if (heroLeft) return "WalkLeft";
            break;
        case CampObjectType::Quest:
            if (heroRight) return "WalkRight";
            break;
        case CampObjectType::Vero:
            if (heroRight) return "WalkRight";
            if (heroLeft) return "WalkLeft";
            // Reached only when the hero is on neither side, so a sideways turn wins over this
            // one.
            if (heroY < objY + 10) return "WalkUp";
            break;
        default: break;
    }
    return std::nullopt;
}

}  // namespace game
