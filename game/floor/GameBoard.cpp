/*
 * Turns the flag board into JSON. Some keys are written on each call, with a word such as "none"
 * or "None" for an empty value, while others are left out until their field is set, so a reader
 * must take a missing key as unset. Display objects and items are reduced to their names, so the
 * result holds none of the board's pointers.
 */
#include "game/floor/GameBoard.h"

namespace game {
namespace {

// An empty pointer gives the caller's own word, because the spelling differs between keys; a live
// object without a name gives "object", so it is not mistaken for an empty one.
nlohmann::json objectName(const engine::DisplayObjectPtr& obj, const char* none) {
    if (!obj) return none;
    return obj->name().empty() ? nlohmann::json("object") : nlohmann::json(obj->name());
}

nlohmann::json objectNames(const std::vector<engine::DisplayObjectPtr>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& o : list) out.push_back(objectName(o, "none"));
    return out;
}

}  // namespace

nlohmann::json GameBoard::toJson() const {
    nlohmann::json j;
    j["mode"] = mode;
    j["reset"] = reset;
    j["skillreset"] = skillreset;
    j["DmgFlash"] = DmgFlash;
    j["SleepingBag"] = SleepingBag;
    j["MoveSpeed"] = MoveSpeed;
    j["changeMap"] = changeMap;
    if (hide) j["hide"] = *hide;
    if (TeleX) j["TeleX"] = *TeleX;
    if (TeleY) j["TeleY"] = *TeleY;
    j["checkequip"] = checkequip;
    j["Return"] = Return;
    j["Atk"] = Atk == BoardAttack::Up ? "up" : "none";
    j["SpawnRandom"] = SpawnRandom;
    j["LootDropped"] = objectName(LootDropped, "None");
    j["ClearMobs"] = ClearMobs ? "true" : "false";
    j["StartRace"] = StartRace ? nlohmann::json(true) : nlohmann::json("None");
    j["QuakeOn"] = QuakeOn;
    j["Projectile"] = objectNames(Projectile);
    j["ProjectileFire"] = objectNames(ProjectileFire);
    j["BossTeleport"] = BossTeleport;
    j["WorldSkill"] = WorldSkill ? nlohmann::json("WorldSkill") : nlohmann::json(nullptr);
    j["CheckScreen"] = CheckScreen;
    if (NoShadow) j["NoShadow"] = *NoShadow;
    // Fields the game leaves absent until a writer sets them appear once set.
    nlohmann::json camp;
    // The camp flags go to a scratch object first, so that FishingOutfit can be left out while it
    // is Off; GoneFishing is copied whatever its value.
    writeCampEventFlags(*this, camp);
    j["GoneFishing"] = camp["GoneFishing"];
    if (FishingOutfit != FishingOutfitState::Off) j["FishingOutfit"] = camp["FishingOutfit"];
    if (ItemUpgrade) j["ItemUpgrade"] = true;
    if (BuyShopItem) j["BuyShopItem"] = true;
    // Each inner pair starts with a string, so the braces build a JSON object with three keys, not
    // an array.
    if (ShopItemToBuy) j["ShopItemToBuy"] = {{"Name", ShopItemToBuy->Name}, {"Pic", ShopItemToBuy->Pic}, {"Cost", ShopItemToBuy->Cost}};
    if (BuyBag) j["BuyBag"] = true;
    if (EnchantPrompt) j["EnchantPrompt"] = true;
    if (ToEnchant) j["ToEnchant"] = ToEnchant->Name;
    if (StoneInUse) j["StoneInUse"] = StoneInUse->Name;
    if (ItemWorld) j["ItemWorld"] = true;
    if (ItemChosen) j["ItemChosen"] = ItemChosen->Name;
    if (ItemReset) j["ItemReset"] = true;
    if (ItemToReset) j["ItemToReset"] = ItemToReset->Name;
    if (Summon) j["Summon"] = true;
    if (SummonBoss) j["SummonBoss"] = objectName(SummonBoss, "None");
    if (Summoner) j["Summoner"] = objectName(Summoner, "None");
    if (DebuffCheck) j["DebuffCheck"] = objectName(DebuffCheck, "None");
    return j;
}

}  // namespace game
