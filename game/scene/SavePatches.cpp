#include "game/scene/SavePatches.h"

#include "engine/core/Log.h"
#include "game/camp/Shoppe.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"

namespace game {
namespace {

const char* const kPlayerFile = "PlayerData.json";

// Whether the fix under `key` is to run now. A key that reads "true" is done and
// is recorded so on the player record; a "false" key over a record that says the
// fix already ran is set right and the fix skipped; any other value does neither.
bool due(const std::string& key) {
    const std::string v = propertyBag.getProperty(key);
    if (v == "true") {
        PlayerData.markFixRun(key);
        return false;
    }
    if (v != "false") return false;
    if (PlayerData.hasRunFix(key)) {
        engine::Log::line(key + " already ran on this save; the setting was lost, not run again");
        propertyBag.setProperty(key, "true");
        return false;
    }
    return true;
}

void done(const std::string& key) {
    propertyBag.setProperty(key, "true");
    PlayerData.markFixRun(key);
}

void saveBoth() {
    propertyBag.SaveToFile();
    saveTable(PlayerData, kPlayerFile);
}

// Dungeons[n] (counted from 1) of a new save, padding a short list with the
// first-run records so the index exists.
void resetDungeon(std::size_t n) {
    const auto fresh = PlayerDataRecord::firstRunDungeons();
    auto& list = PlayerData.Dungeons;
    while (list.size() < n) list.push_back(fresh[list.size()]);
    list[n - 1] = fresh[n - 1];
}

bool removeFromInventory(const std::string& name) {
    auto& inv = PlayerData.Inventory;
    bool removed = false;
    for (std::size_t i = inv.size(); i-- > 0;) {
        if (inv[i] && inv[i]->Name == name) {
            inv.erase(inv.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

void takeOffListedPiece(const std::string& name) {
    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor}) {
        const ItemPtr& piece = slotPiece(PlayerData, slot);
        if (piece && piece->Name == name && isWorn(PlayerData, slot)) {
            TakeOffPiece(PlayerData, slot);
            return;
        }
    }
}

}  // namespace

const std::vector<std::string>& QuestBugItemNames() {
    static const std::vector<std::string> names = {
        "Aspis", "Iron Shield", "Escutcheon", "Flame Shield", "Frost Shield", "Gold Shield", "Onyx Shield",
        "Kite Shield", "Heater Shield", "Scutum", "Titan's Bulwark", "Four Leaf Clover", "Rabbits Foot",
        "Orcish Beads", "Titan Plate", "Plate Mail", "Iron Armor", "Foiron Armor", "Bronze Armor",
        "Linen Cuirass", "Rubber Armor", "Padded Leather", "Wood Armor", "Rogue Armor", "Orcish Leather",
        "Chain Mail", "Padded Vest", "Adventure Clothes", "Bovine Armor", "Leather Cloak", "Leather Armor",
        "Green Leather", "Apprentice's Garb", "Fur Robe", "Assistant's Garment", "Holy Robe", "Black Robe",
        "Silk Robe", "Linen Robe", "Old Robe", "Warrior Armor", "Bracers of Wrath", "Black Loincloth",
        "War Harness", "Leather Harness", "Muscle Belt", "Warpaint", "Tribal", "Leather Pants", "Loincloth",
        "Soiled Loincloth", "Firestorm", "Haste Staff", "Slow Staff", "Femur", "Black Staff", "Fire Scepter",
        "Glacial Scepter", "Ystrane's Staff", "Holy Scepter", "Misericorde", "Nightblade", "Shiv",
        "Magi's End", "Spellblade", "Stiletto", "Fang", "Hidden Blade", "Kris", "Sword of the Spirit",
        "Rage, The Bloodletter", "White Blade", "Vorthel's Axe", "Sword of Light", "Glacial Blade", "Blaze",
        "Saber", "Heavy Axe", "Gladius", "Long Sword", "Heavy Sword"};
    return names;
}

SaveFixReport BugCatcher() {
    SaveFixReport report;
    if (due("Quest Bug Fix")) {
        for (const auto& name : QuestBugItemNames())
            if (removeFromInventory(name)) report.bugItemsRemoved = true;
        for (const auto& name : QuestBugItemNames()) takeOffListedPiece(name);
        done("Quest Bug Fix");
        saveBoth();
    }
    if (due("Quest Level Fix")) {
        if (PlayerData.AdventureLevel > 1 && PlayerData.AdventureCompleted < 5) PlayerData.AdventureLevel = 1;
        done("Quest Level Fix");
        saveBoth();
    }
    if (due("New Raredav Inventory")) {
        done("New Raredav Inventory");
        saveBoth();
        Shoppe::UpdateDay();
    }
    return report;
}

void Patcher() {
    // Patch 1.3 resets the second tower's record; whether an old save had cleared
    // it must be known before that, or Patch 1.5 would shut the third tower.
    const bool secondTowerCleared = PlayerData.Dungeons.size() >= 2 && PlayerData.Dungeons[1].Clear;
    if (due("Patch 1.2")) {
        PlayerData.ActionButton = ActionButtonRecord{};
        done("Patch 1.2");
    }
    if (due("Patch 1.3")) {
        resetDungeon(2);
        done("Patch 1.3");
        saveTable(PlayerData, kPlayerFile);
    }
    if (due("Patch 1.4")) {
        done("Patch 1.4");
        saveTable(PlayerData, kPlayerFile);
        Shoppe::UpdateDay();
    }
    if (due("Patch 1.5")) {
        resetDungeon(3);
        if (secondTowerCleared) PlayerData.Dungeons[2].CanEnter = true;
        done("Patch 1.5");
        saveTable(PlayerData, kPlayerFile);
    }
    saveBoth();
}

}  // namespace game
