#pragma once
// The league shop: Adventure Points buy gold, a gem or one of twelve pieces of
// equipment. The page hands the tapped card to the game scene's prompt, whose
// "Yes" buys it here:
//
//   for (const LeagueShopItem& card : LeagueShopItems()) ...      // fourteen, in order
//   LeaguePurchase r = BuyLeagueShopItem(PlayerData, Compendium, card, rng);
//   playCampSound(r.sound);                                      // Gold, or Error: the prompt stays
//   if (r.bought) pointsLabel->setText(PointsLabelText(PlayerData));
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/camp/CampOutcome.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"
#include "game/floor/LeagueShopItem.h"

namespace game {

// The fixed offer, left to right: "1000 Gold", "x1 Gem", then the twelve
// pieces of equipment of the item database.
std::vector<LeagueShopItem> LeagueShopItems();

// "Purchase <Name> for <Cost> Adventure Points ?"
std::string LeaguePurchasePrompt(const LeagueShopItem& item);

// "AP : <points>", the page's points label.
std::string PointsLabelText(const PlayerDataRecord& player);

struct LeaguePurchase {
    bool bought = false;
    CampSound sound = CampSound::Error;
};

// The prompt's "Yes". The price is the offer's own for that name; a name the
// offer does not hold, or a piece the item database lacks, buys nothing and
// takes no points. With too few points: Error, nothing changes. Otherwise the
// points are taken, the reward granted (a piece banked at once, whatever the
// bag holds) and the player record saved.
LeaguePurchase BuyLeagueShopItem(PlayerDataRecord& player, const CompendiumDB& db, const LeagueShopItem& item,
                                 engine::Random& rng);

}  // namespace game
