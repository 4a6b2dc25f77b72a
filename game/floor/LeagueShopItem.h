#pragma once
// One card of the league shop, as the flag board carries it from the shop's page
// to the scene's prompt (the shop itself is the camp's: LeagueShop.h).
#include <string>

namespace game {

// Built anew each time the page opens, never saved.
struct LeagueShopItem {
    std::string Name;  // the reward, granted by this name
    std::string Pic;
    double Cost = 0;   // Adventure Points
    bool operator==(const LeagueShopItem&) const = default;
};

}  // namespace game
