/*
 * Sells a fixed table of cards for Adventure Points. A purchase takes only the name from the card
 * it is handed and looks up the price in the table again. It checks the card, then the reward,
 * then the points, and changes the player only after all three have passed. Each early return
 * hands back the default result: not bought, with the error sound.
 */
#include "game/camp/LeagueShop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/combat/ItemGrant.h"
#include "game/combat/ItemKind.h"
#include "game/core/FieldDomain.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {
// These names are both the text on the card and the key that picks the reward. The amounts granted
// are written separately in BuyLeagueShopItem, so a new amount has to be changed in both places.
constexpr const char* kGoldCard = "1000 Gold";
constexpr const char* kGemCard = "x1 Gem";
}  // namespace

// Equipment names must match the item database exactly, or the purchase is refused and logged.
std::vector<LeagueShopItem> LeagueShopItems() {
    return {
        {kGoldCard, "GFX/Items/goldpile.png", 1},
        {kGemCard, "GFX/gem.png", 5},
        {"Adventure Armor", "GFX/Items/armor_adventurearmor.png", 25},
        {"Robe of Omens", "GFX/Items/armor_robeofomens.png", 55},
        {"Sergeant's Regalia", "GFX/Items/armor_sergeantsregalia.png", 75},
        {"Cold Steel", "GFX/Items/weapon_coldsteel.png", 100},
        {"Fire Steel", "GFX/Items/weapon_firesteel.png", 100},
        {"Flashing Steel", "GFX/Items/weapon_flashingsteel.png", 100},
        {"Quessaly's Angel Jacket", "GFX/Items/armor_quessalysangeljacket.png", 100},
        {"Hero Plate", "GFX/Items/armor_heroplate.png", 150},
        {"Hero Sword", "GFX/Items/weapon_herosword.png", 150},
        {"Hero Shield", "GFX/Items/shield_heroshield.png", 150},
        {"Hero Dagger", "GFX/Items/weapon_herodagger.png", 150},
        {"Hero Stave", "GFX/Items/weapon_herostave.png", 150},
    };
}

std::string LeaguePurchasePrompt(const LeagueShopItem& item) {
    return "Purchase " + item.Name + " for " + formatNumber(item.Cost) + " Adventure Points ?";
}

std::string PointsLabelText(const PlayerDataRecord& player) {
    return "AP : " + formatNumber(player.AdventurePoints);
}

LeaguePurchase BuyLeagueShopItem(PlayerDataRecord& player, const CompendiumDB& db, const LeagueShopItem& item,
                                 engine::Random& rng) {
    LeaguePurchase r;
    const auto offer = LeagueShopItems();
    const auto card = std::find_if(offer.begin(), offer.end(), [&](const LeagueShopItem& o) { return o.Name == item.Name; });
    if (card == offer.end()) {
        engine::Log::line("league shop: no card \"" + item.Name + "\" in the offer, nothing bought");
        return r;
    }
    const bool currency = card->Name == kGoldCard || card->Name == kGemCard;
    // Gold and gems have no database entry to find, so the lookup and the equipment check below
    // apply to the other cards only.
    const ItemRecord* piece = currency ? nullptr : db.findItem(card->Name);
    if (!currency && !(piece && isEquipmentKind(itemKind(piece->Type)))) {
        engine::Log::line("league shop: the item database holds no piece \"" + card->Name + "\", nothing bought");
        return r;
    }
    // Having exactly the price is enough: 25 points buy a card that costs 25 and leave 0.
    if (player.AdventurePoints < card->Cost) return r;

    player.AdventurePoints -= card->Cost;
    if (card->Name == kGoldCard) player.Gold = addMoney(player.Gold, 1000);
    else if (card->Name == kGemCard) player.Gems = addMoney(player.Gems, 1);
    else GrantItem(player, db, card->Name, {Banking::Banked}, rng);
    // One save after both changes keeps the points taken and the reward given together in the
    // file.
    saveTable(player, "PlayerData.json");
    r.bought = true;
    r.sound = CampSound::Gold;
    return r;
}

}  // namespace game
