/*
 * Builds the potions and feathers and hands them over with 3 gold, writing the settings first and
 * the player record second. When the second write fails, the items and the gold are taken back in
 * memory and the flag is turned off again, so flag and gift agree.
 */
#include "game/levels/TutorialGift.h"

#include "engine/core/Log.h"
#include "game/core/FieldDomain.h"
#include "game/core/SaveFiles.h"

namespace game {
namespace {

// Makes a new record at every call, so a pointer it returned stands for that one stack and no
// other.
ItemPtr giftItem(const char* name, double sell, double buy, const char* amount, const char* pic, const char* flavor,
                 const char* desc) {
    auto it = std::make_shared<ItemRecord>();
    it->Name = name;
    it->Sell = sell;
    it->Buy = buy;
    it->Tier = 1;
    it->Type = "Item";
    it->SubType = "Consumable";
    it->Amount = NumberOrText(amount);
    it->Pic = pic;
    it->Display = std::vector<std::string>{name};
    it->Flavor = std::vector<std::string>{flavor};
    it->Desc = std::vector<std::string>{desc};
    return it;
}

}  // namespace

ItemPtr TutorialPotions() {
    return giftItem("Potion", 75, 150, "5", "GFX/Items/item_potion.png", "''Cherry flavored!''", "Restores 10 Hp.");
}

ItemPtr TutorialFeathers() {
    return giftItem("Bocobo Feather", 500, 1000, "2", "GFX/Items/item_bocobof.png",
                    "''The feather has no weight to it at all.''", "Returns our hero to his camp.");
}

bool GiveTutorialGift(PlayerDataRecord& player, PropertyBag& settings) {
    settings.setProperty("Tutorial", "true");
    settings.SaveToFile();
    // Kept in locals because the rollback finds the entries by pointer: potions the hero already
    // carried under the same name stay in the inventory.
    auto potions = TutorialPotions(), feathers = TutorialFeathers();
    player.Inventory.push_back(potions);
    player.Inventory.push_back(feathers);
    player.Gold = addMoney(player.Gold, 3);
    if (saveTableNow(player, "PlayerData.json")) return true;
    engine::Log::line("the tutorial's gift could not be saved; the tutorial plays again at the next start");
    // Taken back here too, so that the replay does not give it twice.
    std::erase_if(player.Inventory, [&](const ItemPtr& it) { return it == potions || it == feathers; });
    player.Gold = addMoney(player.Gold, -3);
    settings.setProperty("Tutorial", "false");
    settings.SaveToFile();
    return false;
}

}  // namespace game
